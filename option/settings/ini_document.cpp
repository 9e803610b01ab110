#include "option/settings/ini_document.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "option/settings/text_field.h"
#include "option/settings/unicode_text.h"

namespace tavrin {
namespace {

constexpr std::size_t npos = std::u16string::npos;

// The platform's reader trims these around names and values: tab to carriage return, the space
// and Ctrl-Z, the old end-of-file mark. Blanks beyond ASCII (the no-break space, the ideographic
// space) are part of the text: a name that ends in one keeps it. The writer quotes a value that
// starts or ends with one of these.
bool IsBlank(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

std::u16string_view Trim(std::u16string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// The platform's functions take and keep zero-terminated strings: a name, a value or a text
// given to them ends at its first NUL, also one that a file holds (a file left zero-filled after
// a crash reads as empty values, not as values of NUL characters).
std::u16string_view UpToNul(std::u16string_view s) { return s.substr(0, s.find(u'\0')); }

// What the platform's string reader gives for a stored value or a default, into a buffer of
// `room` units with its terminating zero: one pair of matching quotes around a value of two or
// more units is removed, and what does not fit is cut. Where the closing quote is the last
// unit that fits, it takes the unit before it along, as the platform's reader does.
std::u16string_view AsReadInto(std::u16string_view value, std::size_t room) {
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        const std::u16string_view inner = value.substr(1);
        std::u16string_view copied = inner.substr(0, std::min(inner.size(), room - 1));
        if (room >= inner.size() && !copied.empty()) copied.remove_suffix(1);
        return copied;
    }
    return value.substr(0, std::min(value.size(), room - 1));
}

// The platform's integer reader reads the value into a buffer of 30 units first.
constexpr std::size_t kIntegerRoom = 30;

// -1 for a character that is no hexadecimal digit.
constexpr std::array<signed char, 128> kHexValue = [] {
    std::array<signed char, 128> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<signed char>(10 + i);
        table['a' + i] = static_cast<signed char>(10 + i);
    }
    return table;
}();

int HexDigit(char16_t c) { return c < 128 ? kHexValue[c] : -1; }

// A line break inside a value would end the line early and let the rest be read as a line of
// its own (another key, or a section); such characters are written as blanks. A NUL ends the
// text, as it would for the platform's writer and for every reader.
// A value that the reader would change (blanks at either end are trimmed, one pair of matching
// quotes is stripped) is written inside one more pair of quotes, so that it reads back as it
// was written, through this reader and through the platform's.
std::u16string StorableText(std::u16string_view text) {
    std::u16string value(UpToNul(text));
    for (char16_t& c : value) {
        if (c == u'\r' || c == u'\n') c = u' ';
    }
    if (value.empty()) return value;
    const bool changedByReader =
        IsBlank(value.front()) || IsBlank(value.back()) ||
        (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front());
    if (changedByReader) {
        value.insert(value.begin(), u'"');
        value.push_back(u'"');
    }
    return value;
}

// The end of the line that starts at `from`: the first CR or LF, or `n`. `nul` tells whether a
// NUL comes before it, so that lines without one (nearly all) need no search for it later.
// Every unit above CR costs one comparison: this scan is most of a parse.
template <typename Unit>
std::size_t LineEnd(const Unit* units, std::size_t from, std::size_t n, bool& nul) {
    nul = false;
    // Eight bytes at a time while no unit among them is CR or below: a lane below 14 borrows
    // into its own top bit, which no lane of 0x8000 or more (masked out by ~word) can fake.
    constexpr std::size_t kPerWord = sizeof(std::uint64_t) / sizeof(Unit);
    constexpr std::uint64_t kOnes = sizeof(Unit) == 1 ? 0x0101010101010101ull : 0x0001000100010001ull;
    constexpr std::uint64_t kTops = kOnes << (8 * sizeof(Unit) - 1);
    std::size_t i = from;
    for (; i + kPerWord <= n; i += kPerWord) {
        std::uint64_t word;
        std::memcpy(&word, units + i, sizeof word);
        if (((word - kOnes * (Unit{'\r'} + 1)) & ~word & kTops) != 0) break;
    }
    for (; i < n; ++i) {
        const Unit c = units[i];
        if (c > Unit{'\r'}) continue;
        if (c == Unit{'\r'} || c == Unit{'\n'}) return i;
        nul = nul || c == Unit{0};
    }
    return n;
}

// The same over the bytes of UTF-16 text of either byte order, in units.
std::size_t Utf16LineEnd(const char* bytes, std::size_t from, std::size_t n, bool littleEndian, bool& nul) {
    nul = false;
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    std::size_t i = from;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, bytes + 2 * i, sizeof word);
        if (!littleEndian) word = (word & kLowBytes) << 8 | (word >> 8 & kLowBytes);
        if (((word - 0x000E000E000E000Eull) & ~word & 0x8000800080008000ull) != 0) break;
    }
    const int high = littleEndian ? 1 : 0;
    for (; i < n; ++i) {
        const auto c = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i + high]) << 8 |
                                             static_cast<unsigned char>(bytes[2 * i + 1 - high]));
        if (c > u'\r') continue;
        if (c == u'\r' || c == u'\n') return i;
        nul = nul || c == 0;
    }
    return n;
}

}  // namespace

