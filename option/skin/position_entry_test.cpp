#include "option/skin/position_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

struct PositionCase {
    const char16_t* text;
    const char16_t* name;
    SkinRect rect;
    const char16_t* tip;
};

class PositionEntryCases : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionEntryCases, ParsesNameRectangleAndTip) {
    const PositionCase& c = GetParam();
    const PositionEntry entry = ParsePositionEntry(c.text);
    EXPECT_EQ(entry.name, std::u16string(c.name));
    EXPECT_EQ(entry.rect, c.rect);
    EXPECT_EQ(entry.tip, std::u16string(c.tip));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PositionEntryCases,
    ::testing::Values(
        // Trailing comma: empty tip.
        PositionCase{u"BUTTON_EXIT,277,4,22,22,", u"BUTTON_EXIT", {277, 4, 299, 26}, u""},
        PositionCase{u"Button1,25,192,185,40,", u"Button1", {25, 192, 210, 232}, u""},
        // Tip trimmed at both ends, inner blanks kept.
        PositionCase{u"Close,1,2,3,4,  Close the window \t ", u"Close", {1, 2, 4, 6}, u"Close the window"},
        // No trailing comma: the last number doubles as the tip.
        PositionCase{u"B,10,20,30,40", u"B", {10, 20, 40, 60}, u"40"},
        // No comma at all: numbers from the start, the whole trimmed value as tip.
        PositionCase{u" 17 ", u"", {17, 0, 17, 0}, u"17"}, PositionCase{u"", u"", {0, 0, 0, 0}, u""},
        // Blanks before a number are skipped; a number ends at its first non-digit.
        PositionCase{u"N, 5, 6,7x,8,t", u"N", {5, 6, 12, 6}, u"t"},
        // The scan stops at the first part that does not match; the rest stays 0.
        PositionCase{u"N,5,abc,7,8,t", u"N", {5, 0, 5, 0}, u"t"},
        PositionCase{u"N,5 ,6,7,8,", u"N", {5, 0, 5, 0}, u""},
        PositionCase{u"N,-5,+6,7,8,", u"N", {-5, 6, 2, 14}, u""},
        // Name without numbers.
        PositionCase{u"OnlyName,", u"OnlyName", {0, 0, 0, 0}, u""}),
    [](const ::testing::TestParamInfo<PositionCase>& row) { return "Row" + std::to_string(row.index); });

TEST(PositionEntryTest, CutsLongNameAndTip) {
    const std::u16string name(50, u'n');
    const std::u16string tip(450, u't');
    const PositionEntry entry = ParsePositionEntry(name + u",1,2,3,4," + tip);
    EXPECT_EQ(entry.name, std::u16string(kPositionNameUnits, u'n'));
    EXPECT_EQ(entry.tip, std::u16string(kPositionTipUnits, u't'));
    EXPECT_EQ(entry.rect, (SkinRect{1, 2, 4, 6}));
}

TEST(PositionEntryTest, HugeNumbersSaturateInsteadOfOverflowing) {
    const PositionEntry entry = ParsePositionEntry(u"N,2147483647,0,99999999999,1,");
    EXPECT_EQ(entry.rect.left, 2147483647);
    EXPECT_EQ(entry.rect.right, 2147483647);
}

}  // namespace
}  // namespace tavrin
