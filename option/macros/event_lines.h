#pragma once
// How the event list shows a macro: one line per event, and a second one after each event
// whose delay is not zero. Each line's item value tells the window which event it belongs to
// and which marker to draw in front of it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/language.h"
#include "option/keys/keyboard_layout.h"
#include "option/macros/macro_edit_buffer.h"
#include "option/macros/macro_ports.h"

namespace tavrin {

inline constexpr std::uint16_t kLineKeyPressed = 0x8A;
inline constexpr std::uint16_t kLineKeyReleased = 0x89;
inline constexpr std::uint16_t kLineMouseButton = 0x92;
inline constexpr std::uint16_t kLineDelay = 0x87;

inline constexpr KeyCode kFirstMouseButtonCode = 241;  // L, R, M, Button 4, Button 5
inline constexpr KeyCode kLastMouseButtonCode = 245;

constexpr std::uint32_t EventLineValue(int eventPosition, std::uint16_t kind) {
    return static_cast<std::uint32_t>(eventPosition + 1) << 16 | kind;
}
// The event a line belongs to: (item value >> 16) - 1.
constexpr int EventOfLine(std::uint32_t itemValue) { return static_cast<int>(itemValue >> 16) - 1; }
constexpr bool IsDelayLine(std::uint32_t itemValue) { return (itemValue & 0xFFFF) == kLineDelay; }

struct EventListRendering {
    std::vector<EventLine> lines;
    int caretLine = -1;  // -1 when there are no lines
};

// The lines of the buffer's events. The caret goes to the last line of `lastChangedEvent`, or
// to `caretTarget` when no line belongs to that event; a target out of range means the last
// line, and a target well inside the list moves two lines on so that what follows it shows.
EventListRendering RenderEventLines(const MacroEditBuffer& buffer, int caretTarget,
                                    const KeyboardLayout& layout, const LanguageLookup& language);

// One event's text: the key's name on the active layout, or the mouse button with " Down" or
// " Up".
std::u16string EventText(MacroEvent event, const KeyboardLayout& layout, const LanguageLookup& language);
// "%d ms".
std::u16string DelayText(std::uint16_t delayMs);
// The count of used places while recording, "17 / 50", from its language string.
std::u16string RecordCountText(int eventCount, const LanguageLookup& language);

}  // namespace tavrin