IniDocument::IniDocument(const TextCodec& codec) : codec_(&codec) { BuildIndex(); }

IniDocument IniDocument::Parse(std::string_view bytes, const TextCodec& codec) {
    IniDocument doc(codec);
    const bool littleEndian = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    const bool bigEndian = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
    if (littleEndian || bigEndian) {
        doc.encoding_ = littleEndian ? IniEncoding::Utf16 : IniEncoding::Utf16Be;
        doc.bom_.assign(bytes.substr(0, 2));
        const std::string_view body = bytes.substr(2);
        if (body.size() % 2 != 0) doc.tail_.push_back(body.back());
        const std::size_t units = body.size() / 2;
        const int high = littleEndian ? 1 : 0;
        auto unit = [&body, high](std::size_t i) {
            return static_cast<char16_t>(static_cast<unsigned char>(body[2 * i + high]) << 8 |
                                         static_cast<unsigned char>(body[2 * i + 1 - high]));
        };
        std::size_t i = 0;
        while (i < units) {
            Line line;
            const std::size_t start = i;
            bool nul = false;
            i = Utf16LineEnd(body.data(), i, units, littleEndian, nul);
            const std::string_view content = body.substr(2 * start, 2 * (i - start));
            line.text = littleEndian ? DecodeUtf16Le(content) : DecodeUtf16Be(content);
            if (i < units && unit(i) == u'\r') line.ending.push_back(unit(i++));
            if (i < units && unit(i) == u'\n') line.ending.push_back(unit(i++));
            Classify(line, nul);
            doc.lines_.push_back(std::move(line));
        }
        doc.BuildIndex();
        return doc;
    }
    std::size_t i = 0;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        doc.encoding_ = IniEncoding::Utf8;
        doc.bom_.assign(bytes.substr(0, 3));
        i = 3;
    }
    doc.lines_.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    while (i < bytes.size()) {
        Line line;
        const std::size_t start = i;
        bool nul = false;
        i = LineEnd(bytes.data(), i, bytes.size(), nul);
        const std::string_view content = bytes.substr(start, i - start);
        const bool lastOfFile = i == bytes.size();
        line.text = doc.encoding_ == IniEncoding::Utf8 ? DecodeUtf8(content, lastOfFile) : codec.Decode(content);
        if (i < bytes.size() && bytes[i] == '\r') line.ending.push_back(static_cast<char16_t>(bytes[i++]));
        if (i < bytes.size() && bytes[i] == '\n') line.ending.push_back(static_cast<char16_t>(bytes[i++]));
        line.bytes.assign(bytes.substr(start, i - start));
        // No code page and no UTF-8 sequence gives a NUL but from a NUL byte.
        Classify(line, nul);
        doc.lines_.push_back(std::move(line));
    }
    doc.BuildIndex();
    return doc;
}

