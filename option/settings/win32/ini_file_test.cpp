// IniFile against the platform's own profile functions, on the same files.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/settings/ini_file.h"
#include "option/settings/profile_files.h"
#include "option/settings/text_field.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/settings_files_test_support.h"
#include "testing/win32/platform_profile.h"

namespace tavrin {
namespace {

using namespace std::string_literals;
using testing::FillProfile;
using testing::ReadAll;
using testing::ScratchFolder;
using testing::WriteAll;

const AnsiCodePageCodec kCodec;
const Win32FileStore kStore;
const IniPorts kPorts{kCodec, kStore};

// "stem" + n + extension; built by appending, which GCC 12's -Wrestrict does not misread.
std::string FileName(const char* stem, int n, const char* extension) {
    std::string name(stem);
    name.append(std::to_string(n)).append(extension);
    return name;
}

std::u16string PlatformString(const std::filesystem::path& file, const std::u16string& section,
                              const std::u16string& key, const std::u16string& defaultText) {
    std::vector<wchar_t> buffer(70000);
    const DWORD n =
        GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), ToWide(defaultText).c_str(),
                                 buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    return FromWide(std::wstring_view(buffer.data(), n));
}

std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::string Utf16BeFile(std::u16string_view text) {
    std::string bytes = "\xFE\xFF";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return bytes;
}

// Rows where Wine and Windows agree, rows of this reader's own choices that Wine shares, and one
// minimal file of each kind where this reader once parted from the platform's.
struct Content {
    std::string bytes;
    std::vector<std::pair<std::u16string, std::u16string>> lookups;  // section, key
};

std::vector<Content> DifferentialFiles() {
    const std::string sample =
        "[section1]\r\nname1=val1\r\nname2=\"val2\"\r\nname3\r\nname4=a\r\n[section2]\r\n";
    const std::vector<std::pair<std::u16string, std::u16string>> sampleKeys = {
        {u"section1", u"NaMe1"}, {u"section1", u"name2"}, {u"section1", u"name3"}, {u"section1", u"name4"},
        {u"", u"name1"},         {u"section2", u"name4"}, {u"section3", u"name1"},
    };
    auto crOnly = sample, lfOnly = sample;
    for (char& c : crOnly)
        if (c == '\n') c = '\r';
    std::string lf;
    for (char c : lfOnly)
        if (c != '\r') lf.push_back(c);
    return {
        {sample, sampleKeys},
        {crOnly, sampleKeys},
        {lf, sampleKeys},
        {"[ s ]\r\n \t k \t= \t v \t\r\n", {{u" s ", u" k "}, {u"s", u"k"}}},
        // A comment line is no key of the section's list, but a read by its name finds it.
        {"[s]\r\nk=a ; b\r\n;c=1\r\n ;d=2\r\nk2='x'\r\nk3='x\"\r\nk4=\"\"\r\nk5=\"\r\nk6=\r\n",
         {{u"s", u"k"},
          {u"s", u"c"},
          {u"s", u";c"},
          {u"s", u" ;c "},
          {u"s", u";d"},
          {u"s", u";"},
          {u"s", u"k2"},
          {u"s", u"k3"},
          {u"s", u"k4"},
          {u"s", u"k5"},
          {u"s", u"k6"}}},
        {"[s]\r\nk=1\r\nk=2\r\n[A]\r\nx=1\r\n[a]\r\nx=2\r\ny=3\r\n",
         {{u"s", u"k"}, {u"a", u"x"}, {u"A", u"y"}}},
        {"[s]\r\nLtFlag =1\r\nstandardkey=00\r\n", {{u"s", u"LtFlag"}, {u"s", u"standardKey"}}},
        {"[s] junk\r\nk=v\r\n[t\r\nj=w\r\n", {{u"s", u"k"}, {u"s", u"j"}, {u"t", u"j"}}},
        {"[s]\r\nk=caf\xE9 \x80\r\n", {{u"s", u"k"}}},
        {Utf16File(u"[s]\r\nk=\u65e5\u672c\u8a9e\r\nq=\" \U0001F3AE \"\r\n"), {{u"s", u"k"}, {u"s", u"q"}}},
        {"[s]\r\nn1=-1\r\nn2=+1\r\nn3=42A94967297\r\nn4=B4294967297\r\nn5=\r\nn6= 12 \r\n"
         "n7=\"12\"\r\nn8=2147483647\r\nn9=-2147483648\r\nn10=4294967297\r\n",
         {{u"s", u"n1"},
          {u"s", u"n2"},
          {u"s", u"n3"},
          {u"s", u"n4"},
          {u"s", u"n5"},
          {u"s", u"n6"},
          {u"s", u"n7"},
          {u"s", u"n8"},
          {u"s", u"n9"},
          {u"s", u"n10"},
          {u"s", u"missing"}}},
        {"[s]\r\nb1=616261637573006F\r\nb2=636163747573006F\r\nb3=6361637475730083\r\n"
         "b4=6361637475730Q83\r\nb5=616261637573006\r\nb6=616261637573006f\r\n",
         {{u"s", u"b1"}, {u"s", u"b2"}, {u"s", u"b3"}, {u"s", u"b4"}, {u"s", u"b5"}, {u"s", u"b6"}}},
        // UTF-16 big-endian.
        {Utf16BeFile(u"[s]\r\nk=\u65e5\u672c\r\nn=12\r\nb=616261637573006F\r\n"),
         {{u"s", u"k"}, {u"s", u"n"}, {u"s", u"b"}}},
        // Blanks beyond ASCII are no blanks: a name "Race" and a no-break space stays so.
        {"[s]\r\nProFileName=Race\xA0\r\n\xA0k=1\r\n\x1Aj\x0B=\x1A 2\r\n",
         {{u"s", u"ProFileName"}, {u"s", u"k"}, {u"s", u"\u00a0k"}, {u"s", u"j"}}},
        {"\xEF\xBB\xBF[s]\r\nk=\xE3\x80\x80v\xE3\x80\x80\r\n\xE3\x80\x80j=1\r\n\xE2\x80\x82m=2\r\n",
         {{u"s", u"k"}, {u"s", u"j"}, {u"s", u"\u3000j"}, {u"s", u"m"}}},
        // Only ASCII letters are compared without regard to case.
        {"[s]\r\n\xE9t=1\r\n[\xC9]\r\nk=2\r\n",
         {{u"s", u"\u00e9T"}, {u"s", u"\u00c9t"}, {u"\u00c9", u"K"}, {u"\u00e9", u"k"}}},
        // A NUL ends a value, a name or a section name; a file zero-filled after a crash.
        {"[s]\r\nk=a\0b\r\nc=a \0b\r\nq='a'\0x\r\nk2\0x=v\r\nk3 \0x=v\r\nCurrentProfile=\0\0\0\0\r\n"
         "n=7\0\0\r\nb=616261637573006F\0junk\r\n\0\r\nj=2\r\n[t\0x]\r\nk=1\r\n"s,
         {{u"s", u"k"},
          {u"s", u"c"},
          {u"s", u"q"},
          {u"s", u"k2"},
          {u"s", u"k3"},
          {u"s", u"CurrentProfile"},
          {u"s", u"n"},
          {u"s", u"b"},
          {u"s", u"j"},
          {u"s", u""},
          {u"t", u"k"}}},
        // Broken UTF-8: one U+FFFD per broken sequence; cut by the end of the file it takes the
        // rest with it.
        {"\xEF\xBB\xBF[s]\r\nk=a\xE4\xB8"
         "b\r\nj=\xFF\xFE\r\nm=\xC0\x80\r\nn=\xED\xA0\x80\r\no=\xF0\x9F\x8E\r\np=\xF4\x90\x80\x80\r\n"
         "q=\xE0\x80\xAF\r\nlast=\xE4"
         "A",
         {{u"s", u"k"}, {u"s", u"j"}, {u"s", u"m"}, {u"s", u"n"}, {u"s", u"o"}, {u"s", u"p"}, {u"s", u"q"},
          {u"s", u"last"}}},
        // The integer reader sees at most 29 units.
        {"[s]\r\na=000000000000000000000000000042\r\nb=\"000000000000000000000000042\"\r\n",
         {{u"s", u"a"}, {u"s", u"b"}}},
        // A header without a name opens no section that a read of "" finds: that is the text
        // before the first header. A NUL after the last line is no key.
        {"top=1\r\n[]\r\nk=1\r\n[ ]\r\nj=2\r\n[s]\r\nname3\r\nname4=val4\r\n\0"s,
         {{u"", u"top"}, {u"", u"k"}, {u" ", u"j"}, {u"", u"j"}, {u"s", u"name3"}, {u"s", u"name4"}, {u"s", u""}}},
    };
}

TEST(IniFileDifferentialTest, OurReaderAndThePlatformsAgreeOnEveryKey) {
    ScratchFolder folder;
    int n = 0;
    for (const Content& content : DifferentialFiles()) {
        const auto path = folder / FileName("case", n++, ".ini");
        WriteAll(path, content.bytes);
        const IniFile file(path, kPorts);
        for (const auto& [section, key] : content.lookups) {
            const std::wstring wideSection = ToWide(section), wideKey = ToWide(key);
            const std::string where =
                ToUtf8(section) + "/" + ToUtf8(key) + " in case " + std::to_string(n - 1);
            EXPECT_EQ(ToUtf8(file.ReadString(section, key, u"default  ")),
                      ToUtf8(PlatformString(path, section, key, u"default  ")))
                << where;
            EXPECT_EQ(file.ReadInt(section, key, 77),
                      static_cast<std::int32_t>(
                          GetPrivateProfileIntW(wideSection.c_str(), wideKey.c_str(), 77, path.c_str())))
                << where;
            const std::size_t stored = PlatformString(path, section, key, u"").size();
            for (const std::size_t size : {6u, 7u, 8u}) {
                // Windows refuses a block value longer than the block; Wine cuts it to fit and
                // takes it (the platform table): this reader follows Windows.
                if (stored > 2 * size + 2) continue;
                char ours[8] = {}, theirs[8] = {};
                const bool oursRead = file.ReadStruct(section, key, ours, size);
                const bool theirsRead = GetPrivateProfileStructW(wideSection.c_str(), wideKey.c_str(), theirs,
                                                                 static_cast<UINT>(size), path.c_str());
                EXPECT_EQ(oursRead, theirsRead != FALSE) << where << " size " << size;
                if (oursRead && theirsRead) {
                    EXPECT_EQ(std::memcmp(ours, theirs, size), 0) << where;
                }
            }
        }
    }
    // A missing file, and defaults as the platform's reader gives them.
    const IniFile missing(folder / "missing.ini", kPorts);
    for (const char16_t* defaultText : {u"d", u"   ", u"\"d\" ", u"'d'", u"\"", u"a\"b\"", u""}) {
        EXPECT_EQ(ToUtf8(missing.ReadString(u"s", u"k", defaultText)),
                  ToUtf8(PlatformString(missing.Path(), u"s", u"k", defaultText)))
            << ToUtf8(defaultText);
    }
}

// The platform's list of a section: "name=value" entries, or names alone from a null key.
std::vector<std::u16string> PlatformList(const std::filesystem::path& file, const wchar_t* section, bool values) {
    std::vector<wchar_t> buffer(70000);
    const DWORD n = values ? GetPrivateProfileSectionW(section, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                       file.c_str())
                           : GetPrivateProfileStringW(section, nullptr, L"", buffer.data(),
                                                      static_cast<DWORD>(buffer.size()), file.c_str());
    std::vector<std::u16string> entries;
    for (DWORD i = 0; i < n; i += static_cast<DWORD>(entries.back().size()) + 1) {
        entries.push_back(FromWide(buffer.data() + i));
    }
    return entries;
}

std::vector<std::u16string> OurList(const IniDocument& document, std::u16string_view section, bool values) {
    std::vector<std::u16string> entries;
    for (const IniDocument::KeyView& key : document.Keys(section)) {
        if (values) {
            std::u16string& entry = entries.emplace_back(key.name);
            if (key.hasValue) entry.append(u"=").append(key.value);
        } else if (key.hasValue) {
            entries.emplace_back(key.name);
        }
    }
    return entries;
}

// Where this reader keeps a reading of its own, on purpose: each row shows both readings.
TEST(IniFileDifferentialTest, TheChoicesKeptWhereThePlatformReadsOtherwise) {
    ScratchFolder folder;
    const auto path = folder / "kept.ini";
    WriteAll(path, "[s]\r\nhex=0x1F\r\noct=0o17\r\nbin=0b101\r\nblock=G06162637573000E\r\nk=1\r\nK=2\r\nlong=" +
                       std::string(5000, 'x') + "\r\n");
    const IniFile file(path, kPorts);

    // Decimal integers only: no writer of these files gives another base.
    const struct {
        const char16_t* key;
        UINT platform;
    } integers[] = {{u"hex", 31}, {u"oct", 15}, {u"bin", 5}};
    for (const auto& c : integers) {
        EXPECT_EQ(file.ReadInt(u"s", c.key, 77), 0) << ToUtf8(c.key);
        EXPECT_EQ(GetPrivateProfileIntW(L"s", ToWide(c.key).c_str(), 77, path.c_str()), c.platform) << ToUtf8(c.key);
    }
    // Texts are cut at 4,096 units, as the format has it; the platform gives what its buffer holds.
    EXPECT_EQ(file.ReadString(u"s", u"long", u"").size(), kIniTextUnits);
    EXPECT_EQ(PlatformString(path, u"s", u"long", u"").size(), 5000u);
    // Block digits are 0-9 and A-F: the platform takes G..Z as 16..35, and here the sum matches.
    unsigned char ours[7] = {}, theirs[7] = {};
    EXPECT_FALSE(file.ReadStruct(u"s", u"block", ours, sizeof ours));
    EXPECT_TRUE(GetPrivateProfileStructW(L"s", L"block", theirs, sizeof theirs, path.c_str()));
    // A section's list holds each name once, and finds the section by its trimmed name; the
    // platform lists every line, and only under the name as written.
    const std::optional<IniDocument> document = file.Load();
    ASSERT_TRUE(document.has_value());
    const std::vector<std::u16string> ourList = OurList(*document, u" s ", false);
    EXPECT_EQ(ourList.size(), 6u);
    EXPECT_EQ(std::count(ourList.begin(), ourList.end(), u"k"), 1);
    const std::vector<std::u16string> platformList = PlatformList(path, L"s", false);
    EXPECT_EQ(platformList.size(), 7u);
    EXPECT_EQ(std::count(platformList.begin(), platformList.end(), u"K"), 1);
    EXPECT_TRUE(PlatformList(path, L" s ", false).empty());
}

// The four cases of the platform's conformance tests where this reader once read otherwise;
// none of them is met in a real file.
TEST(IniFileDifferentialTest, TheConformanceCasesOutsideRealFilesArePinned) {
    ScratchFolder folder;
    // A NUL byte after the last line is no key, in either list: followed.
    const auto trailingNul = folder / "nul-after-last-line.ini";
    WriteAll(trailingNul, "[s]\r\nname1=val1\r\nname2=\r\nname3\r\nname4=val4\r\n\0"s);
    const std::optional<IniDocument> document = IniFile(trailingNul, kPorts).Load();
    ASSERT_TRUE(document.has_value());
    for (const bool values : {false, true}) {
        EXPECT_EQ(OurList(*document, u"s", values), PlatformList(trailingNul, L"s", values)) << values;
    }
    EXPECT_EQ(OurList(*document, u"s", false), (std::vector<std::u16string>{u"name1", u"name2", u"name4"}));

    // The section "[]" is not the text before the first header, which a read of "" finds, and
    // a write to "" goes there: followed.
    const auto emptyHeader = folder / "empty-header.ini";
    WriteAll(emptyHeader, "top=1\r\n[]\r\nk=1\r\n");
    const IniFile emptyFile(emptyHeader, kPorts);
    EXPECT_EQ(emptyFile.ReadString(u"", u"k", u"d"), PlatformString(emptyHeader, u"", u"k", u"d"));
    ASSERT_TRUE(emptyFile.WriteString(u"", u"added", u"2"));
    EXPECT_EQ(ReadAll(emptyHeader), "top=1\r\nadded=2\r\n[]\r\nk=1\r\n");
    EXPECT_EQ(PlatformString(emptyHeader, u"", u"added", u"d"), u"2");
    EXPECT_EQ(PlatformString(emptyHeader, u"", u"k", u"d"), u"d");

    // A bare file name, for reading and for writing: IniFile takes it in the current folder,
    // as every other file function does; the platform's functions look in the Windows folder.
    // Kept: the programs give every file with its folder.
    wchar_t before[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, before), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    WriteAll(folder / "bare.ini", "[s]\r\nk=here\r\n");
    const IniFile bare(L"bare.ini", kPorts);
    const std::u16string ourRead = bare.ReadString(u"s", u"k", u"d");
    const std::u16string platformRead = PlatformString(L"bare.ini", u"s", u"k", u"d");
    const bool written = IniFile(L"bare-written.ini", kPorts).WriteInt(u"s", u"k", 1);
    SetCurrentDirectoryW(before);
    EXPECT_EQ(ourRead, u"here");
    EXPECT_EQ(platformRead, u"d");
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadAll(folder / "bare-written.ini"), "[s]\r\nk=1\r\n");
}

