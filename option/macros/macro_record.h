#pragma once
// One macro as the library and sequence.dat hold it, and the 32-bit event word that macros
// and key entries share.
#include <cstddef>
#include <cstdint>

#include "option/settings/key_assignment.h"
#include "option/settings/key_code.h"

namespace tavrin {

inline constexpr int kMacroRecordNameUnits = 50;
inline constexpr int kMaxMacroEvents = kMacroEventSlots;  // 50

struct MacroRecord {
    char16_t name[kMacroRecordNameUnits];   // at most 49 characters; unused units zero
    std::int32_t repeatCount;               // 1..255 once set in the manager; 0 never set
    std::int32_t eventCount;                // 0..50
    std::uint32_t events[kMaxMacroEvents];  // MacroEvent words
};

static_assert(sizeof(MacroRecord) == 308);
static_assert(offsetof(MacroRecord, name) == 0);
static_assert(offsetof(MacroRecord, repeatCount) == 100);
static_assert(offsetof(MacroRecord, eventCount) == 104);
static_assert(offsetof(MacroRecord, events) == 108);

enum class KeyTransition : std::uint8_t { Press = 1, Release = 2 };

// Bits 0-7 key code, 8-15 press or release, 16-31 the delay in ms that follows the event.
struct MacroEvent {
    std::uint32_t value = 0;

    static constexpr MacroEvent Make(KeyCode code, KeyTransition transition, std::uint16_t delayMs) {
        return {static_cast<std::uint32_t>(code) | static_cast<std::uint32_t>(transition) << 8 |
                static_cast<std::uint32_t>(delayMs) << 16};
    }
    constexpr KeyCode Code() const { return static_cast<KeyCode>(value & 0xFF); }
    constexpr std::uint8_t Transition() const { return static_cast<std::uint8_t>(value >> 8 & 0xFF); }
    constexpr bool IsPress() const { return Transition() == static_cast<std::uint8_t>(KeyTransition::Press); }
    constexpr std::uint16_t DelayMs() const { return static_cast<std::uint16_t>(value >> 16); }
};

// Event counts from files and images are trusted only this far.
constexpr int UsableEventCount(long long count) {
    return count < 0 ? 0 : count > kMaxMacroEvents ? kMaxMacroEvents : static_cast<int>(count);
}

}  // namespace tavrin
