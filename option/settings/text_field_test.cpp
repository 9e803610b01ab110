#include "option/settings/text_field.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(TextField, ReadingStopsAtZeroOrAtTheEndOfTheBuffer) {
    char16_t terminated[4] = {u'a', u'b', 0, u'z'};
    char16_t full[3] = {u'a', u'b', u'c'};
    EXPECT_EQ(TextIn(terminated), u"ab");
    EXPECT_EQ(TextIn(full), u"abc");
}

TEST(TextField, StoringCutsToFitZeroFillsAndNeverSplitsASurrogatePair) {
    struct Case {
        std::u16string text;
        std::u16string stored;
    } cases[] = {
        {u"abc", u"abc"},
        {u"abcd", u"abcd"},
        {u"abcdef", u"abcd"},
        {u"abc\U0001F600", u"abc"},  // the pair would straddle the last unit
        {u"ab\U0001F600x", u"ab\U0001F600"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        char16_t buffer[5];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        SetText(buffer, c.text);
        EXPECT_EQ(TextIn(buffer), c.stored);
        for (std::size_t i = c.stored.size(); i < 5; ++i) EXPECT_EQ(buffer[i], 0) << i;
    }
}

TEST(TextField, TerminatingDropsAHalfPairAtTheEnd) {
    char16_t buffer[4] = {u'a', u'b', 0xD83D, 0xDE00};
    TerminateText(buffer);
    EXPECT_EQ(TextIn(buffer), u"ab");
    char16_t done[3] = {u'a', 0, u'q'};
    TerminateText(done);
    EXPECT_EQ(done[2], u'q');
}

}  // namespace
}  // namespace tavrin
