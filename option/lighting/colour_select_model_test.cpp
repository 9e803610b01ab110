#include "option/lighting/colour_select_model.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ColourSelectModelTest, AChannelFieldReplacesItsChannelOnly) {
    ColourSelectModel model(0x0000FF);
    EXPECT_TRUE(model.SetChannel(kGreenFieldId, 143));
    EXPECT_EQ(model.Colour(), 0x008FFFu);
    EXPECT_EQ(model.Label(), u"FF8F00");

    const struct {
        int field;
        int value;
        std::uint32_t colour;
    } steps[] = {
        {kRedFieldId, 0x12, 0x008F12},
        {kBlueFieldId, 255, 0xFF8F12},
        {kGreenFieldId, 0, 0xFF0012},
        {kRedFieldId, 0, 0xFF0000},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(model.SetChannel(step.field, step.value)) << step.field;
        EXPECT_EQ(model.Colour(), step.colour) << step.field;
    }
    EXPECT_EQ(model.Channel(ColourChannel::Blue), 255);
    EXPECT_EQ(model.Channel(ColourChannel::Green), 0);
}

// A field echoes every value it is shown: the same value, an unknown field or a value outside
// the channel's range leave the colour, and say so.
TEST(ColourSelectModelTest, ChannelReportsThatChangeNothingAreTold) {
    ColourSelectModel model(0x808080);
    const struct {
        int field;
        int value;
    } still[] = {
        {kRedFieldId, 0x80}, {kGreenFieldId, 0x80}, {kBlueFieldId, 0x80}, {400, 1},
        {404, 1},            {kRedFieldId, -1},     {kRedFieldId, 256},
    };
    for (const auto& report : still) {
        EXPECT_FALSE(model.SetChannel(report.field, report.value)) << report.field << " " << report.value;
        EXPECT_EQ(model.Colour(), 0x808080u);
    }
}

TEST(ColourSelectModelTest, TheLabelReadsRedGreenBlueInUpperCase) {
    const struct {
        std::uint32_t colour;
        const char16_t* label;
    } cases[] = {
        {0x000000, u"000000"}, {0x008FFF, u"FF8F00"}, {0xFFFFFF, u"FFFFFF"},
        {0x0C0B0A, u"0A0B0C"}, {0xAB00CD, u"CD00AB"}, {0xFF123456, u"563412"},  // the top byte is no channel
    };
    for (const auto& c : cases) EXPECT_EQ(HexLabel(c.colour), c.label) << c.colour;
    EXPECT_EQ(ColourSelectModel(0xFF123456).Colour(), 0x123456u);
}

TEST(ColourSelectModelTest, PresetsInButtonOrder) {
    const char16_t* labels[] = {u"FF0000", u"00FFFF", u"00FF00", u"0000FF", u"FFFF00", u"FF00FF"};
    ColourSelectModel model(0x123456);
    for (std::size_t i = 0; i < kColourPresets.size(); ++i) {
        EXPECT_TRUE(model.SetPreset(i));
        EXPECT_EQ(model.Label(), labels[i]) << i;
        EXPECT_FALSE(model.SetPreset(i)) << "the same preset again changes nothing";
    }
    EXPECT_FALSE(model.SetPreset(kColourPresets.size()));
    EXPECT_EQ(model.Colour(), 0xFF00FFu);
}

TEST(ColourSelectModelTest, HexValuesAcceptedInEitherCaseWithOrWithoutHash) {
    const struct {
        const char16_t* text;
        std::uint32_t colour;
    } accepted[] = {
        {u"FF8F00", 0x008FFF}, {u"ff8f00", 0x008FFF}, {u"#Ff8F00", 0x008FFF},
        {u"000000", 0x000000}, {u"#FFFFFF", 0xFFFFFF}, {u"0a0B0c", 0x0C0B0A},
    };
    for (const auto& a : accepted) {
        ColourSelectModel model(0x123456);
        EXPECT_EQ(ParseHexColour(a.text), a.colour) << std::u16string_view(a.text).size();
        EXPECT_TRUE(model.SetHex(a.text));
        EXPECT_EQ(model.Colour(), a.colour);
    }
}

TEST(ColourSelectModelTest, AnyOtherTextIsRefusedAndLeavesTheColour) {
    const char16_t* refused[] = {
        u"",        u"#",        u"FF8F0",    u"FF8F000", u"#FF8F0",  u"##FF8F00", u"FF8F0G",
        u" FF8F00", u"FF8F00 ",  u"0xFF8F00", u"FF 8F00", u"FF8F00#", u"-F8F00",   u"\uFF10F8F00",
    };
    for (const char16_t* text : refused) {
        ColourSelectModel model(0x123456);
        EXPECT_EQ(ParseHexColour(text), std::nullopt) << std::u16string_view(text).size();
        EXPECT_FALSE(model.SetHex(text));
        EXPECT_EQ(model.Colour(), 0x123456u);
    }
}

TEST(ColourSelectModelTest, APickOfTheSameColourChangesNothing) {
    ColourSelectModel model(0x008FFF);
    EXPECT_FALSE(model.Pick(0x008FFF));
    EXPECT_FALSE(model.Pick(0xFF008FFF));  // the plane's colours carry no top byte to compare
    EXPECT_TRUE(model.Pick(0x008FFE));
    EXPECT_EQ(model.Colour(), 0x008FFEu);
}

// The opening colour stays while every way of choosing moves the current one, and Restore takes
// it back from each of them; the bits above the colour never come back with it.
TEST(ColourSelectModelTest, RestoreTakesTheOpeningColourBackFromAnyChange) {
    const struct {
        const char* what;
        bool (*change)(ColourSelectModel&);
    } changes[] = {
        {"pick", [](ColourSelectModel& m) { return m.Pick(0x123456); }},
        {"channel", [](ColourSelectModel& m) { return m.SetChannel(kBlueFieldId, 7); }},
        {"preset", [](ColourSelectModel& m) { return m.SetPreset(3); }},
        {"hex", [](ColourSelectModel& m) { return m.SetHex(u"#00FF80"); }},
    };
    for (const auto& c : changes) {
        ColourSelectModel model(0xAB8FFF20);
        EXPECT_EQ(model.Original(), 0x8FFF20u) << c.what;
        ASSERT_TRUE(c.change(model)) << c.what;
        EXPECT_NE(model.Colour(), 0x8FFF20u) << c.what;
        EXPECT_EQ(model.Original(), 0x8FFF20u) << c.what;
        EXPECT_TRUE(model.Restore()) << c.what;
        EXPECT_EQ(model.Colour(), 0x8FFF20u) << c.what;
        EXPECT_EQ(model.Label(), u"20FF8F") << c.what;
        EXPECT_FALSE(model.Restore()) << c.what << ": restored twice";
    }
}

}  // namespace
}  // namespace tavrin