TEST(IniFileDifferentialTest, WhatWeWriteReadsBackAsWrittenThroughBothReaders) {
    ScratchFolder folder;
    const std::u16string texts[] = {
        u"plain",
        u" leading blank",
        u"trailing blank ",
        u"\"quoted\"",
        u"'single'",
        u"\"",
        u"caf\u00e9 \u20ac",
        u"\u65e5\u672c\u8a9e \u30d7\u30ed\u30d5\u30a1\u30a4\u30eb",
        u"\u041f\u0440\u043e\u0444\u0438\u043b\u044c \U0001F3AE",
        u"",
        std::u16string(4000, u'x'),
    };
    int n = 0;
    for (const std::u16string& text : texts) {
        // Into a new file and into an ANSI file with comments and other keys.
        for (const bool existing : {false, true}) {
            const auto path = folder / FileName("w", n++, ".ini");
            if (existing) WriteAll(path, "; comment\r\n[s]\r\nother=1\r\n\r\n[t]\r\nx=2\r\n");
            const IniFile file(path, kPorts);
            ASSERT_TRUE(file.WriteString(u"s", u"k", text));
            EXPECT_EQ(ToUtf8(file.ReadString(u"s", u"k", u"d")), ToUtf8(text));
            EXPECT_EQ(ToUtf8(PlatformString(path, u"s", u"k", u"d")), ToUtf8(text))
                << ToUtf8(text.substr(0, 40));
            if (existing) {
                EXPECT_EQ(PlatformString(path, u"s", u"other", u""), u"1");
                EXPECT_EQ(PlatformString(path, u"t", u"x", u""), u"2");
            }
        }
    }
}

