#pragma once
// One private-profile file in memory: the bytes as they were read, split into lines, with the
// reading rules of the platform's profile functions and an editor that changes only the line of
// the key it writes. Every other byte (comments, blank lines, unknown keys and sections, text
// before the first section) is written back exactly as it was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "option/settings/text_codec.h"

namespace tavrin {

enum class IniEncoding { Ansi, Utf8, Utf16 };

// Texts read from a file are cut to this many UTF-16 units.
inline constexpr std::size_t kIniTextUnits = 4096;

class IniDocument {
public:
    // An empty document, as for a file that does not exist yet: written in the ANSI code page.
    explicit IniDocument(const TextCodec& codec) : codec_(&codec) {}
    // UTF-16LE with a byte order mark, UTF-8 with a byte order mark, otherwise the ANSI code page.
    static IniDocument Parse(std::string_view bytes, const TextCodec& codec);
    std::string Serialize() const;
    IniEncoding Encoding() const { return encoding_; }

    // `defaultText` loses its trailing blanks, as with the platform's reader.
    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view defaultText) const;
    std::int32_t ReadInt(std::u16string_view section, std::u16string_view key,
                         std::int32_t defaultValue) const;
    // Hexadecimal, two digits per byte, and the two digits of the byte sum. `destination` is
    // written only when the value has exactly the right length and the sum matches.
    bool ReadStruct(std::u16string_view section, std::u16string_view key, void* destination,
                    std::size_t size) const;

    void WriteString(std::u16string_view section, std::u16string_view key,
                     std::u16string_view text);
    void WriteInt(std::u16string_view section, std::u16string_view key, std::int32_t value);
    void WriteStruct(std::u16string_view section, std::u16string_view key, const void* source,
                     std::size_t size);

private:
    enum class Kind { Other, Section, Key, KeyWithoutValue };
    struct Line {
        std::string bytes;      // as stored, ending included; unused in UTF-16, which is the text
        std::u16string text;    // decoded, without the ending
        std::u16string ending;  // "\r\n", "\r", "\n" or empty on the last line
        Kind kind = Kind::Other;
        std::size_t nameBegin = 0, nameEnd = 0;    // trimmed section or key name
        std::size_t valueBegin = 0, valueEnd = 0;  // trimmed value of a key
    };
    static void Classify(Line& line);
    std::u16string_view Name(const Line& line) const;
    std::u16string_view Value(const Line& line) const;
    // Index of the first key of that name in the first section of that name; npos when absent.
    std::size_t FindKey(std::u16string_view section, std::u16string_view key) const;
    void SetLine(Line& line, std::u16string text, std::u16string ending);
    void InsertLine(std::size_t at, std::u16string text);
    void EncodeLine(Line& line);
    void ConvertToUtf16();
    void WriteValue(std::u16string_view section, std::u16string_view key,
                    std::u16string_view value);

    struct Range {
        std::size_t begin, end;  // the lines after the header up to the next header
        bool found;
    };
    Range SectionRange(std::u16string_view section) const;

    const TextCodec* codec_;
    IniEncoding encoding_ = IniEncoding::Ansi;
    std::string bom_;
    std::vector<Line> lines_;
    std::string tail_;  // an odd last byte of a UTF-16 file, kept as it was
};

}  // namespace tavrin
