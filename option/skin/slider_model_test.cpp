#include "option/skin/slider_model.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(SliderModelTest, ThumbPositionFollowsTheValueInsideTheTravel) {
    const SliderTravel travel{0, 200, 20};  // 180 pixels of travel
    const SliderScale scale{0, 10, 1};
    struct Case {
        int value;
        int left;
    };
    const Case cases[] = {{0, 0}, {5, 90}, {10, 180}, {3, 54}, {-4, 0}, {99, 180}};
    for (const Case& c : cases) EXPECT_EQ(SliderThumbLeft(c.value, scale, travel), c.left) << c.value;
    // A range without width never divides by zero.
    EXPECT_EQ(SliderThumbLeft(7, SliderScale{4, 4, 1}, travel), 0);
}

TEST(SliderModelTest, ClickValues) {
    struct Case {
        const char* what;
        int x;
        SliderScale scale;
        bool toNearest;
        int stored;
        int reported;
    };
    // The track spans 100..300 in the parent's coordinates.
    const Case cases[] = {
        {"exact middle", 200, {0, 10, 1}, false, 5, 5},
        {"just left of the middle", 199, {0, 10, 1}, false, 4, 4},
        {"just left of the middle, to nearest", 199, {0, 10, 1}, true, 5, 5},
        {"12.6 to nearest, step 5", 125, {0, 100, 5}, true, 15, 15},  // 12.5 + 2.5
        {"12.4 to nearest, step 5", 124, {0, 100, 5}, true, 14, 10},  // 12.0 + 2.5, snapped down
        {"12.6 without nearest, step 5", 126, {0, 100, 5}, false, 13, 10},
        {"left edge", 100, {0, 10, 1}, false, 0, 0},
        {"right edge clamps", 300, {0, 10, 1}, true, 10, 10},
        {"offset range", 200, {20, 40, 1}, false, 30, 30},
        {"step 0 counts as 1", 150, {0, 10, 0}, true, 3, 3},
    };
    for (const Case& c : cases) {
        const SliderClick click = SliderClickValue(c.x, 100, 300, c.scale, c.toNearest);
        EXPECT_EQ(click.stored, c.stored) << c.what;
        EXPECT_EQ(click.reported, c.reported) << c.what;
    }
    // Over 1000 pixels of 0..100, x 126 computes 12.6 and x 124 computes 12.4.
    EXPECT_EQ(SliderClickValue(126, 0, 1000, SliderScale{0, 100, 5}, true).reported, 15);
    EXPECT_EQ(SliderClickValue(124, 0, 1000, SliderScale{0, 100, 5}, true).reported, 10);
}

TEST(SliderModelTest, WheelMovesOneStepAndStaysInsideTheRange) {
    const SliderScale scale{0, 10, 1};
    EXPECT_EQ(SliderWheelValue(5, -120, 1, scale), 4);
    EXPECT_EQ(SliderWheelValue(5, 0, 1, scale), 4);  // a zero delta counts as towards the user
    EXPECT_EQ(SliderWheelValue(5, 120, 1, scale), 6);
    EXPECT_EQ(SliderWheelValue(9, 120, 3, scale), 10);
    EXPECT_EQ(SliderWheelValue(0, -120, 1, scale), std::nullopt);  // at the minimum: nothing
    EXPECT_EQ(SliderWheelValue(10, 120, 1, scale), std::nullopt);
}

TEST(SliderModelTest, DragKeepsTheThumbInsideAndReportsTheEnds) {
    const SliderTravel travel{0, 200, 20};
    const SliderScale scale{0, 10, 1};
    EXPECT_EQ(SliderDragLeft(500, 5, travel), 180);  // far beyond the right end
    EXPECT_EQ(SliderDragValue(SliderDragLeft(500, 5, travel), scale, travel), 10);
    EXPECT_EQ(SliderDragLeft(-40, 5, travel), 0);
    EXPECT_EQ(SliderDragValue(0, scale, travel), 0);
    EXPECT_EQ(SliderDragValue(89, scale, travel), 4);  // 4.94, integer arithmetic truncates
    // A thumb wider than its track stays at the left limit and reads the minimum.
    EXPECT_EQ(SliderDragLeft(50, 0, SliderTravel{0, 10, 20}), 0);
    EXPECT_EQ(SliderDragValue(0, scale, SliderTravel{0, 10, 20}), 0);
}

TEST(SliderModelTest, ReleaseRoundsWhenSnappingAndSnapsDownToTheStep) {
    const SliderTravel travel{0, 200, 20};
    // 89 of 180 pixels over 0..100 is 49.4.
    const SliderRelease plain = SliderReleaseValue(89, SliderScale{0, 100, 5}, travel, false);
    EXPECT_EQ(plain.value, 49);
    EXPECT_EQ(plain.snapped, std::nullopt);
    const SliderRelease snapped = SliderReleaseValue(89, SliderScale{0, 100, 5}, travel, true);
    EXPECT_EQ(snapped.value, 51);  // 49.4 + 2.5
    EXPECT_EQ(snapped.snapped, 50);
    const SliderRelease end = SliderReleaseValue(180, SliderScale{0, 100, 5}, travel, true);
    EXPECT_EQ(end.value, 100);
    EXPECT_EQ(end.snapped, 100);
}

}  // namespace
}  // namespace tavrin
