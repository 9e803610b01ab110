#include "option/skin/colour_plane_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "option/skin/colour_mode.h"

namespace tavrin {
namespace {

// A 258 x 202 client: an inner rectangle of 256 x 200 at 1, 1.
PlaneGeometry Plane(int model) {
    return PlaneGeometry{PlaneInnerRect(258, 202), PlaneXEnd(model), PlaneYEnd(model)};
}

TEST(ColourPlaneModelTest, PixelsOfPointsAndPointsOfPixels) {
    const PlaneGeometry plane = Plane(3);  // x 0..1000, y 0..1000
    EXPECT_EQ(plane.inner, (SkinRect{1, 1, 257, 201}));
    EXPECT_EQ(PlanePixelOf(plane, {0, 0}), (PlaneXY{1, 201}));  // y grows upwards
    EXPECT_EQ(PlanePixelOf(plane, {1000, 1000}), (PlaneXY{257, 1}));
    EXPECT_EQ(PlanePixelOf(plane, {500, 500}), (PlaneXY{129, 101}));
    EXPECT_EQ(PlanePointAt(plane, 129, 101), (PlaneXY{500, 500}));
    EXPECT_EQ(PlanePointAt(plane, 2, 200), (PlaneXY{4, 5}));  // ceil(3.9), ceil(5)
    for (int x = 0; x <= 1000; x += 37)
        for (int y = 0; y <= 1000; y += 41) {
            const PlaneXY pixel = PlanePixelOf(plane, {x, y});
            const PlaneXY back = PlanePointAt(plane, pixel.x, pixel.y);
            // One pixel holds about four units: the point comes back within one pixel's worth.
            EXPECT_LE(std::abs(back.x - x), 4) << x;
            EXPECT_LE(std::abs(back.y - y), 5) << y;
        }
}

TEST(ColourPlaneModelTest, PointerOutsideThePlaneStaysOnItsEdge) {
    const PlaneGeometry plane = Plane(0);
    const struct {
        int px, py;
        PlaneXY point;
    } cases[] = {
        {-50, -50, {0, 255}},     // beyond the top-left corner
        {1000, 1000, {255, 0}},   // beyond the bottom-right corner
        {1000, 101, {255, 128}},  // right of the plane, halfway up (ceil(127.5))
        {-3, 300, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlanePointAt(plane, c.px, c.py), c.point) << c.px << "," << c.py;
}

TEST(ColourPlaneModelTest, KeysMoveThePointAndKeepItOnThePlane) {
    const PlaneGeometry plane = Plane(3);
    const struct {
        PlaneKey key;
        PlaneXY from, to;
    } cases[] = {
        {PlaneKey::PageUp, {10, 10}, {1000, 1000}},  // top-right corner
        {PlaneKey::PageDown, {10, 10}, {1000, 0}},  {PlaneKey::End, {10, 10}, {0, 0}},
        {PlaneKey::Home, {10, 10}, {0, 1000}},      {PlaneKey::Left, {10, 10}, {9, 10}},
        {PlaneKey::Right, {10, 10}, {11, 10}},      {PlaneKey::Up, {10, 10}, {10, 11}},
        {PlaneKey::Down, {10, 10}, {10, 9}},        {PlaneKey::Left, {0, 5}, {0, 5}},
        {PlaneKey::Right, {1000, 5}, {1000, 5}},    {PlaneKey::Up, {5, 1000}, {5, 1000}},
        {PlaneKey::Down, {5, 0}, {5, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaneKeyMove(plane, c.from, c.key), c.to) << static_cast<int>(c.key);
}

TEST(ColourPlaneModelTest, RenderedPixelsHaveTheColourOfTheirPoint) {
    constexpr int kWidth = 258, kHeight = 202;
    constexpr std::uint32_t kUntouched = 0xAB000000u;
    for (int model = 0; model < 6; ++model) {
        for (int z : {0, 77, BarComponentEnd(model)}) {
            const PlaneGeometry plane = Plane(model);
            std::vector<std::uint32_t> pixels(kWidth * kHeight, kUntouched);
            RenderColourPlane(model, z, plane, PixelSpan{pixels.data(), kWidth, kHeight});
            int worst = 0;
            for (int row = 0; row < kHeight; ++row)
                for (int column = 0; column < kWidth; ++column) {
                    const std::uint32_t got = pixels[row * kWidth + column];
                    const bool inside = column >= 1 && column < kWidth - 1 && row >= 1 && row < kHeight - 1;
                    if (!inside) {
                        ASSERT_EQ(got, kUntouched) << "frame pixel " << column << "," << row;
                        continue;
                    }
                    const double x = static_cast<double>(column - 1) * plane.xEnd / 256;
                    const double y = static_cast<double>(201 - row) * plane.yEnd / 200;
                    const Rgb want = ColourAt(model, x, y, z);
                    worst = std::max({worst, std::abs(static_cast<int>((got >> 16) & 0xFF) - want.red),
                                      std::abs(static_cast<int>((got >> 8) & 0xFF) - want.green),
                                      std::abs(static_cast<int>(got & 0xFF) - want.blue)});
                }
            EXPECT_LE(worst, 1) << "model " << model << " z " << z;
        }
    }
}

}  // namespace
}  // namespace tavrin
