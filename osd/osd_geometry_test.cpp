#include "osd/osd_geometry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

constexpr DisplayScale k100{100};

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
        EXPECT_EQ(OverlayPlacement({c.screen, k100}, c.taskBar, c.textWidth), c.expected)
            << c.screen.width << "x" << c.screen.height << " bar " << c.taskBar << " w " << c.textWidth;
    }
}

TEST(OsdGeometry, MessageFirstPlacementIs236Wide) {
    EXPECT_EQ(MessageFirstPlacement({{1280, 800}, k100}, 0), (OsdRect{1044, 744, 236, 56}));
    EXPECT_EQ(MessageFirstPlacement({{1280, 800}, k100}, 40), (OsdRect{1044, 704, 236, 56}));
}

TEST(OsdGeometry, TextIsCentredWithIntegerDivision) {
    EXPECT_EQ(TextLeft(k100), 30);
    EXPECT_EQ(TextTop(25, k100), 15);
    EXPECT_EQ(TextTop(29, k100), 13);
    EXPECT_EQ(TextTop(56, k100), 0);
}

// Height 56, margins 30 and the first width 236 at each scale, halves rounded up; the screen's
// edges and the task bar stay where they are.
TEST(OsdGeometry, OverlayLengthsScaleAndItsEdgesStayOnTheScreensCorner) {
    struct Case {
        int percent;
        int height;
        int margin;
        int firstWidth;
        int textHeight;  // the scaled font's
        int textTop;
    };
    const Case cases[] = {
        {100, 56, 30, 236, 25, 15},  {125, 70, 38, 295, 31, 19}, {150, 84, 45, 354, 38, 23},
        {200, 112, 60, 472, 50, 31}, {175, 98, 53, 413, 44, 27},  // a scale no skin set is made for
        {300, 168, 90, 708, 75, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        const OsdScreen screen{{2560, 1440}, {c.percent}};
        for (const int taskBar : {0, 48}) {
            const int top = 1440 - taskBar - c.height;
            EXPECT_EQ(OverlayPlacement(screen, taskBar, 200),
                      (OsdRect{2560 - 200 - 2 * c.margin, top, 200 + 2 * c.margin, c.height}));
            EXPECT_EQ(MessageFirstPlacement(screen, taskBar),
                      (OsdRect{2560 - c.firstWidth, top, c.firstWidth, c.height}));
        }
        EXPECT_EQ(TextLeft(screen.scale), c.margin);
        EXPECT_EQ(TextTop(c.textHeight, screen.scale), c.textTop);
    }
}

}  // namespace
}  // namespace tavrin
