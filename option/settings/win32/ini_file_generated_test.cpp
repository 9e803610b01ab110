// IniFile against the platform's profile functions on generated files: every encoding, line
// ending, blank, quote, NUL, comment and broken UTF-8 sequence that other writers leave, mixed
// at random from a fixed seed, so that a change of the reader that parts from the platform's
// fails here even where no hand-made row covers it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/settings/ini_file.h"
#include "option/settings/unicode_text.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/settings_files_test_support.h"

namespace tavrin {
namespace {

using namespace std::string_view_literals;
using testing::ScratchFolder;
using testing::WriteAll;

const AnsiCodePageCodec kCodec;
const Win32FileStore kStore;
const IniPorts kPorts{kCodec, kStore};

enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

// A piece of a line: text in the file's encoding, or bytes as they are (broken UTF-8).
struct Piece {
    std::u16string text;
    std::string raw;
};

class FileMaker {
public:
    explicit FileMaker(std::uint32_t seed) : random_(seed) {}

    struct Made {
        std::string bytes;
        std::vector<std::pair<std::u16string, std::u16string>> lookups;
    };

    Made Next() {
        encoding_ = static_cast<Encoding>(Below(4));
        Made made;
        // Each key with the section it stands in.
        std::vector<std::u16string> sections = {u""};
        std::vector<std::pair<std::u16string, std::u16string>> keys;
        auto newKey = [&keys, &sections](std::u16string name) -> const std::u16string& {
            keys.push_back({sections.back(), std::move(name)});
            return keys.back().second;
        };
        std::vector<Piece> pieces;
        const unsigned lines = 1 + Below(9);
        for (unsigned n = 0; n < lines; ++n) {
            // One statement per draw, so that every compiler draws in the same order.
            std::u16string line = Blanks();
            switch (Below(8)) {
            case 0:  // a section header, now and then with something after it
                sections.push_back(Name());
                line.append(u"[").append(sections.back()).append(u"]");
                if (Below(4) == 0) line.append(u" junk");
                Add(pieces, std::move(line));
                break;
            case 1: {  // a comment, which the platform's reader still finds by its name
                std::u16string comment = Name();
                comment.insert(comment.begin(), u';');
                line.append(newKey(std::move(comment)));
                if (Below(2)) line.append(u"=").append(Value());
                Add(pieces, std::move(line));
                break;
            }
            case 2:  // a line without '='
                Add(pieces, line.append(newKey(Name())));
                break;
            case 3: Add(pieces, std::move(line)); break;
            default:
                line.append(newKey(Name())).append(Blanks());
                line.append(u"=").append(Blanks());
                Add(pieces, std::move(line));
                if (encoding_ == Encoding::Utf8 && Below(3) == 0) pieces.push_back({{}, BrokenUtf8()});
                Add(pieces, Value());
                break;
            }
            if (n + 1 < lines || Below(3)) {
                static const char16_t* const kEndings[] = {u"\r\n", u"\r\n", u"\n", u"\r"};
                Add(pieces, kEndings[Below(4)]);
            }
        }
        // A sequence cut by the end of the file, which for the platform's decoder takes the rest.
        if (encoding_ == Encoding::Utf8 && Below(3) == 0) pieces.push_back({{}, BrokenUtf8()});
        made.bytes = Encode(pieces);
        newKey(u"missing");
        for (const auto& [section, key] : keys) {
            made.lookups.push_back({section, key});
            std::u16string respelledSection = Respelled(section);
            made.lookups.push_back({std::move(respelledSection), Respelled(key)});
            made.lookups.push_back({sections[Below(static_cast<unsigned>(sections.size()))], key});
        }
        return made;
    }

private:
    unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

    // What a file of this encoding can hold: an ANSI file only the Western code page.
    char16_t Pick(std::u16string_view ansi, std::u16string_view unicode) {
        const std::u16string_view from = encoding_ == Encoding::Ansi ? ansi : unicode;
        return from[Below(static_cast<unsigned>(from.size()))];
    }

    std::u16string Blanks() {
        std::u16string out;
        for (unsigned n = Below(3); n > 0; --n) out += Pick(u"  \t\x0B\x1A\xA0"sv, u"  \t\x1A\xA0\u3000\u2002"sv);
        return out;
    }

    std::u16string Name() {
        std::u16string out;
        for (unsigned n = 1 + Below(3); n > 0; --n) {
            out += Pick(u"kKaAzZ\xE9\xC9\xE0\xC0\xFF_1 [];'\"\0\xA0"sv, u"kKaAzZ\xE9\xC9\u0434\u0414_1 ;'\0\u3000\u00df"sv);
        }
        return out;
    }

    std::u16string Value() {
        static constexpr std::u16string_view kValues[] = {
            u""sv, u"1"sv, u"-7"sv, u"+3"sv, u"42A9"sv, u"2147483648"sv, u"616261637573006F"sv, u"0101"sv,
            u"3F3F7E"sv, u"0000"sv, u"'x'"sv, u"\"q\""sv, u"\""sv, u"''"sv, u" v "sv, u"a\0b"sv, u"7\0\0"sv,
            u"\0\0\0"sv, u"x = y"sv, u"[a]"sv, u"000000000000000000000000000042"sv,
            u"\"000000000000000000000000042\""sv,
        };
        std::u16string out(kValues[Below(sizeof kValues / sizeof kValues[0])]);
        if (Below(3) == 0) out += Pick(u"\xE9\xA0 \t"sv, u"\xE9\xA0\u3000\u65e5 "sv);
        if (Below(4) == 0) out.insert(out.begin(), Pick(u"'\""sv, u"'\""sv));
        return out;
    }

