#pragma once
// The colour plane without the window system: where a point sits on the plane, which point a
// pointer position picks, what the keys do, and the rendering of the whole field into a pixel
// buffer. The plane's area is its inner rectangle; x grows to the right, y grows upwards.
#include <cstdint>

#include "option/skin/navigation_key.h"
#include "option/skin/skin_rect.h"

namespace tavrin {

struct PlaneXY {
    int x = 0;
    int y = 0;
    friend bool operator==(const PlaneXY&, const PlaneXY&) = default;
};

struct PlaneGeometry {
    SkinRect inner;  // the client area less one pixel on each side
    int xEnd = 255;
    int yEnd = 255;
};

SkinRect PlaneInnerRect(int clientWidth, int clientHeight);

// left + (right - left) * x / x-end, bottom - (bottom - top) * y / y-end.
PlaneXY PlanePixelOf(const PlaneGeometry& plane, PlaneXY point);
// The point under a pointer position; positions beyond the inner rectangle count as its edge.
PlaneXY PlanePointAt(const PlaneGeometry& plane, int pixelX, int pixelY);

using PlaneKey = NavigationKey;
// The point after a key, kept on the plane.
PlaneXY PlaneKeyMove(const PlaneGeometry& plane, PlaneXY point, PlaneKey key);

// Top-down rows of 32-bit pixels, 0x00RRGGBB, as a 32-bit device-independent section holds them.
struct PixelSpan {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Fills the plane's inner rectangle of `target` with the colour of every pixel's x, y for the
// fixed component z (pixels outside the inner rectangle are left alone). Rows are filled by
// linear interpolation in 20-bit fixed point between points where the colour is computed
// exactly: the row's ends and, where the hue runs across, the borders of the hue's six
// sectors, between which every channel is linear.
void RenderColourPlane(int model, int z, const PlaneGeometry& plane, PixelSpan target);

}  // namespace tavrin
