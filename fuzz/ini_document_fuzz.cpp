// The private-profile document against any file: it must never fail on what it reads, write
// back untouched files byte for byte, give back what was written, keep every line it did not
// write, and agree with itself across a save.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "option/settings/ini_document.h"
#include "option/settings/text_codec.h"

namespace tavrin {
namespace {

const Windows1252Codec kCodec;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A name the platform's reader finds again as it was written: printable, no brackets or
// equals signs, no blank at either end, not a comment.
bool UsableName(const std::u16string& name) {
    if (name.empty() || name.front() == u';' || name.front() == u' ' || name.back() == u' ') return false;
    for (const char16_t c : name) {
        const bool printable = (c >= 0x20 && c <= 0x7E) || (c >= 0xC0 && c <= 0xFE);
        if (!printable || c == u'[' || c == u']' || c == u'=') return false;
    }
    return true;
}

// What the reader trims around names: ASCII blanks and Ctrl-Z, the old end-of-file mark.
bool IsBlank(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

std::u16string_view UpToNul(std::u16string_view s) { return s.substr(0, s.find(u'\0')); }

std::u16string_view Trimmed(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII letters without regard to case.
bool SameFolded(std::u16string_view a, std::u16string_view b) {
    const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// A name as a read or a write takes it: it ends at a NUL, then loses its blanks.
std::u16string_view Asked(std::u16string_view name) { return Trimmed(UpToNul(name)); }

// Two names given to reads or writes that reach the same key or section.
bool SameName(std::u16string_view a, std::u16string_view b) { return SameFolded(Asked(a), Asked(b)); }

// Whether a line of the file could be the line of key `key` (with a value or without one): the
// writer takes such a line over, so it need not survive a write of that key.
bool MayBeKeyLine(std::string_view line, std::u16string_view key) {
    const std::string_view name = line.substr(0, line.find('='));
    std::u16string wide(name.begin(), name.end());
    for (char16_t& c : wide) c = static_cast<unsigned char>(c);
    // The file's name loses its blanks first and then ends at a NUL.
    return SameFolded(UpToNul(Trimmed(wide)), Asked(key));
}

// What a read gives back for a written text: it ends at a NUL, line breaks become blanks (they
// would split the line), and a UTF-8 file holds no broken surrogate pair.
std::u16string Expected(std::u16string text, IniEncoding encoding) {
    text.resize(UpToNul(text).size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t& c = text[i];
        if (c == u'\r' || c == u'\n') c = u' ';
        if (encoding != IniEncoding::Utf8) continue;
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = u'\uFFFD';
        }
    }
    return text;
}

struct Written {
    std::u16string section, key, text;
};

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    static const char* const kPrefixes[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    const std::string prefix = kPrefixes[input.Below(4)];
    const unsigned writes = input.Below(4);
    std::vector<Written> plan;
    for (unsigned i = 0; i < writes; ++i) plan.push_back({input.Text(16), input.Text(16), input.Text(40)});
    const std::u16string probeSection = input.Text(16), probeKey = input.Text(16);
    const std::string file = prefix + std::string(input.Rest());

    IniDocument doc = IniDocument::Parse(file, kCodec);
    FUZZ_CHECK(doc.Serialize() == file);

    // Whatever the file holds, every kind of read stays inside its buffers.
    std::uint8_t block[16];
    (void)doc.ReadInt(probeSection, probeKey, -1);
    (void)doc.ReadStruct(probeSection, probeKey, block, sizeof block);
    const std::u16string probed = doc.ReadString(probeSection, probeKey, u"\x01");

    bool probeWritten = false, onlyNewKeys = true;
    const IniEncoding encodingBefore = doc.Encoding();
    for (const Written& w : plan) {
        if (!UsableName(w.section) || !UsableName(w.key)) continue;
        if (doc.ReadString(w.section, w.key, u"\x01") != u"\x01") onlyNewKeys = false;
        FUZZ_CHECK(doc.WriteString(w.section, w.key, w.text));
        FUZZ_CHECK(doc.ReadString(w.section, w.key, u"\x01") == Expected(w.text, doc.Encoding()));
        if (SameName(w.section, probeSection) && SameName(w.key, probeKey)) probeWritten = true;
    }
    // A write may give the last line its line break; a UTF-8 sequence cut by the end of the
    // file then reads as cut by that break, as the platform reads the file too.
    if (!probeWritten) {
        const std::u16string now = doc.ReadString(probeSection, probeKey, u"\x01");
        const bool lastLineUnbroken = !file.empty() && file.back() != '\r' && file.back() != '\n';
        FUZZ_CHECK(now == probed || (lastLineUnbroken && now == IniDocument::Parse(file + "\r\n", kCodec)
                                                                      .ReadString(probeSection, probeKey, u"\x01")));
    }

    const std::string saved = doc.Serialize();
    // New keys only add lines: every line of the file is still there, byte for byte and in
    // order, also a last line without a line break and bytes that are no text of the encoding.
    const bool utf16 = encodingBefore == IniEncoding::Utf16 || encodingBefore == IniEncoding::Utf16Be;
    if (onlyNewKeys && doc.Encoding() == encodingBefore && !utf16) {
        std::size_t from = prefix.size(), found = 0;
        while (from < file.size()) {
            // Lines end at CR LF, CR or LF, as the reader splits them.
            std::size_t end = file.find_first_of("\r\n", from);
            if (end == std::string::npos) end = file.size();
            const std::string line = file.substr(from, end - from);
            bool taken = false;
            for (const Written& w : plan) taken = taken || (UsableName(w.key) && MayBeKeyLine(line, w.key));
            if (!taken) {
                found = saved.find(line, found);
                FUZZ_CHECK(found != std::string::npos);
                found += line.size();
            }
            from = end + (file.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    const IniDocument again = IniDocument::Parse(saved, kCodec);
    FUZZ_CHECK(again.Serialize() == saved);
    for (const Written& w : plan) {
        if (!UsableName(w.section) || !UsableName(w.key)) continue;
        FUZZ_CHECK(again.ReadString(w.section, w.key, u"\x01") == doc.ReadString(w.section, w.key, u"\x01"));
    }
    FUZZ_CHECK(again.ReadString(probeSection, probeKey, u"\x01") ==
               doc.ReadString(probeSection, probeKey, u"\x01"));

    const std::uint8_t bytes[5] = {static_cast<std::uint8_t>(size), 0, 0xFF, 0x7F, 0x80};
    if (UsableName(probeSection) && UsableName(probeKey)) {
        FUZZ_CHECK(doc.WriteStruct(probeSection, probeKey, bytes, sizeof bytes));
        std::uint8_t back[5] = {};
        FUZZ_CHECK(doc.ReadStruct(probeSection, probeKey, back, sizeof back));
        FUZZ_CHECK(std::equal(bytes, bytes + 5, back));
    }
    return 0;
}
