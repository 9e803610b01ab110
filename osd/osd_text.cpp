#include "osd/osd_text.h"

#include <algorithm>
#include <cstdio>

namespace tavrin {
namespace {

std::u16string Widen(const char* ascii) {
    std::u16string text;
    for (; *ascii != '\0'; ++ascii) text.push_back(static_cast<char16_t>(*ascii));
    return text;
}

}  // namespace

int OverlayFontHeight(DisplayScale scale) { return std::max(1, scale.Px(kOsdFontHeight)); }

std::u16string ProfileText(std::uint16_t profileIndex) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Profile %d", profileIndex + 1);
    return Widen(buffer);
}

std::u16string MacroText(std::uint32_t number, std::u16string_view name) {
    // The slot number is unsigned all the way: a stored "-1" reads as 4294967295 and shows as
    // a large F number rather than a negative one.
    char buffer[32];
    if (number < 20) {
        std::snprintf(buffer, sizeof buffer, "M_%02u: ", static_cast<unsigned>(number + 1));
    } else {
        std::snprintf(buffer, sizeof buffer, "F_%02u: ", static_cast<unsigned>(number - 19));
    }
    std::u16string text = Widen(buffer);
    text.append(name);
    return text;
}

}  // namespace tavrin
