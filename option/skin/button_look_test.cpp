#include "option/skin/button_look.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using P = ButtonPicture;

struct LookCase {
    const char* what;
    BitmapButtonLook look;
    P picture;
    P captionColour;
};

TEST(ButtonLookTest, BitmapButtonPictureAndCaptionColour) {
    // toggle, on, hovered, pressed, disabled, parentActive, normalLookWhenInactive, lit
    const LookCase cases[] = {
        {"idle", {false, false, false, false, false, true, true}, P::Normal, P::Normal},
        {"hovered", {false, false, true, false, false, true, true}, P::Over, P::Over},
        {"pressed and hovered", {false, false, true, true, false, true, true}, P::Down, P::Over},
        {"on-state forces down", {false, true, false, false, false, true, true}, P::Down, P::Down},
        {"disabled beats on-state", {false, true, false, false, true, true, true}, P::Disabled, P::Disabled},
        {"toggle on", {true, true, true, false, false, true, true}, P::Down, P::Over},
        {"toggle off hovered", {true, false, true, false, false, true, true}, P::Over, P::Over},
        {"toggle on but disabled", {true, true, false, false, true, true, true}, P::Disabled, P::Disabled},
        {"inactive parent, normal look",
         {false, false, true, false, false, false, false},
         P::Normal,
         P::Over},
        {"inactive parent, look kept", {false, false, true, false, false, false, true}, P::Over, P::Over},
        {"inactive parent, disabled",
         {false, false, false, false, true, false, false},
         P::Disabled,
         P::Disabled},
        {"lit at rest", {false, false, false, false, false, true, true, true}, P::Over, P::Over},
        {"lit and pressed", {false, false, true, true, false, true, true, true}, P::Down, P::Over},
        {"lit but disabled (busy)", {false, false, false, false, true, true, true, true}, P::Disabled, P::Disabled},
        {"lit, inactive parent, look kept", {false, false, false, false, false, false, true, true}, P::Over, P::Over},
    };
    for (const LookCase& c : cases) {
        EXPECT_EQ(ChooseBitmapButtonPicture(c.look), c.picture) << c.what;
        EXPECT_EQ(ChooseBitmapButtonCaptionColour(c.look), c.captionColour) << c.what;
    }
}

TEST(ButtonLookTest, ColourSwatchAndRegionPictures) {
    struct Case {
        BitmapButtonLook look;
        P picture;
    };
    const Case swatch[] = {
        {{false, true, false, false, false}, P::Down},
        {{false, true, true, false, true}, P::Over},  // on but disabled: falls back to the hover look
        {{false, false, false, false, true}, P::Disabled},
        {{true, true, false, false, true}, P::Disabled},
        {{true, true, true, false, false}, P::Down},
    };
    for (const Case& c : swatch) EXPECT_EQ(ChooseColourSwatchPicture(c.look), c.picture);

    EXPECT_EQ(ChooseRegionButtonPicture(true, 3), P::Down);
    EXPECT_EQ(ChooseRegionButtonPicture(false, 1), P::Over);
    EXPECT_EQ(ChooseRegionButtonPicture(false, 2), P::Down);
    EXPECT_EQ(ChooseRegionButtonPicture(false, 3), P::Disabled);
    EXPECT_EQ(ChooseRegionButtonPicture(false, 7), P::Normal);
}

TEST(ButtonLookTest, CaptionPlacementModes) {
    const SkinRect client{0, 0, 200, 30};
    struct Case {
        int mode;
        SkinRect box;
        CaptionLayout::Align align;
        bool singleLine, wrap, plainAt;
    };
    using A = CaptionLayout::Align;
    const Case cases[] = {
        {0, {5, 0, 195, 30}, A::Centre, false, true, false},
        {1, {12, 0, 190, 30}, A::Left, true, false, false},  // left indent 7
        {3, {12, 0, 190, 30}, A::Left, true, false, false},
        {6, {25, 0, 190, 30}, A::Left, true, false, false},
        {8, {35, 0, 190, 30}, A::Centre, true, false, false},
        {7, {3, 0, 150, 30}, A::Left, false, true, false},
        {4, {20, 4, 20, 4}, A::Left, false, false, true},
        {5, {25, 7, 25, 7}, A::Left, false, false, true},
        {2, {5, 0, 195, 30}, A::Right, true, false, false},
        {42, {5, 0, 195, 30}, A::Right, true, false, false},
    };
    for (const Case& c : cases) {
        const CaptionLayout layout = LayoutBitmapButtonCaption(c.mode, client, 7, std::nullopt, false, DisplayScale{});
        EXPECT_EQ(layout.box, c.box) << c.mode;
        EXPECT_EQ(layout.align, c.align) << c.mode;
        EXPECT_EQ(layout.singleLine, c.singleLine) << c.mode;
        EXPECT_EQ(layout.wrap, c.wrap) << c.mode;
        EXPECT_EQ(layout.plainAt, c.plainAt) << c.mode;
    }
}

