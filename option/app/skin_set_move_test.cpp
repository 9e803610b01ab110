#include "option/app/skin_set_move.h"

#include <gtest/gtest.h>

#include <set>

namespace tavrin {
namespace {

TEST(SkinSetMoveTest, TheNearestInstalledSetOrTheHundredPercentOne) {
    const auto only = [](std::set<int> percents) {
        return [percents](DisplayScale scale) { return percents.count(scale.percent) != 0; };
    };
    const auto all = only({125, 150, 200});
    const struct {
        unsigned dpi;
        std::function<bool(DisplayScale)> installed;
        int percent;
    } cases[] = {
        {96, all, 100},
        {120, all, 125},
        {144, all, 150},
        {192, all, 200},
        {168, all, 150},  // 175 %: halfway, the smaller set
        {110, all, 125},  // 115 %
        {300, all, 200},  // beyond the largest set
        {0, all, 100},    // not a monitor's figure
        {1u << 31, all, 100},
        {144, only({125, 200}), 100},  // nearest not installed: not the next nearest either
        {192, nullptr, 100},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ChosenSkinScale(each.dpi, each.installed).percent, each.percent) << each.dpi;
}

TEST(SkinSetMoveTest, AnotherSetRemakesAtOnceOrWaitsForWhatIsOpenAndTheSameSetOnlyPlaces) {
    SkinSetMove move({100});
    EXPECT_EQ(move.OnScaleChanged({100}, true), ScaleMoveStep::Place);
    EXPECT_EQ(move.OnScaleChanged({150}, true), ScaleMoveStep::Remake);
    EXPECT_FALSE(move.Waiting());
    move.Remade({150});
    EXPECT_EQ(move.Current().percent, 150);
    EXPECT_EQ(move.OnScaleChanged({150}, false), ScaleMoveStep::Place);
    EXPECT_FALSE(move.TakeWaiting());

    // With a dialog open: the last scale asked for is the one taken, once.
    EXPECT_EQ(move.OnScaleChanged({200}, false), ScaleMoveStep::Wait);
    EXPECT_EQ(move.OnScaleChanged({100}, false), ScaleMoveStep::Wait);
    EXPECT_EQ(move.Waiting(), DisplayScale{100});
    EXPECT_EQ(move.Current().percent, 150);
    EXPECT_EQ(move.TakeWaiting(), DisplayScale{100});
    EXPECT_FALSE(move.TakeWaiting());

    // Dragged back before the dialog closed: nothing is left to do.
    EXPECT_EQ(move.OnScaleChanged({200}, false), ScaleMoveStep::Wait);
    EXPECT_EQ(move.OnScaleChanged({150}, false), ScaleMoveStep::Place);
    EXPECT_FALSE(move.TakeWaiting());
}

}  // namespace
}  // namespace tavrin
