#include "option/skin/colour_bar_model.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ColourBarModelTest, RangesAndStepsOfEachModel) {
    EXPECT_EQ(BarRangeFor(0), (BarRange{0, 255, 1, 10}));
    EXPECT_EQ(BarRangeFor(2), (BarRange{0, 255, 1, 10}));
    EXPECT_EQ(BarRangeFor(3), (BarRange{0, 3599, 10, 100}));
    EXPECT_EQ(BarRangeFor(4), (BarRange{0, 1000, 10, 100}));
    EXPECT_EQ(BarRangeFor(5), (BarRange{0, 1000, 10, 100}));
    EXPECT_EQ(MirrorBarValue(BarRangeFor(3), 0), 3599);
    EXPECT_EQ(MirrorBarValue(BarRangeFor(3), 3599), 0);
}

TEST(ColourBarModelTest, ValueUnderThePointerIsClampedToTheBar) {
    const BarLayout bar = BarLayoutFor(20, 208, false, DisplayScale{});  // vertical: strip 4..203, 200 pixels
    EXPECT_EQ(bar.start, 4);
    EXPECT_EQ(bar.length, 199);
    const BarRange hue = BarRangeFor(3);
    const struct {
        int position, value;
    } cases[] = {
        {4, 0},  {203, 3599}, {-20, 0}, {500, 3599}, {104, 1809},  // 100 / 199 * 3599 + 0.5 = 1809.04
        {5, 18},                                                   // 18.09 + 0.5 truncated
    };
    for (const auto& c : cases) EXPECT_EQ(BarValueAt(hue, bar, c.position), c.value) << c.position;
    // The marker of a value sits where the pointer picks that value again.
    for (int value = 0; value <= 3599; value += 97)
        EXPECT_NEAR(BarValueAt(hue, bar, BarPositionOf(hue, bar, value)), value, 10) << value;

    const BarLayout across = BarLayoutFor(300, 20, true, DisplayScale{});
    EXPECT_EQ(across.strip, (SkinRect{4, 5, 296, 15}));
    EXPECT_EQ(BarValueAt(BarRangeFor(0), across, 295), 255);

    // A bar of a 150 % skin keeps one and a half times the room for its arrows, and the whole
    // range still lies between the strip's ends.
    const BarLayout scaled = BarLayoutFor(30, 312, false, DisplayScale{150});
    EXPECT_EQ(scaled.strip, (SkinRect{8, 6, 22, 306}));
    EXPECT_EQ(scaled.arrowDepth, 8);
    EXPECT_EQ(BarValueAt(hue, scaled, scaled.start), 0);
    EXPECT_EQ(BarValueAt(hue, scaled, scaled.start + scaled.length), 3599);
}

TEST(ColourBarModelTest, KeysStepAndStayInRange) {
    const BarRange range = BarRangeFor(4);  // 0..1000, line 10, page 100
    const struct {
        BarKey key;
        int from, to;
    } cases[] = {
        {BarKey::PageUp, 500, 400},    {BarKey::PageDown, 500, 600}, {BarKey::End, 500, 1000},
        {BarKey::Home, 500, 0},        {BarKey::Right, 500, 510},    {BarKey::Down, 500, 510},
        {BarKey::Left, 500, 490},      {BarKey::Up, 500, 490},       {BarKey::PageUp, 50, 0},
        {BarKey::PageDown, 950, 1000}, {BarKey::Left, 5, 0},         {BarKey::Right, 995, 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(BarKeyMove(range, c.from, c.key), c.to) << static_cast<int>(c.key);
}

}  // namespace
}  // namespace tavrin