// A config.ini that an editor saved as UTF-16 big-endian: both readers see its values, and after
// our writes the platform's reader sees ours, in a file that is still big-endian throughout.
TEST(IniFileDifferentialTest, ABigEndianFileReadsAndTakesWritesAsThePlatformReadsIt) {
    ScratchFolder folder;
    const auto path = folder / "config.ini";
    WriteAll(path, Utf16BeFile(u"; saved by an editor\r\n[Setting]\r\nCurrentProfile=3\r\n"
                               u"[Profile1]\r\nFileName=\u65e5\u672c\r\n"));
    const IniFile file(path, kPorts);
    EXPECT_EQ(file.ReadInt(u"Setting", u"CurrentProfile", -1), 3);
    EXPECT_EQ(GetPrivateProfileIntW(L"Setting", L"CurrentProfile", -1, path.c_str()), 3u);
    EXPECT_EQ(ToUtf8(file.ReadString(u"Profile1", u"FileName", u"")), ToUtf8(u"\u65e5\u672c"));

    ASSERT_TRUE(file.WriteInt(u"Setting", u"CurrentProfile", 1));
    ASSERT_TRUE(file.WriteString(u"Profile2", u"FileName", u"Race \u00e9"));
    EXPECT_EQ(ReadAll(path), Utf16BeFile(u"; saved by an editor\r\n[Setting]\r\nCurrentProfile=1\r\n"
                                         u"[Profile1]\r\nFileName=\u65e5\u672c\r\n"
                                         u"[Profile2]\r\nFileName=Race \u00e9\r\n"));
    EXPECT_EQ(GetPrivateProfileIntW(L"Setting", L"CurrentProfile", -1, path.c_str()), 1u);
    EXPECT_EQ(ToUtf8(PlatformString(path, u"Profile2", u"FileName", u"")), ToUtf8(u"Race \u00e9"));
    EXPECT_EQ(ToUtf8(PlatformString(path, u"Profile1", u"FileName", u"")), ToUtf8(u"\u65e5\u672c"));
}