std::string IniDocument::Serialize() const {
    const bool utf16 = IsUtf16();
    const auto append = encoding_ == IniEncoding::Utf16Be ? AppendUtf16Be : AppendUtf16Le;
    std::size_t size = bom_.size() + tail_.size();
    for (const Line& line : lines_) {
        size += utf16 ? 2 * (line.text.size() + line.ending.size()) : line.bytes.size();
    }
    std::string out;
    out.reserve(size);
    out += bom_;
    for (const Line& line : lines_) {
        if (utf16) {
            append(line.text, out);
            append(line.ending, out);
        } else {
            out += line.bytes;
        }
    }
    out += tail_;
    return out;
}

void IniDocument::Classify(Line& line, bool mayHoldNul) {
    const std::u16string_view t = line.text;
    std::size_t b = 0, e = t.size();
    while (b < e && IsBlank(t[b])) ++b;
    while (e > b && IsBlank(t[e - 1])) --e;
    line.kind = Kind::Other;
    line.comment = false;
    if (b == e) return;
    // Trimmed, then cut at a NUL, which no trimming passes: "k \0x" is the name "k ".
    auto upToNul = [mayHoldNul, &t](std::size_t from, std::size_t to) {
        return mayHoldNul ? from + UpToNul(t.substr(from, to - from)).size() : to;
    };
    auto setName = [&line, &t, &upToNul](std::size_t nb, std::size_t ne) {
        while (nb < ne && IsBlank(t[nb])) ++nb;
        while (ne > nb && IsBlank(t[ne - 1])) --ne;
        line.nameBegin = nb;
        line.nameEnd = upToNul(nb, ne);
    };
    if (t[b] == u'[') {
        const std::size_t close = t.substr(0, e).rfind(u']');
        if (close != npos && close > b) {
            line.kind = Kind::Section;
            setName(b + 1, close);
            return;
        }
    }
    // A line that starts with ';' is a comment: no key of a section's key list, and a place
    // where no write puts a key, but the platform's reader still finds it by its name.
    line.comment = t[b] == u';';
    const std::size_t equals = t.substr(0, e).find(u'=', b);
    if (equals == npos) {
        line.kind = Kind::KeyWithoutValue;
        setName(b, e);
        return;
    }
    line.kind = Kind::Key;
    setName(b, equals);
    std::size_t vb = equals + 1;
    while (vb < e && IsBlank(t[vb])) ++vb;
    line.valueBegin = vb;
    line.valueEnd = upToNul(vb, e);
}

