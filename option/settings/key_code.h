#pragma once
// Key codes and key positions, and the factory table of what every key position sends.
#include <array>
#include <cstdint>

namespace tavrin {

using KeyCode = std::uint8_t;   // HID usage, device function code, or entry reference
using KeyIndex = std::uint8_t;  // 0..103, a physical key position

inline constexpr int kKeyCount = 104;
inline constexpr int kEntryCount = 30;
inline constexpr KeyCode kFirstEntryCode = 152;
inline constexpr KeyCode kLastEntryCode = 181;

// Values 0..103: the default KeyCode of each KeyIndex. Values 104..133: the 30 entry codes in
// the order in which free entries are searched.
// clang-format off
inline constexpr std::array<KeyCode, 134> DefaultKeyTable = {
    41,                                                          // 0 Esc
    208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219,  // 1..12 function row
    70, 71, 72,                                                  // 13..15 Print Screen, Scroll Lock, Pause
    53, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 45, 46, 42,      // 16..29 number row
    43, 20, 26, 8, 21, 23, 28, 24, 12, 18, 19, 47, 48, 40,       // 30..43 Tab row, Enter
    57, 4, 22, 7, 9, 10, 11, 13, 14, 15, 51, 52, 49,             // 44..56 Caps row
    225, 29, 27, 6, 25, 5, 17, 16, 54, 55, 56, 229,              // 57..68 Shift row
    224, 220, 226, 44, 230, 231, 101, 228,                       // 69..76 bottom row
    73, 76, 80, 74, 77, 82, 81, 75, 78, 79,                      // 77..86 navigation block
    83, 95, 92, 89, 98, 84, 96, 93, 90, 85, 97, 94, 91, 99, 86, 87, 88,  // 87..103 keypad
    152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166,
    167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181,
};
// clang-format on

}  // namespace tavrin
