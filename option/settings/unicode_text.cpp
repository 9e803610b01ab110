#include "option/settings/unicode_text.h"

#include <bit>
#include <cstring>

#include "common/wide_text.h"

namespace tavrin {

std::u16string DecodeUtf8(std::string_view s, bool endOfInput) {
    std::u16string out;
    out.reserve(s.size());
    // Continuation bytes after a lead byte: C2..DF one, E0..EF two, F0..F4 three.
    static constexpr unsigned char kLeadMask[4] = {0x7F, 0x1F, 0x0F, 0x07};
    const std::size_t n = s.size();
    std::size_t i = 0;
    auto continuation = [&s, n](std::size_t at, char32_t& c) {
        if (at >= n) return false;  // what follows the input is a line break, no continuation
        const unsigned bits = static_cast<unsigned char>(s[at]) ^ 0x80u;
        if (bits >= 0x40) return false;
        c = (c << 6) | bits;
        return true;
    };
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i++]);
        if (b < 0x80) {
            out.push_back(b);
            continue;
        }
        const int more = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        char32_t c = b & kLeadMask[more];
        if (endOfInput && i + static_cast<std::size_t>(more) > n) {
            out.push_back(u'\xFFFD');  // a sequence cut by the end of the file takes the rest with it
            break;
        }
        // Each continuation byte that still fits a character is taken into the U+FFFD of the
        // sequence; the first one that does not begins what follows.
        bool valid = false;
        switch (more) {
        case 3:
            if (!continuation(i, c)) break;
            ++i;
            if (c < 0x10) break;  // overlong
            [[fallthrough]];
        case 2:
            if (!continuation(i, c)) break;
            if (c >= (0x110000 >> 6)) break;  // past U+10FFFF: this byte is not taken
            ++i;
            if (c < 0x20) break;                                   // overlong
            if (c >= (0xD800 >> 6) && c <= (0xDFFF >> 6)) break;  // a surrogate
            [[fallthrough]];
        case 1:
            if (!continuation(i, c)) break;
            ++i;
            valid = c >= 0x80;
            break;
        default: break;
        }
        if (!valid) {
            out.push_back(u'\xFFFD');
        } else if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

void AppendUtf8(std::u16string_view text, std::string& out) { out += ToUtf8(text); }

void ReplaceLoneSurrogates(std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            text[i] = u'\xFFFD';
        }
    }
}

std::u16string DecodeUtf16Le(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty()) std::memcpy(text.data(), bytes.data(), 2 * text.size());
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        }
    }
    return text;
}

void AppendUtf16Le(std::u16string_view text, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + 2 * text.size());
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty()) std::memcpy(out.data() + at, text.data(), 2 * text.size());
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
            out[at + 2 * i] = static_cast<char>(text[i] & 0xFF);
            out[at + 2 * i + 1] = static_cast<char>(text[i] >> 8);
        }
    }
}

std::u16string DecodeUtf16Be(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) << 8 |
                                        static_cast<unsigned char>(bytes[2 * i + 1]));
    }
    return text;
}

void AppendUtf16Be(std::u16string_view text, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + 2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[at + 2 * i] = static_cast<char>(text[i] >> 8);
        out[at + 2 * i + 1] = static_cast<char>(text[i] & 0xFF);
    }
}

}  // namespace tavrin
