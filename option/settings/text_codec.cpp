#include "option/settings/text_codec.h"

#include <array>
#include <cstdint>

namespace tavrin {
namespace {

// 0x80..0x9F. The five bytes that the code page leaves undefined map to the control character
// of the same number, as the platform's own conversion does, so that every byte survives.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::u16string Windows1252Codec::Decode(std::string_view bytes) const {
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        text[i] = b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : static_cast<char16_t>(b);
    }
    return text;
}

bool Windows1252Codec::Encode(std::u16string_view text, std::string& out) const {
    out.reserve(out.size() + text.size());
    for (const char16_t c : text) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        std::size_t i = 0;
        while (i < kHighControls.size() && kHighControls[i] != c) ++i;
        if (i == kHighControls.size()) return false;
        out.push_back(static_cast<char>(0x80 + i));
    }
    return true;
}

}  // namespace tavrin
