#include "osd/osd_geometry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(OsdGeometry, OverlaySitsOnTheTaskBarAtTheRightEdge) {
    struct Case {
        OsdSize screen;
        int taskBar;
        int textWidth;
        OsdRect expected;
    };
    const Case cases[] = {
        {{1280, 800}, 0, 100, {1120, 744, 160, 56}},
        {{1280, 800}, 40, 100, {1120, 704, 160, 56}},
        {{1920, 1080}, 30, 0, {1860, 994, 60, 56}},
        {{1024, 768}, 0, 1000, {-36, 712, 1060, 56}},  // wider than the screen: the right edge still meets it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OverlayPlacement(c.screen, c.taskBar, c.textWidth), c.expected)
            << c.screen.width << "x" << c.screen.height << " bar " << c.taskBar << " w " << c.textWidth;
    }
}

TEST(OsdGeometry, MessageFirstPlacementIs236Wide) {
    EXPECT_EQ(MessageFirstPlacement({1280, 800}, 0), (OsdRect{1044, 744, 236, 56}));
    EXPECT_EQ(MessageFirstPlacement({1280, 800}, 40), (OsdRect{1044, 704, 236, 56}));
}

TEST(OsdGeometry, TextIsCentredWithIntegerDivision) {
    EXPECT_EQ(TextTop(25), 15);
    EXPECT_EQ(TextTop(29), 13);
    EXPECT_EQ(TextTop(56), 0);
}

}  // namespace
}  // namespace tavrin