    std::string BrokenUtf8() {
        static const char* const kBroken[] = {"\xE4\xB8", "\xFF", "\xC0\x80", "\xED\xA0\x80", "\xF0\x9F\x8E",
                                              "\xF4\x90\x80\x80", "\xE0\x80\xAF", "\x80", "\xE6" "a", "\xF0\x9F" "z"};
        return kBroken[Below(sizeof kBroken / sizeof kBroken[0])];
    }

    // The name as a lookup may spell it: other case, blanks around it.
    std::u16string Respelled(std::u16string name) {
        for (char16_t& c : name) {
            if (c >= u'a' && c <= u'z' && Below(2)) c = static_cast<char16_t>(c - 0x20);
        }
        if (Below(2)) name.insert(0, 1, u' ').push_back(u'\t');
        return name;
    }

    static void Add(std::vector<Piece>& pieces, std::u16string text) { pieces.push_back({std::move(text), {}}); }

    std::string Encode(const std::vector<Piece>& pieces) const {
        std::string out;
        switch (encoding_) {
        case Encoding::Ansi: break;
        case Encoding::Utf8: out = "\xEF\xBB\xBF"; break;
        case Encoding::Utf16Le: out = "\xFF\xFE"; break;
        case Encoding::Utf16Be: out = "\xFE\xFF"; break;
        }
        for (const Piece& piece : pieces) {
            switch (encoding_) {
            case Encoding::Ansi: EXPECT_TRUE(kCodec.Encode(piece.text, out)); break;
            case Encoding::Utf8: out += ToUtf8(piece.text); break;
            case Encoding::Utf16Le: AppendUtf16Le(piece.text, out); break;
            case Encoding::Utf16Be: AppendUtf16Be(piece.text, out); break;
            }
            out += piece.raw;
        }
        return out;
    }

    std::mt19937 random_;
    Encoding encoding_ = Encoding::Ansi;
};

std::u16string PlatformString(const std::filesystem::path& file, const std::wstring& section,
                              const std::wstring& key, const wchar_t* defaultText) {
    std::vector<wchar_t> buffer(70000);
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultText, buffer.data(),
                                             static_cast<DWORD>(buffer.size()), file.c_str());
    return FromWide(std::wstring_view(buffer.data(), n));
}

// The platform's integer reader also takes "0x", "0o" and "0b" numbers; this reader keeps to
// decimal (pinned in the table test).
bool HasBasePrefix(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] <= u' ') ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    return i + 1 < text.size() && text[i] == u'0' && std::u16string_view(u"xXoObB").find(text[i + 1]) != std::u16string_view::npos;
}

// Where this reader is stricter with a block than the platform's, by choice or as Windows is:
// letters past F as digits, and a value longer than the block that the platform's cuts to fit.
bool PlatformBlockMoreLenient(std::u16string_view value, std::size_t size) {
    if (value.size() > 2 * size + 2) return true;
    for (const char16_t c : value.substr(0, 2 * size + 2)) {
        if ((c >= u'G' && c <= u'Z') || (c >= u'g' && c <= u'z')) return true;
    }
    return false;
}

TEST(IniFileGeneratedDifferentialTest, OurReaderAndThePlatformsAgreeOnGeneratedFiles) {
    ScratchFolder folder;
    FileMaker maker(20261231);
    int compared = 0;
    for (int n = 0; n < 300; ++n) {
        const FileMaker::Made made = maker.Next();
        // Built by appending, which GCC 12's -Wrestrict does not misread.
        std::string name = "g";
        name.append(std::to_string(n)).append(".ini");
        const auto path = folder / name;
        WriteAll(path, made.bytes);
        const std::optional<IniDocument> document = IniFile(path, kPorts).Load();
        ASSERT_TRUE(document.has_value());
        for (const auto& [section, key] : made.lookups) {
            // The platform takes zero-terminated names: they end at a NUL for it, and for us.
            const std::wstring wideSection = ToWide(section).c_str(), wideKey = ToWide(key).c_str();
            std::string where = "file ";
            where.append(std::to_string(n)).append(" [").append(ToUtf8(section)).append("] ").append(ToUtf8(key));
            const std::u16string theirs = PlatformString(path, wideSection, wideKey, L"d  ");
            ASSERT_EQ(ToUtf8(document->ReadString(section, key, u"d  ")), ToUtf8(theirs)) << where;
            if (!HasBasePrefix(theirs)) {
                EXPECT_EQ(document->ReadInt(section, key, 77),
                          static_cast<std::int32_t>(
                              GetPrivateProfileIntW(wideSection.c_str(), wideKey.c_str(), 77, path.c_str())))
                    << where;
            }
            for (const std::size_t size : {1u, 2u, 7u}) {
                if (PlatformBlockMoreLenient(theirs, size)) continue;
                unsigned char ours[8] = {}, platform[8] = {};
                const bool oursRead = document->ReadStruct(section, key, ours, size);
                const bool platformRead = GetPrivateProfileStructW(wideSection.c_str(), wideKey.c_str(), platform,
                                                                   static_cast<UINT>(size), path.c_str()) != FALSE;
                EXPECT_EQ(oursRead, platformRead) << where << " size " << size;
                if (oursRead && platformRead) {
                    EXPECT_EQ(std::memcmp(ours, platform, size), 0) << where;
                }
            }
            ++compared;
        }
    }
    ::testing::Test::RecordProperty("lookups", compared);
}

}  // namespace
}  // namespace tavrin
