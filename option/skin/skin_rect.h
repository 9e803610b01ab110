#pragma once
// A pixel rectangle in window coordinates, laid out like the platform's RECT so that the Win32
// shell can hand it over unchanged.
#include <cstddef>

#include "common/display_scale.h"

namespace tavrin {

struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const SkinRect&, const SkinRect&) = default;
};
static_assert(sizeof(SkinRect) == 16);
static_assert(offsetof(SkinRect, left) == 0 && offsetof(SkinRect, top) == 4);
static_assert(offsetof(SkinRect, right) == 8 && offsetof(SkinRect, bottom) == 12);

// A rectangle carried in code (in the pixels of 100 %) at `scale`: each edge on its own, so that
// rectangles that touch at 100 % touch at every scale.
inline SkinRect Scaled(const SkinRect& rect, DisplayScale scale) {
    return SkinRect{scale.Px(rect.left), scale.Px(rect.top), scale.Px(rect.right), scale.Px(rect.bottom)};
}

}  // namespace tavrin
