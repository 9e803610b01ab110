#include "option/skin/edit_filter.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(EditFilterTest, FiltersKeepOnlyTheirCharactersInOrder) {
    struct Case {
        const char* what;
        std::u16string_view text;
        EditFilters filters;
        std::optional<std::u16string> result;
    };
    const Case cases[] = {
        {"decimal drops a letter", u"1a2", {true, false}, u"12"},
        {"decimal keeps a comma", u"1,5", {true, false}, std::nullopt},
        {"decimal keeps a point", u"0.25", {true, false}, std::nullopt},
        {"decimal drops an upper-case A", u"1A", {true, false}, u"1"},
        {"hex drops lower-case letters", u"ff", {false, true}, u""},
        {"hex keeps upper-case letters", u"FF", {false, true}, std::nullopt},
        {"hex drops a comma", u"A,0", {false, true}, u"A0"},
        {"both: hex removes what decimal kept", u"1.F,x", {true, true}, u"1"},
        {"no filter passes anything", u"x y", {false, false}, std::nullopt},
        {"beyond ASCII is dropped", u"1\u00B22", {true, false}, u"12"},
    };
    for (const Case& c : cases) EXPECT_EQ(FilterEditText(c.text, c.filters), c.result) << c.what;
}

TEST(EditFilterTest, OneLineSitsCentredVertically) {
    // 17 pixels high, text 14 with no leading: down by 1, and 2 to the right.
    EXPECT_EQ(CentredFormattingRect(SkinRect{0, 0, 57, 17}, 0, 14, DisplayScale{}), (SkinRect{2, 1, 59, 18}));
    EXPECT_EQ(CentredFormattingRect(SkinRect{0, 0, 100, 30}, 2, 16, DisplayScale{}),
              (SkinRect{2, 6, 102, 36}));
    // A field lower than its text moves up rather than down.
    EXPECT_EQ(CentredFormattingRect(SkinRect{0, 0, 50, 10}, 0, 16, DisplayScale{}), (SkinRect{2, -3, 52, 7}));
    // At 150 % the field and its font come scaled; the step to the right does too.
    EXPECT_EQ(CentredFormattingRect(SkinRect{0, 0, 86, 26}, 0, 21, DisplayScale{150}),
              (SkinRect{3, 2, 89, 28}));
}

}  // namespace
}  // namespace tavrin