TEST(IniFileDifferentialTest, TheEightBitReadersStillReadAFileTurnedUnicode) {
    ScratchFolder folder;
    const auto path = folder / "config.ini";
    const IniFile file(path, kPorts);
    unsigned char block[340];
    for (std::size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<unsigned char>(i * 3);
    ASSERT_TRUE(file.WriteStruct(u"OSDSetting", u"config", block, sizeof block));
    ASSERT_TRUE(file.WriteString(u"OSDData", u"Message", u"Hello"));
    ASSERT_TRUE(file.WriteString(u"Profile1", u"FileName", u"\u65e5\u672c"));
    ASSERT_EQ(ReadAll(path).substr(0, 2), "\xFF\xFE");

    char text[64] = {};
    GetPrivateProfileStringA("OSDData", "Message", "", text, sizeof text, path.string().c_str());
    EXPECT_STREQ(text, "Hello");
    unsigned char read[340] = {};
    EXPECT_TRUE(GetPrivateProfileStructA("OSDSetting", "config", read, sizeof read, path.string().c_str()));
    EXPECT_EQ(std::memcmp(read, block, sizeof block), 0);
}

void ExpectSameStoredFields(const ProfileRecord& expected, const ProfileRecord& actual, bool texts) {
    ProfileRecord a = expected;
    a.reserved = actual.reserved;
    a.DeviceStatus = actual.DeviceStatus;
    if (texts) {
        EXPECT_EQ(ToUtf8(TextIn(actual.ProFileName)), ToUtf8(TextIn(expected.ProFileName)));
        EXPECT_EQ(ToUtf8(TextIn(actual.GameFile)), ToUtf8(TextIn(expected.GameFile)));
    } else {
        std::memcpy(a.ProFileName, actual.ProFileName, sizeof a.ProFileName);
        std::memcpy(a.GameFile, actual.GameFile, sizeof a.GameFile);
    }
    EXPECT_EQ(std::memcmp(&a, &actual, sizeof a), 0);
}

TEST(IniFileDifferentialTest, AProfileFileThePlatformWroteLoadsByteForByte) {
    ScratchFolder folder;
    for (int seed = 0; seed < 5; ++seed) {
        // The platform keeps a file Unicode only when it already is; start from an empty one so
        // that names in every script survive its writer.
        for (const bool unicode : {false, true}) {
            if (!unicode && (seed == 2 || seed == 3)) continue;
            ProfileRecord original;
            FillProfile(original, seed);
            const auto path = folder / FileName("p", seed, unicode ? "u.gkp" : "a.gkp");
            if (unicode) WriteAll(path, "\xFF\xFE");
            SaveProfileWithPlatform(original, path);

            ProfileRecord ours, theirs;
            std::memset(&ours, 0, sizeof ours);
            std::memset(&theirs, 0, sizeof theirs);
            LoadProfileFile(ours, path, kPorts);
            LoadProfileWithPlatform(theirs, path);
            EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << "seed " << seed;
            // The platform's writer stores names as they are, so its reader trims their blanks
            // and quotes; every other field comes back as it was.
            ExpectSameStoredFields(original, ours, false);
        }
    }
}

TEST(IniFileDifferentialTest, ThePlatformReadsEveryKeyOfAProfileFileWeSaved) {
    ScratchFolder folder;
    for (int seed = 0; seed < 5; ++seed) {
        ProfileRecord original;
        FillProfile(original, seed);
        const auto path = folder / FileName("Default", seed, ".gkp");
        WriteAll(path, "; kept\r\n[Setting]\r\nLtFlag = 7\r\nForeign=1\r\n");
        ASSERT_TRUE(SaveProfileFile(original, path, kPorts));
        ProfileRecord theirs;
        std::memset(&theirs, 0, sizeof theirs);
        LoadProfileWithPlatform(theirs, path);
        ExpectSameStoredFields(original, theirs, true);
        EXPECT_EQ(PlatformString(path, u"Setting", u"Foreign", u""), u"1");
    }
}

TEST(Win32FileStoreTest, ReadsBesideOtherWritersAndTellsMissingFromUnreadable) {
    ScratchFolder folder;
    const auto path = folder / "config.ini";
    std::string bytes = "stale";
    EXPECT_EQ(kStore.Read(path, bytes), ReadResult::Missing);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(kStore.Read(folder / "no folder" / "config.ini", bytes), ReadResult::Missing);
    EXPECT_EQ(kStore.Read(folder.Path(), bytes), ReadResult::Unreadable);

    WriteAll(path, std::string(3'000'000, 'z'));
    // Another program has the file open for writing, allowing others to read and write.
    const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(kStore.Read(path, bytes), ReadResult::Read);
    CloseHandle(writer);
    EXPECT_EQ(bytes, std::string(3'000'000, 'z'));
}

TEST(Win32FileStoreTest, ReplacesOrLeavesTheOldFileAndNoTemporary) {
    ScratchFolder folder;
    const auto target = folder / "config.ini";
    WriteAll(target, "old");
    ASSERT_TRUE(kStore.Replace(target, "new"));
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_FALSE(std::filesystem::exists(TemporaryFor(target)));

    // A folder where the file should be.
    const auto folderTarget = folder / "folder.ini";
    std::filesystem::create_directories(folderTarget / "inside");
    EXPECT_FALSE(kStore.Replace(folderTarget, "new"));
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "inside"));
    EXPECT_FALSE(std::filesystem::exists(TemporaryFor(folderTarget)));

    // The target is held open by a program that allows no delete or rename.
    const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const bool replaced = kStore.Replace(target, "newer");
    CloseHandle(held);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_FALSE(std::filesystem::exists(TemporaryFor(target)));
}

