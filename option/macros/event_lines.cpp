#include "option/macros/event_lines.h"

#include <string>

#include "lan/string_numbers.h"
#include "option/keys/key_catalogue.h"

namespace tavrin {
namespace {

std::u16string Decimal(long long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool IsMouseButton(KeyCode code) { return code >= kFirstMouseButtonCode && code <= kLastMouseButtonCode; }

std::uint16_t LineKind(MacroEvent event) {
    if (IsMouseButton(event.Code())) return kLineMouseButton;
    return event.IsPress() ? kLineKeyPressed : kLineKeyReleased;
}

}  // namespace

std::u16string EventText(MacroEvent event, const KeyboardLayout& layout, const LanguageLookup& language) {
    std::u16string text = KeyDisplayName(event.Code(), layout, language);
    if (IsMouseButton(event.Code())) text += event.IsPress() ? u" Down" : u" Up";
    return text;
}

std::u16string DelayText(std::uint16_t delayMs) { return Decimal(delayMs) + u" ms"; }

std::u16string RecordCountText(int eventCount, const LanguageLookup& language) {
    // The language string holds the two numbers as %d; a translation may reorder the words
    // around them but keeps their order.
    const std::u16string format = language.Text(kRecordCountString);
    const std::u16string numbers[] = {Decimal(eventCount), Decimal(kMaxMacroEvents)};
    std::u16string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'd' && next < 2) {
            text += numbers[next++];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

EventListRendering RenderEventLines(const MacroEditBuffer& buffer, int caretTarget,
                                    const KeyboardLayout& layout, const LanguageLookup& language) {
    EventListRendering rendering;
    rendering.lines.reserve(static_cast<std::size_t>(buffer.eventCount) * 2);
    int target = caretTarget;
    const int count = UsableEventCount(buffer.eventCount);
    for (int i = 0; i < count; ++i) {
        const MacroEvent event = buffer.EventAt(i);
        rendering.lines.push_back({EventText(event, layout, language), EventLineValue(i, LineKind(event))});
        if (event.DelayMs() != 0) {
            rendering.lines.push_back({DelayText(event.DelayMs()), EventLineValue(i, kLineDelay)});
        }
        if (i == buffer.lastChangedEvent) target = static_cast<int>(rendering.lines.size()) - 1;
    }
    const int lineCount = static_cast<int>(rendering.lines.size());
    if (lineCount == 0) return rendering;
    if (target < 0 || target >= lineCount) target = lineCount - 1;
    // Two lines of what follows the caret stay in view, except near either end of the list.
    if (target > 3 && target < lineCount - 3) target += 2;
    rendering.caretLine = target;
    return rendering;
}

}  // namespace tavrin
