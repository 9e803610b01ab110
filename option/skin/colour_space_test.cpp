#include "option/skin/colour_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "option/skin/colour_mode.h"

namespace tavrin {
namespace {

bool Same(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}
std::string Text(Rgb c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

TEST(ColourSpaceTest, RgbToHsvInStoredUnits) {
    const struct {
        Rgb colour;
        Hsv hsv;
    } cases[] = {
        {{255, 0, 0}, {0, 1000, 1000}},
        {{255, 255, 0}, {600, 1000, 1000}},
        {{0, 255, 0}, {1200, 1000, 1000}},
        {{0, 255, 255}, {1800, 1000, 1000}},
        {{0, 0, 255}, {2400, 1000, 1000}},
        {{255, 0, 255}, {3000, 1000, 1000}},
        {{128, 128, 128}, {0, 0, 502}},      // grey: no hue, ceil(0.50196 * 1000)
        {{51, 51, 51}, {0, 0, 200}},         // 51 / 255 is exactly 0.2: not 201
        {{0, 0, 0}, {0, 0, 0}},              // black: saturation 0 without dividing by 0
        {{255, 143, 0}, {337, 1000, 1000}},  // orange: ceil(336.47)
        {{255, 0, 1}, {3598, 1000, 1000}},   // just below 360 degrees, negative before the wrap
        {{100, 50, 50}, {0, 500, 393}},
    };
    for (const auto& c : cases) EXPECT_EQ(RgbToHsv(c.colour), c.hsv) << Text(c.colour);
}

TEST(ColourSpaceTest, ComponentsOutsideTheUnitRangeFail) {
    EXPECT_FALSE(RgbToHsv(1.01, 0.5, 0.5));
    EXPECT_FALSE(RgbToHsv(0.5, -0.01, 0.5));
    EXPECT_FALSE(RgbToHsv(0.5, 0.5, std::nan("")));
    EXPECT_TRUE(RgbToHsv(1.0, 0.0, 1.0));
}

TEST(ColourSpaceTest, HsvToRgbSixSectors) {
    const struct {
        double h, s, v;
        Rgb colour;
    } cases[] = {
        {0, 1, 1, {255, 0, 0}},     // the pure red of hue 0, saturation and value full
        {30, 1, 1, {255, 127, 0}},  // half of 255 is rounded down: ceil(127.5 - 0.5)
        {90, 1, 1, {127, 255, 0}},    {180, 1, 1, {0, 255, 255}},  {240, 0.5, 1, {127, 127, 255}},
        {300, 1, 0.5, {127, 0, 127}}, {359.9, 1, 1, {255, 0, 0}},   // the last tenth of a degree is still red
        {360, 1, 1, {255, 0, 0}},     {123, 0, 0.2, {51, 51, 51}},  // no saturation: grey whatever the hue
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Same(HsvToRgb(c.h, c.s, c.v), c.colour))
            << c.h << " " << c.s << " " << c.v << " -> " << Text(HsvToRgb(c.h, c.s, c.v));
}

TEST(ColourModeTest, ModesAndTheReverseFlag) {
    EXPECT_EQ(ParseColourMode(3), (ColourMode{3, false}));
    EXPECT_EQ(ParseColourMode(131), (ColourMode{3, true}));
    EXPECT_EQ(ParseColourMode(0x85), (ColourMode{5, true}));
    EXPECT_FALSE(ParseColourMode(6));
    EXPECT_FALSE(ParseColourMode(0x86));
    EXPECT_FALSE(ParseColourMode(-1));
    EXPECT_EQ(BarComponentEnd(3), 3599);
    EXPECT_EQ(PlaneXEnd(4), 3599);
    EXPECT_EQ(PlaneYEnd(5), 1000);
    EXPECT_EQ(PlaneXEnd(1), 255);
}

TEST(ColourModeTest, ComponentsOfEachModel) {
    const Rgb c{10, 20, 30};
    EXPECT_EQ(PointFromColour(0, c), (ColourPoint{30, 20, 10}));  // x blue, y green, z red
    EXPECT_EQ(PointFromColour(1, c), (ColourPoint{30, 10, 20}));  // x blue, y red, z green
    EXPECT_EQ(PointFromColour(2, c), (ColourPoint{10, 20, 30}));  // x red, y green, z blue
    EXPECT_TRUE(Same(ColourAt(3, ColourPoint{1000, 1000, 0}), Rgb{255, 0, 0}));
    EXPECT_TRUE(Same(ColourAt(4, ColourPoint{1200, 1000, 1000}), Rgb{0, 255, 0}));  // x hue
    EXPECT_TRUE(Same(ColourAt(5, ColourPoint{2400, 1000, 1000}), Rgb{0, 0, 255}));
    EXPECT_TRUE(Same(ColourAt(5, ColourPoint{2400, 0, 500}), Rgb{127, 127, 127}));  // y saturation
}

TEST(ColourModeTest, EveryColourComesBackFromItsPoint) {
    // Exact in the channel models; the HSV units (0.1 degree, 0.001) keep every channel within 1.
    for (int model = 0; model < 6; ++model) {
        int worst = 0;
        for (int r = 0; r < 256; r += 15)
            for (int g = 0; g < 256; g += 17)
                for (int b = 0; b < 256; b += 5) {
                    const Rgb colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                     static_cast<std::uint8_t>(b)};
                    worst =
                        std::max(worst, Distance(ColourAt(model, PointFromColour(model, colour)), colour));
                }
        EXPECT_LE(worst, model < 3 ? 0 : 1) << "model " << model;
    }
}

}  // namespace
}  // namespace tavrin
