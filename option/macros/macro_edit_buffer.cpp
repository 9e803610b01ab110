#include "option/macros/macro_edit_buffer.h"

#include <algorithm>
#include <limits>

namespace tavrin {

void MacroEditBuffer::Clear() {
    std::fill(std::begin(events), std::end(events), 0u);
    eventCount = 0;
    insertionIndex = -1;
}

bool MacroEditBuffer::InsertEventAt(int position, MacroEvent event) {
    if (Full()) return false;
    position = std::clamp(position, 0, eventCount);
    std::copy_backward(events + position, events + eventCount, events + eventCount + 1);
    events[position] = event.value;
    ++eventCount;
    return true;
}

bool MacroEditBuffer::RemoveEventAt(int position) {
    if (position < 0 || position >= eventCount) return false;
    std::copy(events + position + 1, events + eventCount, events + position);
    --eventCount;
    events[eventCount] = 0;
    return true;
}

bool MacroEditBuffer::SetDelayAt(int position, std::uint16_t delayMs) {
    if (position < 0 || position >= eventCount) return false;
    events[position] = (events[position] & 0xFFFFu) | static_cast<std::uint32_t>(delayMs) << 16;
    return true;
}

long long LeadingNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    // Far beyond any range a caller clamps to, and far from overflowing.
    constexpr long long kSaturated = std::numeric_limits<int>::max() * 4LL;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = std::min(value * 10 + (text[i] - u'0'), kSaturated);
    }
    return negative ? -value : value;
}

std::uint16_t ParseDelayText(std::u16string_view text) {
    return static_cast<std::uint16_t>(std::clamp(LeadingNumber(text), 1LL, 65535LL));
}

int ParseRepeatText(std::u16string_view text) {
    return static_cast<int>(std::clamp(LeadingNumber(text), 1LL, 255LL));
}

}  // namespace tavrin
