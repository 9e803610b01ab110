// Checks lan.rc and its translations as source: a missing or empty string would show as an empty
// caption only at run time, a text too long for the lookup's buffer would be cut silently, and a
// translated format text with other conversions than the English one would read the wrong
// argument.
#include "common/language.h"
#include "common/wide_text.h"
#include "lan/string_numbers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tavrin {
namespace {

struct StringTable {
    std::map<unsigned, std::string> texts;  // UTF-8, quotes unescaped
    std::vector<unsigned> duplicates;
    std::vector<std::string> unreadLines;  // inside STRINGTABLE, neither entry nor comment
};

// Reads the entries `number, "text"` between BEGIN and END of the STRINGTABLE, the one form
// that lan.rc uses. Everything else in the block must be a comment or blank.
StringTable ParseStringTable(std::istream& in) {
    static const std::regex entry(R"re(^\s*(\d+)\s*,\s*"((?:[^"]|"")*)"\s*(//.*)?$)re");
    static const std::regex ignorable(R"(^\s*(//.*)?$)");
    StringTable table;
    enum { Before, Header, Inside, After } state = Before;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (state == Before && line.rfind("STRINGTABLE", 0) == 0) {
            state = Header;
        } else if (state == Header && line == "BEGIN") {
            state = Inside;
        } else if (state == Inside && line == "END") {
            state = After;
        } else if (state == Inside) {
            std::smatch m;
            if (std::regex_match(line, m, entry)) {
                const unsigned number = static_cast<unsigned>(std::stoul(m[1]));
                const std::string text = std::regex_replace(m[2].str(), std::regex("\"\""), "\"");
                if (!table.texts.emplace(number, text).second) table.duplicates.push_back(number);
            } else if (!std::regex_match(line, ignorable)) {
                table.unreadLines.push_back(line);
            }
        }
    }
    return table;
}

// UTF-16 length of a UTF-8 text, or nothing when the bytes are not well-formed UTF-8.
std::optional<std::size_t> Utf16Units(const std::string& utf8) {
    const auto text = FromUtf8(utf8);
    if (!text) return std::nullopt;
    return text->size();
}

std::set<unsigned> RequiredNumbers() {
    std::set<unsigned> numbers;
    for (const auto& range : kLanguageStringRanges) {
        for (unsigned n = range.first; n <= range.last; ++n) numbers.insert(n);
    }
    return numbers;
}

StringTable ReadTable(const char* path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    return ParseStringTable(file);
}

// The conversions of a format text in order ("%s", "%d", "%%"), as printf reads them.
std::vector<std::string> Conversions(const std::string& text) {
    static const std::regex conversion(R"(%[-+ #0]*[0-9*]*(\.[0-9*]+)?(hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcspn%])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// A lone "%" that no conversion reads: printf's behaviour for it is undefined.
std::size_t PercentSigns(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '%')); }
std::size_t PercentSignsInConversions(const std::string& text) {
    std::size_t signs = 0;
    for (const auto& c : Conversions(text)) signs += c == "%%" ? 2 : 1;
    return signs;
}

struct LanguageTable {
    const char* name;
    const char* path;
};
void PrintTo(const LanguageTable& table, std::ostream* out) { *out << table.name; }

const LanguageTable kEnglish{"English", TAVRIN_LAN_RC};
const LanguageTable kTranslations[] = {{"German", TAVRIN_LAN_DE_RC}};

TEST(StringTableParser, ReadsEntriesAndReportsWhatItCannotRead) {
    std::istringstream rc(
        "// header\n"
        "STRINGTABLE\r\n"
        "BEGIN\n"
        "    // a comment\n"
        "    17, \"OK\"\n"
        "    133,\"Say \"\"yes\"\"\" // trailing\n"
        "    17, \"again\"\n"
        "    18 \"no comma\"\n"
        "END\n"
        "    19, \"after the block\"\n");
    const StringTable table = ParseStringTable(rc);
    EXPECT_THAT(table.texts,
                ::testing::ElementsAre(::testing::Pair(17u, "OK"), ::testing::Pair(133u, "Say \"yes\"")));
    EXPECT_THAT(table.duplicates, ::testing::ElementsAre(17u));
    EXPECT_THAT(table.unreadLines, ::testing::ElementsAre("    18 \"no comma\""));
}

TEST(StringTableParser, CountsUtf16UnitsAndRejectsMalformedUtf8) {
    struct Case {
        std::string utf8;
        std::optional<std::size_t> units;
    };
    const Case cases[] = {
        {"Profile", 7},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         7},                             // two-byte and three-byte sequences
        {"\xF0\x9D\x84\x9E", 2},         // outside the BMP: a surrogate pair
        {"\xC3", std::nullopt},          // cut sequence
        {"\xC0\xAF", std::nullopt},      // overlong
        {"\xED\xA0\x80", std::nullopt},  // encoded surrogate
        {"\xFF", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16Units(c.utf8), c.units) << c.utf8;
}

TEST(StringTableConversions, AreReadAsPrintfReadsThem) {
    using ::testing::ElementsAre;
    EXPECT_THAT(Conversions("%s #%d"), ElementsAre("%s", "%d"));
    EXPECT_THAT(Conversions("%d / %d"), ElementsAre("%d", "%d"));
    EXPECT_THAT(Conversions("100%% of %-8.2ls, %lu"), ElementsAre("%%", "%-8.2ls", "%lu"));
    EXPECT_THAT(Conversions("no conversion"), ::testing::IsEmpty());
    EXPECT_EQ(PercentSigns("50 % more"), 1u);
    EXPECT_EQ(PercentSignsInConversions("50 % more"), 0u);
}

class LanStringTable : public ::testing::TestWithParam<LanguageTable> {};

TEST_P(LanStringTable, HoldsExactlyTheNumbersOptionShows) {
    const StringTable table = ReadTable(GetParam().path);
    EXPECT_THAT(table.unreadLines, ::testing::IsEmpty());
    EXPECT_THAT(table.duplicates, ::testing::IsEmpty());
    std::set<unsigned> present;
    for (const auto& [number, text] : table.texts) present.insert(number);
    EXPECT_EQ(present, RequiredNumbers());
    EXPECT_TRUE(table.texts.contains(kButton5SubmenuString));
}

TEST_P(LanStringTable, EveryTextIsNonEmptyUtf8ThatFitsTheLookupBuffer) {
    for (const auto& [number, text] : ReadTable(GetParam().path).texts) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(text.empty());
        const auto units = Utf16Units(text);
        ASSERT_TRUE(units.has_value()) << "not UTF-8";
        EXPECT_LE(*units, kLanguageTextUnits - 1);
        // The resource compiler reads a backslash as an escape; the tables hold none, so the
        // text here is the text in the library.
        EXPECT_EQ(text.find('\\'), std::string::npos);
        EXPECT_EQ(text.find('\t'), std::string::npos);
        EXPECT_EQ(PercentSigns(text), PercentSignsInConversions(text)) << "a % that is no conversion: " << text;
    }
}

TEST_P(LanStringTable, DefaultProfileNameFitsTheNameField) {
    // "%s #%d" with 1..5 must stay within the profile dialog's 20-character name field, or the
    // default names could not be edited back to themselves.
    const auto units = Utf16Units(ReadTable(GetParam().path).texts[1040]);
    ASSERT_TRUE(units.has_value());
    EXPECT_LE(*units + std::string(" #5").size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(, LanStringTable, ::testing::Values(kEnglish, kTranslations[0]),
                         [](const ::testing::TestParamInfo<LanguageTable>& each) { return std::string(each.param.name); });

// Option formats the texts that hold conversions with its own arguments, the same for every
// language: a translation must read them in the English order and kinds, and add none.
class TranslatedStringTable : public ::testing::TestWithParam<LanguageTable> {};

TEST_P(TranslatedStringTable, HoldsTheEnglishNumbersAndKeepsEveryFormatTextsConversions) {
    const StringTable english = ReadTable(kEnglish.path);
    const StringTable translated = ReadTable(GetParam().path);
    std::set<unsigned> englishNumbers;
    std::set<unsigned> translatedNumbers;
    for (const auto& entry : english.texts) englishNumbers.insert(entry.first);
    for (const auto& entry : translated.texts) translatedNumbers.insert(entry.first);
    EXPECT_EQ(translatedNumbers, englishNumbers);

    std::size_t formatTexts = 0;
    for (const auto& [number, text] : english.texts) {
        const auto found = translated.texts.find(number);
        if (found == translated.texts.end()) continue;
        const auto conversions = Conversions(text);
        if (!conversions.empty()) ++formatTexts;
        EXPECT_EQ(Conversions(found->second), conversions) << "string " << number << ": " << found->second;
    }
    // The English table's format texts (1080, 1091, 1150..1152): the check above saw them.
    EXPECT_GE(formatTexts, 5u);
}

INSTANTIATE_TEST_SUITE_P(, TranslatedStringTable, ::testing::ValuesIn(kTranslations),
                         [](const ::testing::TestParamInfo<LanguageTable>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace tavrin
