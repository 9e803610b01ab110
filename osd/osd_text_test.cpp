#include "osd/osd_text.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(OsdText, ProfileTextCountsFromOne) {
    struct Case {
        std::uint16_t index;
        std::u16string text;
    };
    const Case cases[] = {
        {0, u"Profile 1"},
        {4, u"Profile 5"},
        {65535, u"Profile 65536"},  // the whole high word, never wrapped to 0
    };
    for (const auto& c : cases) EXPECT_EQ(ProfileText(c.index), c.text) << c.index;
}

TEST(OsdText, MacroTextSplitsSlotsAtTwenty) {
    struct Case {
        std::uint32_t number;
        std::u16string name;
        std::u16string text;
    };
    const Case cases[] = {
        {0, u"Jump", u"M_01: Jump"},
        {8, u"", u"M_09: "},
        {19, u"Reload", u"M_20: Reload"},
        {20, u"Fire", u"F_01: Fire"},
        {25, u"x", u"F_06: x"},
        {118, u"", u"F_99: "},
        {119, u"", u"F_100: "},
        {0xFFFFFFFFu, u"n", u"F_4294967276: n"},  // "-1" in the file reads as the largest number
        {3, u"\u00e9t\u00e9", u"M_04: \u00e9t\u00e9"},
    };
    for (const auto& c : cases) EXPECT_EQ(MacroText(c.number, c.name), c.text) << c.number;
}

TEST(OsdText, FontIsChosenByScaledHeight) {
    struct Case {
        int percent;
        int height;
    };
    const Case cases[] = {
        {100, 25}, {125, 31}, {150, 38}, {200, 50},
        {175, 44}, {300, 75}, {1, 1},  // never 0, which would be the font mapper's default size
    };
    for (const auto& c : cases) EXPECT_EQ(OverlayFontHeight({c.percent}), c.height) << c.percent;
}

}  // namespace
}  // namespace tavrin