TEST(ButtonLookTest, ExplicitCaptionBox) {
    const SkinRect client{0, 0, 200, 30};
    const SkinRect box{10, 2, 120, 28};
    const CaptionLayout wrapped = LayoutBitmapButtonCaption(1, client, 0, box, true, DisplayScale{});
    EXPECT_EQ(wrapped.box, box);
    EXPECT_TRUE(wrapped.wrap && wrapped.editBreaks && wrapped.centreWrapped);
    EXPECT_EQ(wrapped.align, CaptionLayout::Align::Left);
    const CaptionLayout oneLine = LayoutBitmapButtonCaption(0, client, 0, box, false, DisplayScale{});
    EXPECT_TRUE(oneLine.singleLine);
    EXPECT_EQ(oneLine.align, CaptionLayout::Align::Centre);
    const CaptionLayout other = LayoutBitmapButtonCaption(9, client, 0, box, true, DisplayScale{});
    EXPECT_TRUE(other.singleLine && other.noClip);
    EXPECT_EQ(other.align, CaptionLayout::Align::Right);
}

// Captions and indicators carry their margins in the pixels of 100 %: a button of a 150 % skin
// (its client already at that scale) has them one and a half times as wide.
TEST(ButtonLookTest, MarginsIndentCaptionBoxAndIndicatorTakeTheScale) {
    const DisplayScale scale{150};
    const SkinRect client{0, 0, 300, 45};
    struct Case {
        int mode;
        SkinRect box;
    } cases[] = {
        {0, {8, 0, 292, 45}},    // 5 and 5
        {1, {18, 0, 285, 45}},   // 5 + indent 7, and 10
        {6, {38, 0, 285, 45}},   // 25 and 10
        {7, {5, 0, 225, 45}},    // 3 to width - 50
        {4, {30, 6, 30, 6}},     // at 20, 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutBitmapButtonCaption(c.mode, client, 7, std::nullopt, false, scale).box, c.box) << c.mode;
    EXPECT_EQ(LayoutBitmapButtonCaption(1, client, 0, SkinRect{10, 2, 120, 28}, true, scale).box,
              (SkinRect{15, 3, 180, 42}));

    const auto bars = IndicatorFor(5, SkinRect{0, 0, 300, 36}, scale);
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->bars[0], (SkinRect{150, 9, 156, 24}));
    EXPECT_EQ(bars->bars[2], (SkinRect{168, 9, 174, 24}));
}

TEST(ButtonLookTest, IndicatorBarsAndSwatch) {
    EXPECT_FALSE(IndicatorFor(-1, SkinRect{0, 0, 200, 24}, DisplayScale{}));
    EXPECT_FALSE(IndicatorFor(9, SkinRect{0, 0, 200, 24}, DisplayScale{}));
    const auto five = IndicatorFor(5, SkinRect{0, 0, 200, 24}, DisplayScale{});
    ASSERT_TRUE(five);
    EXPECT_EQ(five->bars[0], (SkinRect{100, 6, 104, 16}));
    EXPECT_EQ(five->bars[2], (SkinRect{112, 6, 116, 16}));
    EXPECT_EQ(five->colours[0].blue, 255);
    EXPECT_EQ(five->colours[1].red, 98);  // middle bar grey
    EXPECT_EQ(five->colours[2].green, 255);
    const auto eight = IndicatorFor(8, SkinRect{0, 0, 200, 24}, DisplayScale{});
    for (const Rgb& c : eight->colours) EXPECT_EQ(c.red + c.green + c.blue, 3 * 98);

    const auto swatch = SwatchRects(20, 10, 1, 2);
    EXPECT_EQ(swatch[0], (SkinRect{1, 2, 19, 8}));
    EXPECT_EQ(swatch[1], (SkinRect{2, 1, 18, 9}));
}

}  // namespace
}  // namespace tavrin