std::u16string_view IniDocument::Name(const Line& line) const {
    return std::u16string_view(line.text).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

std::u16string_view IniDocument::Value(const Line& line) const {
    return std::u16string_view(line.text).substr(line.valueBegin, line.valueEnd - line.valueBegin);
}

void IniDocument::BuildIndex() {
    sections_.assign(1, Section{});
    indexedEnd_ = 0;
    names_.Clear(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) IndexLine(i);
}

void IniDocument::IndexLine(std::size_t i) {
    Line& line = lines_[i];
    const std::u16string_view name = Name(line);
    line.firstOfName = false;
    if (line.kind == Kind::Section || IsKey(line.kind)) indexedEnd_ = i + 1;
    if (line.kind == Kind::Section) {
        sections_.push_back(Section{i + 1, i + 1});
        // A header without a name is never found: the empty name is the text before any header.
        if (name.empty()) return;
        line.firstOfName = names_.Add(
            kSectionGroup, IniNameHash(name, kSectionGroup), sections_.size() - 1,
            [this, name](std::size_t s) { return SameIniName(Name(lines_[sections_[s].begin - 1]), name); });
    } else if (IsKey(line.kind)) {
        const std::size_t section = sections_.size() - 1;
        line.firstOfName = names_.Add(section, IniNameHash(name, section), i, [this, name](std::size_t k) {
            return SameIniName(Name(lines_[k]), name);
        });
        if (!line.comment) sections_[section].afterLastKey = i + 1;
    }
}

std::size_t IniDocument::FindSection(std::u16string_view section) const {
    const std::u16string_view wanted = Trim(UpToNul(section));
    if (wanted.empty()) return 0;
    return names_.Find(kSectionGroup, IniNameHash(wanted, kSectionGroup), [this, wanted](std::size_t s) {
        return SameIniName(Name(lines_[sections_[s].begin - 1]), wanted);
    });
}

std::size_t IniDocument::FindKeyIn(std::size_t section, std::u16string_view trimmedKey) const {
    return names_.Find(section, IniNameHash(trimmedKey, section), [this, trimmedKey](std::size_t k) {
        return SameIniName(Name(lines_[k]), trimmedKey);
    });
}

std::size_t IniDocument::FindKey(std::u16string_view section, std::u16string_view key) const {
    const std::size_t found = FindSection(section);
    return found == npos ? npos : FindKeyIn(found, Trim(UpToNul(key)));
}

std::vector<IniDocument::KeyView> IniDocument::Keys(std::u16string_view section) const {
    std::vector<KeyView> keys;
    const std::size_t found = FindSection(section);
    if (found == npos) return keys;
    const std::size_t begin = sections_[found].begin, end = sections_[found].afterLastKey;
    keys.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        const Line& line = lines_[i];
        const bool hasValue = line.kind == Kind::Key;
        // A line of a NUL alone has no name and no value: no key, as for the platform's list.
        if (!line.firstOfName || line.comment || (!hasValue && Name(line).empty())) continue;
        keys.push_back(KeyView{Name(line), hasValue, hasValue ? Value(line) : u""});
    }
    return keys;
}

std::u16string IniDocument::ReadString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view defaultText) const {
    const std::size_t i = FindKey(section, key);
    if (i == npos || lines_[i].kind != Kind::Key) {
        // The platform's reader keeps the first unit of a default that is all blanks.
        defaultText = UpToNul(defaultText);
        while (defaultText.size() > 1 && defaultText.back() == u' ') defaultText.remove_suffix(1);
        return std::u16string(FitText(AsReadInto(defaultText, defaultText.size() + 1), kIniTextUnits));
    }
    const std::u16string_view value = Value(lines_[i]);
    return std::u16string(FitText(AsReadInto(value, value.size() + 1), kIniTextUnits));
}

