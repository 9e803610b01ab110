#pragma once
// A pixel rectangle in window coordinates, laid out like the platform's RECT so that the Win32
// shell can hand it over unchanged.
#include <cstddef>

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

}  // namespace tavrin
