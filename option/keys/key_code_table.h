#pragma once
// The conversion table between the platform's virtual keys, KeyCodes and set-1 scan codes.
// Lookups scan from the first row and take the first match, so row order is part of the data:
// virtual key 242 reads as KeyCode 136 (row 125) while KeyCode 242 reads back as 242 (row 130).
#include <array>
#include <cstddef>
#include <cstdint>

namespace tavrin {

struct KeyCodeRow {
    std::int32_t virtualKey;
    std::int32_t keyCode;
    std::int32_t scanCode;  // 0: the row names no key position
};
static_assert(sizeof(KeyCodeRow) == 12);
static_assert(offsetof(KeyCodeRow, virtualKey) == 0);
static_assert(offsetof(KeyCodeRow, keyCode) == 4);
static_assert(offsetof(KeyCodeRow, scanCode) == 8);

// clang-format off
inline constexpr std::array<KeyCodeRow, 134> KeyCodeTable = {{
    // 0..25 letters
    {65, 4, 30}, {66, 5, 48}, {67, 6, 46}, {68, 7, 32}, {69, 8, 18}, {70, 9, 33}, {71, 10, 34},
    {72, 11, 35}, {73, 12, 23}, {74, 13, 36}, {75, 14, 37}, {76, 15, 38}, {77, 16, 50},
    {78, 17, 49}, {79, 18, 24}, {80, 19, 25}, {81, 20, 16}, {82, 21, 19}, {83, 22, 31},
    {84, 23, 20}, {85, 24, 22}, {86, 25, 47}, {87, 26, 17}, {88, 27, 45}, {89, 28, 21},
    {90, 29, 44},
    // 26..35 digits 1..9, 0
    {49, 30, 2}, {50, 31, 3}, {51, 32, 4}, {52, 33, 5}, {53, 34, 6}, {54, 35, 7}, {55, 36, 8},
    {56, 37, 9}, {57, 38, 10}, {48, 39, 11},
    // 36..52 Enter, Esc, Backspace, Tab, Space, punctuation, Caps Lock
    {13, 40, 28}, {27, 41, 1}, {8, 42, 14}, {9, 43, 15}, {32, 44, 57}, {189, 45, 12},
    {187, 46, 13}, {219, 47, 26}, {221, 48, 27}, {220, 49, 43}, {186, 51, 39}, {222, 52, 40},
    {192, 53, 41}, {188, 54, 51}, {190, 55, 52}, {191, 56, 53}, {20, 57, 58},
    // 53..64 F1..F12
    {112, 58, 59}, {113, 59, 60}, {114, 60, 61}, {115, 61, 62}, {116, 62, 63}, {117, 63, 64},
    {118, 64, 65}, {119, 65, 66}, {120, 66, 67}, {121, 67, 68}, {122, 68, 87}, {123, 69, 88},
    // 65..96 Print Screen .. arrows, keypad, the extra backslash key, the application key
    {44, 70, 0}, {145, 71, 0}, {19, 72, 0}, {45, 73, 0}, {36, 74, 0}, {33, 75, 0}, {46, 76, 0},
    {35, 77, 0}, {34, 78, 0}, {39, 79, 0}, {37, 80, 0}, {40, 81, 0}, {38, 82, 0}, {144, 83, 0},
    {111, 84, 0}, {106, 85, 0}, {109, 86, 0}, {107, 87, 0}, {108, 88, 0}, {97, 89, 0},
    {98, 90, 0}, {99, 91, 0}, {100, 92, 0}, {101, 93, 0}, {103, 95, 0}, {102, 94, 0},
    {104, 96, 0}, {105, 97, 0}, {96, 98, 0}, {110, 99, 0}, {226, 100, 0}, {93, 101, 0},
    // 97..104 modifiers
    {162, 224, 0}, {160, 225, 0}, {164, 226, 0}, {91, 227, 0}, {163, 228, 0}, {161, 229, 0},
    {165, 230, 0}, {92, 231, 0},
    // 105..122 browser, volume, media and launch keys
    {166, 112, 0}, {167, 113, 0}, {168, 114, 0}, {169, 115, 0}, {170, 116, 0}, {171, 117, 0},
    {172, 118, 0}, {173, 119, 0}, {174, 120, 0}, {175, 121, 0}, {176, 122, 0}, {177, 123, 0},
    {178, 124, 0}, {179, 125, 0}, {180, 126, 0}, {181, 127, 0}, {182, 128, 0}, {183, 129, 0},
    // 123..128 layout-specific keys
    {240, 232, 0}, {233, 233, 0}, {242, 136, 0}, {243, 235, 0}, {244, 236, 0}, {245, 237, 0},
    // 129..133 mouse buttons
    {241, 241, 0}, {242, 242, 0}, {243, 243, 0}, {244, 244, 0}, {245, 245, 0},
}};
// clang-format on

}  // namespace tavrin