std::int32_t IniDocument::ReadInt(std::u16string_view section, std::u16string_view key,
                                  std::int32_t defaultValue) const {
    const std::size_t found = FindKey(section, key);
    if (found == npos || lines_[found].kind != Kind::Key) return defaultValue;
    const std::u16string_view text = AsReadInto(Value(lines_[found]), kIntegerRoom);
    if (text.empty()) return defaultValue;
    // Leading decimal digits only, wrapping at 32 bits, as the platform's reader does: "42A" is
    // 42, "B42" is 0. Its reader also takes "0x1F", "0o17" and "0b101" in their bases, which
    // no writer of these files gives; here they are 0.
    std::size_t i = 0;
    while (i < text.size() && text[i] <= u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - u'0');
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

bool IniDocument::ReadStruct(std::u16string_view section, std::u16string_view key, void* destination,
                             std::size_t size) const {
    const std::size_t i = FindKey(section, key);
    if (i == npos || lines_[i].kind != Kind::Key) return false;
    return DecodeStruct(Value(lines_[i]), destination, size);
}

bool IniDocument::DecodeStruct(std::u16string_view value, void* destination, std::size_t size) {
    if (value.size() != 2 * size + 2) return false;
    unsigned sum = 0;
    int invalid = 0;  // negative once any digit was not hexadecimal
    for (std::size_t k = 0; k < 2 * size; k += 2) {
        const int high = HexDigit(value[k]), low = HexDigit(value[k + 1]);
        invalid |= high | low;
        sum += static_cast<unsigned>(high * 16 + low);
    }
    const int checkHigh = HexDigit(value[2 * size]), checkLow = HexDigit(value[2 * size + 1]);
    if ((invalid | checkHigh | checkLow) < 0) return false;
    if (static_cast<unsigned>(checkHigh * 16 + checkLow) != (sum & 0xFF)) return false;
    auto* out = static_cast<unsigned char*>(destination);
    for (std::size_t k = 0; k < size; ++k) {
        out[k] = static_cast<unsigned char>(HexDigit(value[2 * k]) * 16 + HexDigit(value[2 * k + 1]));
    }
    return true;
}

void IniDocument::EncodeLine(Line& line) {
    line.bytes.clear();
    switch (encoding_) {
    case IniEncoding::Utf16:
    case IniEncoding::Utf16Be: return;  // UTF-16 lines are their text; Serialize writes them directly
    case IniEncoding::Utf8:
        AppendUtf8(line.text, line.bytes);
        AppendUtf8(line.ending, line.bytes);
        return;
    case IniEncoding::Ansi:
        // The platform's writer would put '?' for what the code page cannot hold; keeping
        // the file Unicode loses nothing, and the platform's readers, the 8-bit ones
        // included, read such a file too.
        if (!codec_->Encode(line.text, line.bytes)) {
            ConvertToUtf16();
            return;
        }
        for (const char16_t c : line.ending) line.bytes.push_back(static_cast<char>(c));
        return;
    }
}

void IniDocument::ConvertToUtf16() {
    encoding_ = IniEncoding::Utf16;
    bom_ = "\xFF\xFE";
    tail_.clear();
    for (Line& line : lines_) EncodeLine(line);
}

void IniDocument::StoreText(Line& line, std::u16string text, std::u16string ending, bool mayHoldNul) {
    // The line must read now as it will read from the file: what UTF-8 cannot hold is the
    // replacement character in memory too.
    if (encoding_ == IniEncoding::Utf8) ReplaceLoneSurrogates(text);
    line.text = std::move(text);
    line.ending = std::move(ending);
    Classify(line, mayHoldNul);
    EncodeLine(line);
}

template <typename Fill>
void IniDocument::SetValue(Line& line, std::size_t length, const Fill& fill) {
    const bool wasKey = IsKey(line.kind);
    // The text up to the value stays, the name in it: compared below without a copy.
    const std::size_t nameBegin = line.nameBegin, nameEnd = line.nameEnd;
    std::u16string& text = line.text;
    if (line.kind == Kind::Key) {
        text.resize(text.find(u'=', nameEnd) + 1);
    } else {
        text.resize(nameEnd);
        text.push_back(u'=');
    }
    // Only the name's side can hold a NUL ("k\0x=" is the key "k"): values never do.
    const bool mayHoldNul = text.find(u'\0') != npos;
    const std::size_t at = text.size();
    text.resize(at + length);
    fill(text.data() + at);
    // The line must read now as it will read from the file: what UTF-8 cannot hold is the
    // replacement character in memory too.
    if (encoding_ == IniEncoding::Utf8) ReplaceLoneSurrogates(text);
    Classify(line, mayHoldNul);
    EncodeLine(line);
    // A rewritten key keeps its name; only a value that makes the line read as a header (a key
    // "[k" given the value "v]") changes what the index holds.
    const std::u16string_view oldName = std::u16string_view(text).substr(nameBegin, nameEnd - nameBegin);
    if (IsKey(line.kind) != wasKey || Name(line) != oldName) BuildIndex();
}

// Only the ending is added: the line's bytes stay as they were read, also those that its
// text cannot give back (a byte that is no UTF-8, a lead byte cut from its trail byte). True
// when the line reads otherwise now: a UTF-8 sequence cut by the end of the file took every
// byte after it, and cut by a line break it takes only its own.
bool IniDocument::AddLineBreak(Line& line) {
    line.ending = u"\r\n";
    if (IsUtf16()) return false;
    if (encoding_ != IniEncoding::Utf8) {
        line.bytes += "\r\n";
        return false;
    }
    std::u16string text = DecodeUtf8(line.bytes, false);
    line.bytes += "\r\n";
    if (text == line.text) return false;
    line.text = std::move(text);
    Classify(line);
    return true;
}

void IniDocument::InsertLine(std::size_t at, std::u16string text) {
    const bool previousChanged = at > 0 && lines_[at - 1].ending.empty() && AddLineBreak(lines_[at - 1]);
    // Past the last header and key (comments too) no indexed line moves, and the new line joins
    // the last section.
    const bool pastIndexedLines = !previousChanged && at >= indexedEnd_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{});
    StoreText(lines_[at], std::move(text), u"\r\n", false);
    // Otherwise the lines after `at` moved; rebuilding costs no more than the move itself did.
    if (pastIndexedLines) {
        IndexLine(at);
    } else {
        BuildIndex();
    }
}

