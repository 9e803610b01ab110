#include "option/macros/macro_recorder.h"

#include <algorithm>

#include "option/keys/key_catalogue.h"

namespace tavrin {
namespace {

constexpr std::uint32_t kReturnKey = 13;
constexpr std::uint32_t kKeypadEnterKey = 108;
constexpr std::uint32_t kOwnCodeKey = 0xDD;
constexpr std::uint32_t kMaxDelayMs = 65535;

}  // namespace

bool IsDroppedVirtualKey(std::uint32_t virtualKey) {
    return virtualKey == 0xDC || virtualKey == 0xE2 || virtualKey == 0xF0 ||
           (virtualKey >= 0xF2 && virtualKey <= 0xF4);
}

KeyCode RecordedKeyCode(HookedKey key, const KeyboardLayout& layout) {
    std::uint32_t virtualKey = key.virtualKey;
    if (virtualKey == kReturnKey && (key.flags & kHookedKeyExtended) != 0) virtualKey = kKeypadEnterKey;
    if (virtualKey == kOwnCodeKey) return static_cast<KeyCode>(kOwnCodeKey);
    return KeyCodeFromVirtualKey(virtualKey, layout).value_or(KeyCode{0});
}

RecordedKey RecordKey(MacroEditBuffer& buffer, RecorderMemory& memory, HookedKey key, std::uint32_t nowMs,
                      const KeyboardLayout& layout) {
    // A held key repeats its press with the same flags; the comparison sees every key, even the
    // ones dropped below, so a dropped key between two presses of A keeps both.
    if (key.virtualKey == memory.previousVirtualKey && key.flags == memory.previousFlags) return {};
    memory.previousVirtualKey = key.virtualKey;
    memory.previousFlags = key.flags;

    const bool keypadEnter = key.virtualKey == kReturnKey && (key.flags & kHookedKeyExtended) != 0;
    if (!keypadEnter && IsDroppedVirtualKey(key.virtualKey)) return {};
    const KeyCode code = RecordedKeyCode(key, layout);
    if (code == 0) return {};

    // A release counts only after its own press: a key held since before the recording started
    // (the Enter that chose "Record after", a key pressed a moment before the hook was in
    // place) would otherwise leave half a keystroke in the macro.
    const bool release = (key.flags & kHookedKeyReleased) != 0;
    if (release && !buffer.keysDown.test(code)) return {};

    if (buffer.recordDelays && buffer.firstEventSeen) {
        // Unsigned difference: right across the tick count's wrap as well.
        const std::uint32_t elapsed = std::min(nowMs - memory.previousEventTimeMs, kMaxDelayMs);
        const int before = buffer.insertionIndex < 0 ? buffer.eventCount - 1 : buffer.insertionIndex - 1;
        buffer.SetDelayAt(before, static_cast<std::uint16_t>(elapsed));
    }

    const auto transition = release ? KeyTransition::Release : KeyTransition::Press;
    RecordedKey result{.counted = true};
    const int position = buffer.insertionIndex < 0 ? buffer.eventCount
                                                   : std::min(buffer.insertionIndex, buffer.eventCount);
    if (buffer.InsertEventAt(position, MacroEvent::Make(code, transition, 0))) {
        if (buffer.insertionIndex >= 0) buffer.insertionIndex = position + 1;
        buffer.lastChangedEvent = position;
        buffer.keysDown.set(code, !release);
        result.inserted = true;
    }
    memory.previousEventTimeMs = nowMs;
    buffer.firstEventSeen = true;
    return result;
}

}  // namespace tavrin
