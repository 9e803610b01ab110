#include "option/skin/colour_plane_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "option/skin/colour_mode.h"
#include "option/skin/colour_space.h"

namespace tavrin {
namespace {

// ceil(a / b) for a >= 0, b > 0.
int CeilDiv(long long a, long long b) { return static_cast<int>((a + b - 1) / b); }

std::uint32_t Pack(const Rgb& c) {
    return (static_cast<std::uint32_t>(c.red) << 16) | (static_cast<std::uint32_t>(c.green) << 8) | c.blue;
}

constexpr int kFraction = 20;

}  // namespace

SkinRect PlaneInnerRect(int clientWidth, int clientHeight) {
    return SkinRect{1, 1, std::max(1, clientWidth - 1), std::max(1, clientHeight - 1)};
}

PlaneXY PlanePixelOf(const PlaneGeometry& plane, PlaneXY point) {
    const SkinRect& r = plane.inner;
    return PlaneXY{r.left + static_cast<int>(static_cast<long long>(r.Width()) * point.x / plane.xEnd),
                   r.bottom - static_cast<int>(static_cast<long long>(r.Height()) * point.y / plane.yEnd)};
}

PlaneXY PlanePointAt(const PlaneGeometry& plane, int pixelX, int pixelY) {
    const SkinRect& r = plane.inner;
    if (r.Width() <= 0 || r.Height() <= 0) return PlaneXY{};
    const int px = std::clamp(pixelX, r.left, r.right);
    const int py = std::clamp(pixelY, r.top, r.bottom);
    return PlaneXY{CeilDiv(static_cast<long long>(px - r.left) * plane.xEnd, r.Width()),
                   CeilDiv(static_cast<long long>(r.bottom - py) * plane.yEnd, r.Height())};
}

PlaneXY PlaneKeyMove(const PlaneGeometry& plane, PlaneXY point, PlaneKey key) {
    switch (key) {
    case PlaneKey::PageUp: point = {plane.xEnd, plane.yEnd}; break;
    case PlaneKey::PageDown: point = {plane.xEnd, 0}; break;
    case PlaneKey::End: point = {0, 0}; break;
    case PlaneKey::Home: point = {0, plane.yEnd}; break;
    case PlaneKey::Left: --point.x; break;
    case PlaneKey::Right: ++point.x; break;
    case PlaneKey::Up: ++point.y; break;
    case PlaneKey::Down: --point.y; break;
    }
    return PlaneXY{std::clamp(point.x, 0, plane.xEnd), std::clamp(point.y, 0, plane.yEnd)};
}

void RenderColourPlane(int model, int z, const PlaneGeometry& plane, PixelSpan target) {
    SkinRect r = plane.inner;
    r.right = std::min(r.right, target.width);
    r.bottom = std::min(r.bottom, target.height);
    const int width = plane.inner.Width();
    const int height = plane.inner.Height();
    if (r.Width() <= 0 || r.Height() <= 0 || target.pixels == nullptr) return;

    // The x component of column c, and the columns between which the colour is linear.
    const auto xAt = [&](int column) {
        return static_cast<double>(column - plane.inner.left) * plane.xEnd / width;
    };
    std::vector<int> knots{r.left, r.right - 1};
    if (model == 4 || model == 5) {  // hue across: every sector border is a knot
        for (int border = 600; border < plane.xEnd; border += 600) {
            const double column = plane.inner.left + static_cast<double>(border) * width / plane.xEnd;
            for (int c : {static_cast<int>(std::floor(column)), static_cast<int>(std::ceil(column))})
                if (c > r.left && c < r.right - 1) knots.push_back(c);
        }
    }
    std::sort(knots.begin(), knots.end());
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());

    std::vector<Rgb> knotColours(knots.size());
    for (int row = r.top; row < r.bottom; ++row) {
        const double y = static_cast<double>(plane.inner.bottom - row) * plane.yEnd / height;
        for (std::size_t k = 0; k < knots.size(); ++k) knotColours[k] = ColourAt(model, xAt(knots[k]), y, z);
        std::uint32_t* line = target.pixels + static_cast<std::size_t>(row) * target.width;
        line[knots[0]] = Pack(knotColours[0]);
        for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
            const int from = knots[k];
            const int span = knots[k + 1] - from;
            const Rgb& a = knotColours[k];
            const Rgb& b = knotColours[k + 1];
            const std::int32_t half = 1 << (kFraction - 1);
            std::int32_t red = (a.red << kFraction) + half;
            std::int32_t green = (a.green << kFraction) + half;
            std::int32_t blue = (a.blue << kFraction) + half;
            const std::int32_t redStep = ((b.red - a.red) * (1 << kFraction)) / span;
            const std::int32_t greenStep = ((b.green - a.green) * (1 << kFraction)) / span;
            const std::int32_t blueStep = ((b.blue - a.blue) * (1 << kFraction)) / span;
            for (int i = 1; i < span; ++i) {
                red += redStep;
                green += greenStep;
                blue += blueStep;
                line[from + i] = (static_cast<std::uint32_t>(red >> kFraction) << 16) |
                                 (static_cast<std::uint32_t>(green >> kFraction) << 8) |
                                 static_cast<std::uint32_t>(blue >> kFraction);
            }
            line[from + span] = Pack(b);
        }
    }
}

}  // namespace tavrin
