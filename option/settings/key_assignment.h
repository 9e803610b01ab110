#pragma once
// The 796-byte multi-key assignment record, 30 per profile. It travels byte for byte to the
// device and into the profile files, so its layout is a wire format.
#include <cstddef>
#include <cstdint>

namespace tavrin {

inline constexpr int kMacroNameUnits = 24;
inline constexpr int kMacroEventSlots = 50;
inline constexpr int kLaunchPathUnits = 260;
inline constexpr int kComboKeySlots = 4;

struct KeyAssignment {
    std::uint8_t key;     // KeyIndex of the key that owns the entry
    std::uint8_t action;  // device function code
    std::uint8_t kind;    // AssignmentKind 1..9
    std::uint8_t reserved0;
    std::int32_t libraryIndex;  // macro: library position when chosen, -1 none
    std::int32_t playMode;      // macro: 0, 1 or 2
    std::uint8_t reserved1[2];
    std::uint16_t keys[kComboKeySlots];      // combination: KeyCodes in the order pressed
    char16_t macroName[kMacroNameUnits];     // macro: NUL-terminated name
    std::uint16_t count;                     // combination: key count; macro: event count
    std::int32_t repeatCount;                // macro
    std::uint32_t events[kMacroEventSlots];  // macro: MacroEvent words
    char16_t path[kLaunchPathUnits];         // launch application: full program path
};

static_assert(sizeof(KeyAssignment) == 796);
static_assert(offsetof(KeyAssignment, key) == 0);
static_assert(offsetof(KeyAssignment, action) == 1);
static_assert(offsetof(KeyAssignment, kind) == 2);
static_assert(offsetof(KeyAssignment, libraryIndex) == 4);
static_assert(offsetof(KeyAssignment, playMode) == 8);
static_assert(offsetof(KeyAssignment, keys) == 14);
static_assert(offsetof(KeyAssignment, macroName) == 22);
static_assert(offsetof(KeyAssignment, count) == 70);
static_assert(offsetof(KeyAssignment, repeatCount) == 72);
static_assert(offsetof(KeyAssignment, events) == 76);
static_assert(offsetof(KeyAssignment, path) == 276);

}  // namespace tavrin
