#pragma once
// The macro manager's working copy of the selected macro, and the edits that every operation on
// it shares. The buffer names its macro by library position, never by pointer: the library frees
// and reloads its records, and a pointer would outlive them.
#include <bitset>
#include <cstdint>
#include <string_view>

#include "option/macros/macro_record.h"

namespace tavrin {

struct MacroEditBuffer {
    int currentMacro = -1;  // library position of the macro being edited; -1 none
    std::uint32_t events[kMaxMacroEvents] = {};
    int eventCount = 0;       // 0..50
    int insertionIndex = -1;  // -1 appends recorded events; otherwise where the next one goes
    bool recording = false;
    bool recordDelays = false;
    bool firstEventSeen = false;  // an event was taken since recording started
    // Key codes whose press this recording took and whose release it has not seen yet: a key
    // that was already down when recording started gives neither its press nor its release.
    std::bitset<256> keysDown;
    int lastChangedEvent = -1;    // the event the last operation touched: the caret goes there

    bool Full() const { return eventCount >= kMaxMacroEvents; }
    MacroEvent EventAt(int position) const { return MacroEvent{events[position]}; }

    // No events, every slot zero, appending.
    void Clear();
    // Puts `event` at `position` (clamped to 0..eventCount), moving the later events up one
    // place. False, changing nothing, when the buffer is full.
    bool InsertEventAt(int position, MacroEvent event);
    // Removes the event at `position` with its delay, moving the later events down one place and
    // zeroing the freed slot. False when there is no such event.
    bool RemoveEventAt(int position);
    // Sets the delay that follows the event at `position`; false when there is no such event.
    bool SetDelayAt(int position, std::uint16_t delayMs);
};

// The leading decimal number of `text` after leading blanks, with an optional sign; 0 when there
// is none. Digits beyond any range saturate instead of overflowing, so every input is safe.
long long LeadingNumber(std::u16string_view text);
// A delay the user typed: below 1 becomes 1, above 65534 becomes 65535.
std::uint16_t ParseDelayText(std::u16string_view text);
// A repeat count the user typed: 0 or less becomes 1, 256 or more becomes 255.
int ParseRepeatText(std::u16string_view text);

}  // namespace tavrin