// Files replaced together: one that cannot be replaced keeps its content, the others still
// take theirs, and no temporary stays beside any of them.
TEST(Win32FileStoreTest, ReplacesEachFileOfABatchOrLeavesItsOldFile) {
    ScratchFolder folder;
    std::vector<std::filesystem::path> targets;
    for (int i = 0; i < 4; ++i) {
        targets.push_back(folder / ("Default" + std::to_string(i) + ".gkp"));
        if (i != 3) WriteAll(targets.back(), "old");  // the last one is new
    }
    const HANDLE held = CreateFileW(targets[1].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string bytes[] = {"new 0", "new 1", std::string(3'000'000, 'z'), "new 3"};
    std::vector<FileReplacement> files;
    for (int i = 0; i < 4; ++i) files.push_back(FileReplacement{targets[i], bytes[i]});
    kStore.ReplaceEach(files);
    CloseHandle(held);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(files[i].replaced, i != 1) << i;
        EXPECT_EQ(ReadAll(targets[i]), i == 1 ? "old" : bytes[i]) << i;
        EXPECT_FALSE(std::filesystem::exists(TemporaryFor(targets[i]))) << i;
    }
}

TEST(Win32FileStoreTest, RenamesOnlyToAFreeName) {
    ScratchFolder folder;
    const auto damaged = folder / "sequence.dat";
    const auto aside = folder / "sequence.dat.unreadable";
    WriteAll(damaged, "damaged");
    WriteAll(aside, "earlier");
    EXPECT_EQ(kStore.Rename(damaged, aside), RenameResult::TargetExists);
    EXPECT_EQ(ReadAll(damaged), "damaged");
    EXPECT_EQ(ReadAll(aside), "earlier");

    // Held open by a program that allows no delete or rename.
    const HANDLE held = CreateFileW(damaged.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const RenameResult whileHeld = kStore.Rename(damaged, folder / "sequence.dat.unreadable.1");
    CloseHandle(held);
    EXPECT_EQ(whileHeld, RenameResult::Failed);
    EXPECT_EQ(ReadAll(damaged), "damaged");

    EXPECT_EQ(kStore.Rename(damaged, folder / "sequence.dat.unreadable.1"), RenameResult::Renamed);
    EXPECT_FALSE(std::filesystem::exists(damaged));
    EXPECT_EQ(ReadAll(folder / "sequence.dat.unreadable.1"), "damaged");
    EXPECT_EQ(kStore.Rename(damaged, folder / "other.dat"), RenameResult::Failed);
}

TEST(AnsiCodePageCodecTest, RoundTripsWhatTheCodePageHoldsAndRefusesTheRest) {
    const std::u16string ascii = u"[Setting]\r\nProFileName=Race 1";
    std::string bytes;
    ASSERT_TRUE(kCodec.Encode(ascii, bytes));
    EXPECT_EQ(bytes, "[Setting]\r\nProFileName=Race 1");
    EXPECT_EQ(kCodec.Decode(bytes), ascii);

    // U+0100 has no form in the Western code page and must not become 'A'.
    std::string lossy;
    const std::u16string outside = GetACP() == 1252 ? u"\u0100" : u"\U0001F3AE";
    if (GetACP() != CP_UTF8) {
        EXPECT_FALSE(kCodec.Encode(outside, lossy));
    }
    if (GetACP() == 1252) {
        std::string western;
        ASSERT_TRUE(kCodec.Encode(u"caf\u00e9 \u20ac", western));
        EXPECT_EQ(western, "caf\xE9 \x80");
        EXPECT_EQ(kCodec.Decode("caf\xE9 \x80"), u"caf\u00e9 \u20ac");
    }
    ::testing::Test::RecordProperty("ansi_code_page", static_cast<int>(GetACP()));
}

}  // namespace
}  // namespace tavrin
