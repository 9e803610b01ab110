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

#include "option/settings/ini_document_index.h"
#include "option/settings/text_codec.h"

namespace tavrin {

// Utf16 is little-endian, the form the platform's writer gives; Utf16Be is what some editors save.
enum class IniEncoding { Ansi, Utf8, Utf16, Utf16Be };

// Texts read from a file are cut to this many UTF-16 units.
inline constexpr std::size_t kIniTextUnits = 4096;

class IniDocument {
public:
    // An empty document, as for a file that does not exist yet: written in the ANSI code page.
    explicit IniDocument(const TextCodec& codec);
    // UTF-16 of either byte order, or UTF-8, with a byte order mark; otherwise the ANSI code page.
    // A file keeps its encoding through every write: a file of one encoding is what the
    // platform's reader reads, one of two would read as neither.
    static IniDocument Parse(std::string_view bytes, const TextCodec& codec);
    std::string Serialize() const;
    IniEncoding Encoding() const { return encoding_; }

    // `defaultText` loses its trailing spaces and one pair of quotes, as with the platform's reader.
    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view defaultText) const;
    std::int32_t ReadInt(std::u16string_view section, std::u16string_view key,
                         std::int32_t defaultValue) const;
    // Hexadecimal, two digits per byte, and the two digits of the byte sum. `destination` is
    // written only when the value has exactly the right length and the sum matches.
    bool ReadStruct(std::u16string_view section, std::u16string_view key, void* destination,
                    std::size_t size) const;
    // What ReadStruct makes of a stored value.
    static bool DecodeStruct(std::u16string_view value, void* destination, std::size_t size);

    struct KeyView {
        std::u16string_view name;   // as the first key of that name spells it
        bool hasValue = false;      // false for a line without '='
        std::u16string_view value;  // trimmed, as stored: what ReadStruct decodes
    };
    // The keys that reads of `section` reach, in file order, each name once: a walk over a
    // whole section without a lookup per key. The views hold until the next write.
    std::vector<KeyView> Keys(std::u16string_view section) const;

    // False, and nothing written, for a key name that starts with ';' (after its blanks): the
    // line would be a comment, which no key list shows and the next write would not take over.
    bool WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view text);
    bool WriteInt(std::u16string_view section, std::u16string_view key, std::int32_t value);
    bool WriteStruct(std::u16string_view section, std::u16string_view key, const void* source,
                     std::size_t size);

private:
    enum class Kind { Other, Section, Key, KeyWithoutValue };
    struct Line {
        std::string bytes;      // as stored, ending included; unused in UTF-16, where the text is
        std::u16string text;    // decoded, without the ending
        std::u16string ending;  // "\r\n", "\r", "\n" or empty on the last line
        Kind kind = Kind::Other;
        bool firstOfName = false;                  // the key that reads of its name find, or the section
        bool comment = false;                      // a key line that starts with ';'
        std::size_t nameBegin = 0, nameEnd = 0;    // trimmed section or key name
        std::size_t valueBegin = 0, valueEnd = 0;  // trimmed value of a key
    };
    static bool IsKey(Kind kind) { return kind == Kind::Key || kind == Kind::KeyWithoutValue; }
    bool IsUtf16() const { return encoding_ == IniEncoding::Utf16 || encoding_ == IniEncoding::Utf16Be; }
    // `mayHoldNul` false: the line's text is known to hold no NUL.
    static void Classify(Line& line, bool mayHoldNul = true);
    std::u16string_view Name(const Line& line) const;
    std::u16string_view Value(const Line& line) const;
    // The sections and keys by name, so that a read costs the same at the end of a long file
    // as at its start: built once per parse and kept in step by every edit. The first section
    // of a name, and the first key of a name in it, are the ones a read finds.
    struct Section {
        std::size_t begin = 0;         // first line after the header; 0 for the text before any
        std::size_t afterLastKey = 0;  // where a new key goes: after the last key, else `begin`
    };
    void BuildIndex();
    void IndexLine(std::size_t i);  // the last line, or each line in order from the first
    // Position in sections_; npos when absent.
    std::size_t FindSection(std::u16string_view section) const;
    std::size_t FindKeyIn(std::size_t section, std::u16string_view trimmedKey) const;
    // Index of the first key of that name in the first section of that name; npos when absent.
    std::size_t FindKey(std::u16string_view section, std::u16string_view key) const;
    // Texts that the writer makes: NUL-free but for the name of a line taken over.
    void StoreText(Line& line, std::u16string text, std::u16string ending, bool mayHoldNul);
    // The value of a key line becomes the `length` units that `fill` writes at its pointer.
    template <typename Fill>
    void SetValue(Line& line, std::size_t length, const Fill& fill);
    bool AddLineBreak(Line& line);
    void InsertLine(std::size_t at, std::u16string text);  // `text` holds no NUL
    void EncodeLine(Line& line);
    void ConvertToUtf16();
    template <typename Fill>
    bool WriteValue(std::u16string_view section, std::u16string_view key, std::size_t length,
                    const Fill& fill);
    bool WriteValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);

    const TextCodec* codec_;
    IniEncoding encoding_ = IniEncoding::Ansi;
    std::string bom_;
    std::vector<Line> lines_;
    std::string tail_;               // an odd last byte of a UTF-16 file, kept as it was
    std::vector<Section> sections_;  // in file order, the text before the first header first
    std::size_t indexedEnd_ = 0;     // one past the last header or key line, comments included
    // Sections by their position in sections_ under the group kSectionGroup; keys by their line
    // under the position of their section.
    IniNameTable names_;
    static constexpr std::size_t kSectionGroup = IniNameTable::npos;
};

}  // namespace tavrin
