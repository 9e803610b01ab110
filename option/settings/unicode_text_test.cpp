#include "option/settings/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

using namespace std::string_literals;

// Units as hexadecimal, so that a failure shows which U+FFFD went where.
std::string Units(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        if (!out.empty()) out += ' ';
        for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
    }
    return out;
}

// The counts of U+FFFD are the platform decoder's, as measured under Wine on files of these bytes.
TEST(UnicodeTextTest, Utf8DecodesAsThePlatformsDecoderWithOneReplacementPerBrokenSequence) {
    const struct {
        const char* what;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"ascii and nul", "a\0b"s, u"a\0b"s},
        {"two, three and four bytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x8E\xAE", u"\u00e9\u65e5\U0001F3AE"},
        {"largest character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"byte that starts nothing",
         "a\xFF"
         "b",
         u"a\uFFFDb"},
        {"lone continuation byte", "\x80", u"\uFFFD"},
        {"cut at the end", "x\xE6\x97", u"x\uFFFD"},
        {"cut at the end, taking what follows", "x\xE6" "a", u"x\uFFFD"},
        {"cut before another character",
         "\xE6\x97"
         "a",
         u"\uFFFDa"},
        {"four bytes cut before a line break", "\xF0\x9F\x8E\r\n", u"\uFFFD\r\n"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"Latin-1 byte", "Caf\xE9", u"Caf\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Units(DecodeUtf8(c.bytes)), Units(c.text)) << c.what;
    }
    // One line of a file: its line break follows, so a cut sequence takes only its own bytes.
    EXPECT_EQ(Units(DecodeUtf8("x\xE6" "a", false)), Units(u"x\uFFFDa"));
    EXPECT_EQ(Units(DecodeUtf8("x\xE6\x97", false)), Units(u"x\uFFFD"));
}

// The text in memory after a write agrees with the text a read of the bytes gives.
TEST(UnicodeTextTest, Utf8WritesPairsWholeAndLoneSurrogatesAsReplacement) {
    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"\u00e9\u65e5\U0001F3AE", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x8E\xAE"},
        {u"a\xD83C"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {u"\xDF2E\xD83C", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD83C", "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out = "kept";
        AppendUtf8(c.text, out);
        EXPECT_EQ(out, "kept" + c.bytes) << Units(c.text);
        std::u16string stored = c.text;
        ReplaceLoneSurrogates(stored);
        EXPECT_EQ(Units(stored), Units(DecodeUtf8(c.bytes)));
    }
}

TEST(UnicodeTextTest, Utf16LeKeepsEveryUnitAndDropsAnOddByte) {
    const std::u16string text = u"A\u00e9\xD83C\U0001F3AE";
    std::string bytes = "x";
    AppendUtf16Le(text, bytes);
    EXPECT_EQ(bytes, "xA\0\xE9\0\x3C\xD8\x3C\xD8\xAE\xDF"s);
    EXPECT_EQ(DecodeUtf16Le(bytes.substr(1)), text);
    EXPECT_EQ(DecodeUtf16Le(bytes.substr(1) + "Z"), text);
    EXPECT_EQ(DecodeUtf16Le("Z"), u"");
}

}  // namespace
}  // namespace tavrin