template <typename Fill>
bool IniDocument::WriteValue(std::u16string_view section, std::u16string_view key, std::size_t length,
                             const Fill& fill) {
    section = UpToNul(section);
    key = UpToNul(key);
    const std::u16string_view trimmedKey = Trim(key);
    if (!trimmedKey.empty() && trimmedKey.front() == u';') return false;
    const std::size_t i = FindKey(section, key);
    if (i != npos) {
        SetValue(lines_[i], length, fill);
        return true;
    }
    const std::size_t found = FindSection(section);
    const std::size_t at = found != npos ? sections_[found].afterLastKey : lines_.size();
    // A new line after a last line without a break gives it one, and a UTF-8 sequence that the
    // end of the file cut then reads as cut by the break: the line can read otherwise, even as
    // a header of its own. Its break comes first, then the place of the key is found again.
    if (at == lines_.size() && at > 0 && lines_.back().ending.empty()) {
        if (AddLineBreak(lines_.back())) BuildIndex();
        return WriteValue(section, key, length, fill);
    }
    std::u16string keyLine;
    keyLine.reserve(key.size() + 1 + length);
    keyLine.append(key).push_back(u'=');
    keyLine.resize(key.size() + 1 + length);
    fill(keyLine.data() + key.size() + 1);
    if (found != npos) {
        // After the section's last key, so that blank lines and comments that lead into the
        // next section stay with it.
        InsertLine(at, std::move(keyLine));
        return true;
    }
    std::u16string header(1, u'[');
    header.append(section).push_back(u']');
    InsertLine(lines_.size(), std::move(header));
    InsertLine(lines_.size(), std::move(keyLine));
    return true;
}

bool IniDocument::WriteValue(std::u16string_view section, std::u16string_view key,
                             std::u16string_view value) {
    return WriteValue(section, key, value.size(),
                      [value](char16_t* out) { value.copy(out, value.size()); });
}

bool IniDocument::WriteString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view text) {
    return WriteValue(section, key, StorableText(text));
}

bool IniDocument::WriteInt(std::u16string_view section, std::u16string_view key, std::int32_t value) {
    return WriteValue(section, key, Ascii(std::to_string(value)));
}

bool IniDocument::WriteStruct(std::u16string_view section, std::u16string_view key, const void* source,
                              std::size_t size) {
    // Both digits of every byte at once, straight into the line: a block of a profile file
    // is some 1,600 units.
    static constexpr std::array<std::array<char16_t, 2>, 256> kPairs = [] {
        constexpr char16_t kDigits[] = u"0123456789ABCDEF";
        std::array<std::array<char16_t, 2>, 256> pairs{};
        for (int b = 0; b < 256; ++b) pairs[b] = {kDigits[b >> 4], kDigits[b & 0x0F]};
        return pairs;
    }();
    const auto* bytes = static_cast<const unsigned char*>(source);
    return WriteValue(section, key, 2 * size + 2, [bytes, size](char16_t* out) {
        unsigned sum = 0;
        for (std::size_t k = 0; k < size; ++k) {
            std::memcpy(out + 2 * k, kPairs[bytes[k]].data(), 2 * sizeof(char16_t));
            sum += bytes[k];
        }
        std::memcpy(out + 2 * size, kPairs[sum & 0xFF].data(), 2 * sizeof(char16_t));
    });
}

}  // namespace tavrin
