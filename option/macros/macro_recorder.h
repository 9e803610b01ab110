#pragma once
// Turning hooked keys into macro events. What the recorder remembers between keys outlives any
// one recording and any one manager window: the program holds one RecorderMemory, so a key
// still held when a recording ended does not start the next one with its repeats.
#include <cstdint>

#include "option/keys/keyboard_hook.h"
#include "option/keys/keyboard_layout.h"
#include "option/macros/macro_edit_buffer.h"

namespace tavrin {

struct RecorderMemory {
    std::uint32_t previousVirtualKey = 0;
    std::uint32_t previousFlags = 0;
    std::uint32_t previousEventTimeMs = 0;  // 0 again whenever a recording stops
};

// Virtual keys that never become events: they have no key of their own on this keyboard.
bool IsDroppedVirtualKey(std::uint32_t virtualKey);

// The device code a recorded virtual key stands for; 0 when the key catalogue has none (such a
// key is dropped, as the key capture panel drops it). Keypad Enter arrives as Return with the
// extended flag and is told apart; 0xDD keeps its own number.
KeyCode RecordedKeyCode(HookedKey key, const KeyboardLayout& layout);

struct RecordedKey {
    bool counted = false;   // passed the filters: the time is taken and the list shows it again
    bool inserted = false;  // an event went into the buffer
};

// One hooked key into the buffer while recording, at tick `nowMs`: repeats of a held key are
// dropped, the time since the previous event becomes that event's delay when record delays are
// on (65535 at most), and the event is appended or inserted at the insertion index. A full
// buffer takes no event. Stopping at 50 is the caller's.
RecordedKey RecordKey(MacroEditBuffer& buffer, RecorderMemory& memory, HookedKey key, std::uint32_t nowMs,
                      const KeyboardLayout& layout);

}  // namespace tavrin
