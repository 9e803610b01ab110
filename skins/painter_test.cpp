// The painters at another display scale: a window drawn at 200 % has twice the size, the same
// flat colours where 100 % has them and twice as thick a one-pixel frame; region outlines and
// SkinIni rectangles scale with it, and rectangles that touch at 100 % touch at 125 %; one-pixel
// lines land on whole pixels at every scale instead of smearing over two.
#include "skins/painter.h"

#include <gtest/gtest.h>

#include "skins/skin_ini_writer.h"

namespace tavrin::skins {
namespace {

WindowLayout SmallWindow() {
    WindowLayout w;
    w.iniName = "skin_small.ini";
    w.pictureStem = "small";
    w.width = 60;
    w.height = 40;
    w.base = colours::kBase;
    w.controls = {
        {1, "WELL", {10, 10, 20, 10}, "", Look::Well, Glyph::None, {200, 0, 0}},
        {2, "PILL", {36, 8, 20, 10}, "", Look::Pill, Glyph::None, {}},
    };
    return w;
}

Rgb At(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(PainterScale, AWindowAt200PercentIsTwiceAsLargeWithTheSameDrawing) {
    const WindowLayout window = SmallWindow();
    const RgbaImage normal = PaintWindow(window, State::Normal);
    const RgbaImage doubled = PaintWindow(window, State::Normal, DisplayScale{200});
    ASSERT_EQ(normal.width, 60);
    ASSERT_EQ(doubled.width, 120);
    ASSERT_EQ(doubled.height, 80);
    // flat places: the window's ground, the inside of the well
    for (const auto& [x, y] : {std::pair{3, 3}, {20, 15}, {12, 30}, {58, 38}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(Same(At(doubled, 2 * x, 2 * y), At(normal, x, y)));
        EXPECT_TRUE(Same(At(doubled, 2 * x + 1, 2 * y + 1), At(normal, x, y)));
    }
    EXPECT_TRUE(Same(At(doubled, 40, 30), {200, 0, 0}));
    // the well's frame, one pixel left of it at 100 %, two at 200 %
    const Rgb frame = At(normal, 9, 15);
    EXPECT_FALSE(Same(frame, colours::kBase));
    EXPECT_TRUE(Same(At(doubled, 18, 30), frame));
    EXPECT_TRUE(Same(At(doubled, 19, 30), frame));
    EXPECT_TRUE(Same(At(doubled, 17, 30), colours::kBase));
}

TEST(PainterScale, OutlinesAndSkinIniRectanglesScaleWithThePictures) {
    const WindowLayout window = SmallWindow();
    const Control& pill = window.controls[1];
    const std::vector<bool> outline = ControlOutline(pill, DisplayScale{200});
    ASSERT_EQ(outline.size(), 40u * 20u);
    EXPECT_FALSE(outline[0]) << "a pill's corner lies outside it";
    EXPECT_TRUE(outline[10 * 40 + 20]) << "its middle inside";
    EXPECT_EQ(WindowOutline(window, DisplayScale{200}).size(), 120u * 80u);

    const std::string ini = SkinIniText(window, OwnScreenPictures(window), DisplayScale{200});
    EXPECT_NE(ini.find("1=WELL,20,20,40,20,\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("2=PILL,72,16,40,20,\r\n"), std::string::npos) << ini;
    EXPECT_NE(SkinIniText(window, OwnScreenPictures(window)).find("1=WELL,10,10,20,10,\r\n"),
              std::string::npos);

    const DisplayScale scale{125};
    const Rect left = Scaled(scale, {1, 1, 2, 2});
    const Rect right = Scaled(scale, {3, 1, 2, 2});
    EXPECT_EQ(left.Right(), right.x);
    EXPECT_EQ(left.x, 1);
    EXPECT_EQ(right.Right(), 6);
}

struct SnapCase {
    int percent;
    int ruleTop;     // the rows the rule covers
    int ruleBottom;  // one past them
    int frameLeft;   // the columns of the well's frame, left of the well
    int frameRight;  // one past them: the well's first column
};

TEST(PainterScale, OnePixelLinesCoverWholePixelsAtEveryScale) {
    // A rule (one row at y 7) and a well whose frame lies just left of it (column 9 at 100 %).
    WindowLayout window;
    window.iniName = "skin_lines.ini";
    window.pictureStem = "lines";
    window.width = 48;
    window.height = 24;
    window.base = colours::kBase;
    window.panels = {{PanelKind::Rule, {4, 7, 40, 1}}};
    window.controls = {{1, "WELL", {10, 12, 20, 8}, "", Look::Well, Glyph::None, {200, 0, 0}}};
    const Rgb rule = At(PaintWindow(window, State::Normal), 20, 7);
    const Rgb frame = At(PaintWindow(window, State::Normal), 9, 15);
    ASSERT_FALSE(Same(rule, colours::kBase));
    ASSERT_FALSE(Same(frame, colours::kBase));

    // Unsnapped, 125 % would smear the rule over rows 8 and 9 (8.75 to 10) and the frame over
    // columns 11 and 12 (11.25 to 12.5).
    const SnapCase cases[] = {
        {125, 9, 10, 12, 13},
        {150, 11, 12, 14, 15},
        {200, 14, 16, 18, 20},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + " %");
        const RgbaImage picture = PaintWindow(window, State::Normal, DisplayScale{c.percent});
        const int x = picture.width / 2;
        EXPECT_TRUE(Same(At(picture, x, c.ruleTop - 1), colours::kBase));
        for (int row = c.ruleTop; row < c.ruleBottom; ++row)
            EXPECT_TRUE(Same(At(picture, x, row), rule)) << "row " << row;
        EXPECT_TRUE(Same(At(picture, x, c.ruleBottom), colours::kBase));

        const int y = DisplayScale{c.percent}.Px(16);
        EXPECT_TRUE(Same(At(picture, c.frameLeft - 1, y), colours::kBase));
        for (int column = c.frameLeft; column < c.frameRight; ++column)
            EXPECT_TRUE(Same(At(picture, column, y), frame)) << "column " << column;
        EXPECT_TRUE(Same(At(picture, c.frameRight, y), {200, 0, 0}));
    }
}

}  // namespace
}  // namespace tavrin::skins
