#include "common/win32/language_library.h"

#include "common/wide_text.h"
#include "lan/string_numbers.h"
#include "testing/scratch_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tavrin {
namespace {

// The folder of this test program, where the build puts lan.dll as the user has it.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring FixtureFolder() { return ProgramFolder() + L"lan_fixture\\"; }

// The digits 0123456789 repeated to `units` characters, as the fixture's long strings are made.
std::u16string Digits(std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) text.push_back(static_cast<char16_t>(u'0' + i % 10));
    return text;
}

bool FixtureCodeRan() { return GetEnvironmentVariableW(L"TAVRIN_LAN_FIXTURE_RAN", nullptr, 0) != 0; }

TEST(LanguageLibrary, ShippedLibraryHoldsEveryTextOptionShows) {
    const LanguageLibrary language(ProgramFolder());
    ASSERT_TRUE(language.Loaded()) << "lan.dll beside the test program";
    for (const auto& range : kLanguageStringRanges) {
        for (unsigned number = range.first; number <= range.last; ++number) {
            const std::u16string text = language.Text(number);
            EXPECT_FALSE(text.empty()) << "string " << number;
            EXPECT_EQ(text.find(u'\0'), std::u16string::npos) << "string " << number;
        }
    }
    EXPECT_TRUE(language.Text(15).empty()) << "a number the library does not hold";
}

TEST(LanguageLibrary, DefaultProfileNameFormatsAsProfileNumber) {
    const LanguageLibrary language(ProgramFolder());
    const std::u16string word = language.Text(1040);
    wchar_t name[250];
    std::swprintf(name, 250, L"%ls #%d", ToWide(word).c_str(), 3);
    EXPECT_EQ(FromWide(name), u"Profile #3");
}

TEST(LanguageLibrary, TextsArriveWholeOrCutToTheBuffer) {
    const LanguageLibrary language(FixtureFolder());
    ASSERT_TRUE(language.Loaded());
    struct Case {
        unsigned number;
        std::u16string expected;
    };
    const Case cases[] = {
        {1, u"Grüße, ½ € — 日本語"},  // UTF-8 in the table source, UTF-16 in the library
        {2, Digits(259)},             // exactly fills the buffer with its terminating zero
        {3, Digits(259)},             // one unit too long
        {4, Digits(259)},
        {5, u""},  // not in the library
        {0, u""},
        {0x10000 + 1, u""},  // would alias string 1 in a 16-bit identifier
    };
    for (const Case& c : cases) {
        EXPECT_EQ(language.Text(c.number), c.expected) << "string " << c.number;
    }
}

// A caller that shows a longer text asks for a larger buffer; the common lookup still cuts.
TEST(LanguageLibrary, ACallerMayAskForALargerBuffer) {
    const LanguageLibrary language(FixtureFolder());
    ASSERT_TRUE(language.Loaded());
    struct Case {
        unsigned number;
        std::size_t units;
        std::u16string expected;
    };
    const Case cases[] = {
        {4, 1000, Digits(300)},   // 300 units: whole
        {6, 1000, Digits(999)},   // 1,100 units: cut to the buffer
        {6, 1101, Digits(1100)},  // exactly fills the buffer
        {6, kLanguageTextUnits, Digits(259)},
        {1, 5, u"Grüß"},
        {1, 1, u""},  // room for the terminating zero only
        {1, 0, u""},
        {5, 1000, u""},  // not in the library
        {0x10000 + 6, 1000, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(language.TextInBuffer(c.number, c.units), c.expected)
            << "string " << c.number << ", " << c.units;
    }
    EXPECT_EQ(language.Text(6), Digits(259));
    EXPECT_TRUE(NoLanguage().TextInBuffer(6, 1000).empty());
}

TEST(LanguageLibrary, LoadsTheLibraryWithoutRunningItsCode) {
    ASSERT_FALSE(FixtureCodeRan());
    {
        const LanguageLibrary language(FixtureFolder());
        ASSERT_TRUE(language.Loaded());
        EXPECT_FALSE(language.Text(1).empty());
        EXPECT_FALSE(FixtureCodeRan());
    }
    // The fixture's code does run when it is loaded as a program library, so the check above
    // would have seen it.
    const std::wstring path = FixtureFolder() + L"lan.dll";
    HMODULE asCode = LoadLibraryW(path.c_str());
    ASSERT_NE(asCode, nullptr) << "LoadLibraryW error " << GetLastError();
    EXPECT_TRUE(FixtureCodeRan());
    FreeLibrary(asCode);
}

TEST(LanguageLibrary, UnusableLibraryLeavesEveryTextEmpty) {
    struct Case {
        const char* what;
        bool createFolder;
        const char* lanDll;  // nullptr: no file
    };
    const Case cases[] = {
        {"folder missing", false, nullptr},
        {"no lan.dll in the folder", true, nullptr},
        {"empty lan.dll", true, ""},
        {"lan.dll that is not a library", true, "MZ this is not a program image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring folder = ProgramFolder() + L"no-such-folder\\";
        std::optional<testing::ScratchFolder> temporary;
        if (c.createFolder) {
            temporary.emplace();
            if (c.lanDll != nullptr) std::ofstream(*temporary / "lan.dll", std::ios::binary) << c.lanDll;
            folder = temporary->Prefix();
        }
        const LanguageLibrary language(folder);
        EXPECT_FALSE(language.Loaded());
        EXPECT_TRUE(language.Text(17).empty());
        EXPECT_TRUE(language.Text(1040).empty());
    }
}

}  // namespace
}  // namespace tavrin
