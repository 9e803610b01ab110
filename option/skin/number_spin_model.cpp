#include "option/skin/number_spin_model.h"

#include <algorithm>
#include <climits>

namespace tavrin {
namespace {

long long StepOf(const SpinRange& range) { return range.step < 1 ? 1 : range.step; }

// step * ((t + step / 2) / step), with C's division that truncates toward zero.
long long Nearest(long long t, long long step) { return step * ((t + step / 2) / step); }

int ToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

std::optional<int> SpinUp(int current, const SpinRange& range) {
    if (current > range.maximum) return std::nullopt;
    const long long step = StepOf(range);
    const long long t = std::min<long long>(static_cast<long long>(current) + step, range.maximum);
    return ToInt(Nearest(std::max<long long>(t, range.minimum), step));
}

std::optional<int> SpinDown(int current, const SpinRange& range) {
    if (current < range.minimum) return std::nullopt;
    const long long step = StepOf(range);
    const long long t = std::max<long long>(static_cast<long long>(current) - step, range.minimum);
    return ToInt(Nearest(std::min<long long>(t, range.maximum), step));
}

int SpinSnap(int typed, const SpinRange& range) {
    const long long snapped = Nearest(typed, StepOf(range));
    if (range.maximum < range.minimum) return range.minimum;
    return ToInt(std::clamp<long long>(snapped, range.minimum, range.maximum));
}

int SpinTextLimit(int minimum, int maximum) {
    const int digits = static_cast<int>(FormatInt(maximum).size());
    return minimum < 0 ? digits + 1 : digits;
}

int ReadLeadingInt(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = std::min<long long>(value * 10 + (text[i] - u'0'), static_cast<long long>(INT_MAX) + 1);
    }
    return ToInt(negative ? -value : value);
}

std::u16string FormatInt(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

}  // namespace tavrin
