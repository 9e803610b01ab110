// Built in both presets: natively wchar_t has 32 bits, on Windows 16.
#include "common/wide_text.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

std::wstring Units(std::initializer_list<unsigned> units) {
    std::wstring text;
    for (const unsigned unit : units) text.push_back(static_cast<wchar_t>(unit));
    return text;
}

TEST(WideTextTest, WellFormedTextTakesThePlatformsWideFormAndComesBack) {
    const struct {
        std::u16string_view utf16;
        std::wstring_view wide;
        std::string_view utf8;
    } cases[] = {
        {u"", L"", ""},
        {u"Profile 1", L"Profile 1", "Profile 1"},
        {u"Gr\u00fc\u00dfe \u20ac", L"Gr\u00fc\u00dfe \u20ac",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC"},
        {u"\u65e5\u672c\u8a9e", L"\u65e5\u672c\u8a9e", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        // Outside the BMP: a surrogate pair in UTF-16, one code point in a 32-bit wchar_t.
        {u"\U0001F3AE x \U0010FFFF", L"\U0001F3AE x \U0010FFFF", "\xF0\x9F\x8E\xAE x \xF4\x8F\xBF\xBF"},
        {u"\uFFFF\U00010000", L"\uFFFF\U00010000", "\xEF\xBF\xBF\xF0\x90\x80\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(ToWide(c.utf16), c.wide);
        EXPECT_EQ(FromWide(c.wide), c.utf16);
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8), std::u16string(c.utf16));
    }
}

TEST(WideTextTest, AnUnpairedSurrogateKeepsItsUnitInWideTextAndIsReplacedInUtf8) {
    const struct {
        std::u16string utf16;
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {{0xD83C, u'a'},
         Units({0xD83C, 'a'}),
         "\xEF\xBF\xBD"
         "a"},                                                                    // high, then no low
        {{u'a', 0xDFAE}, Units({'a', 0xDFAE}), "a\xEF\xBF\xBD"},                  // low alone
        {{u'a', 0xD83C}, Units({'a', 0xD83C}), "a\xEF\xBF\xBD"},                  // high at the end
        {{0xDFAE, 0xD83C}, Units({0xDFAE, 0xD83C}), "\xEF\xBF\xBD\xEF\xBF\xBD"},  // reversed pair
        {{0xD83C, 0xD83C, 0xDFAE}, Units({0xD83C, 0x1F3AE}), "\xEF\xBF\xBD\xF0\x9F\x8E\xAE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::wstring wide = c.wide;
        if constexpr (sizeof(wchar_t) == sizeof(char16_t))
            wide = std::wstring(c.utf16.begin(), c.utf16.end());
        EXPECT_EQ(ToWide(c.utf16), wide);
        EXPECT_EQ(FromWide(wide), c.utf16);
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
    }
}

TEST(WideTextTest, AWideValueBeyondUnicodeBecomesTheReplacementCharacter) {
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) GTEST_SKIP() << "a 16-bit wchar_t holds no such value";
    EXPECT_EQ(FromWide(Units({'a', 0x110000, 'b'})), u"a\uFFFDb");
    EXPECT_EQ(FromWide(Units({0xFFFFFFFFu})), u"\uFFFD");
}

TEST(WideTextTest, Utf8ThatIsNotWellFormedDecodesToNothing) {
    const std::string_view cases[] = {
        "\xC3",              // cut sequence
        "ab\xE2\x82",        // cut at the end
        "\xC0\xAF",          // overlong
        "\xE0\x80\xAF",      // overlong, three bytes
        "\xED\xA0\x80",      // encoded surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\x80",              // continuation without a lead
        "\xC3(",             // lead followed by no continuation
        "\xFF",
    };
    for (const std::string_view c : cases) EXPECT_FALSE(FromUtf8(c).has_value()) << c;
}

}  // namespace
}  // namespace tavrin
