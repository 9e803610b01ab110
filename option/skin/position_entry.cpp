#include "option/skin/position_entry.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tavrin {
namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// One "%d" of a formatted scan; false (nothing consumed that matters) when no digit follows.
bool ScanInt(std::u16string_view& text, int& value) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
    const std::size_t firstDigit = at;
    std::int64_t magnitude = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[at] - u'0'), std::int64_t{1} << 40);
        ++at;
    }
    if (at == firstDigit) return false;
    value = Saturate(negative ? -magnitude : magnitude);
    text.remove_prefix(at);
    return true;
}

}  // namespace

PositionEntry ParsePositionEntry(std::u16string_view text) {
    PositionEntry entry;
    const std::size_t firstComma = text.find(u',');
    std::u16string_view numbers = text;
    if (firstComma != std::u16string_view::npos) {
        entry.name = text.substr(0, std::min(firstComma, kPositionNameUnits));
        numbers = text.substr(firstComma + 1);
    }

    int values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (numbers.empty() || numbers.front() != u',') break;
            numbers.remove_prefix(1);
        }
        if (!ScanInt(numbers, values[i])) break;
    }
    const auto [x, y, w, h] = values;
    entry.rect = SkinRect{x, y, Saturate(std::int64_t{x} + w), Saturate(std::int64_t{y} + h)};

    const std::size_t lastComma = text.rfind(u',');
    const std::u16string_view tip =
        Trim(lastComma == std::u16string_view::npos ? text : text.substr(lastComma + 1));
    entry.tip = tip.substr(0, std::min(tip.size(), kPositionTipUnits));
    return entry;
}

}  // namespace tavrin
