// The keyboard map page: one key cap per key position, laid out as the factory key table orders
// the positions (function row, number row, Tab and Caps rows around an ISO-shaped Enter with
// "\" on the Caps row, Shift row, bottom row, navigation block, numeric keypad). Key k sits
// under "BUTTONPOS" key k + 40. Caps carry no legends: the page draws them for the active
// keyboard layout.
#include "skins/skin_layout.h"

#include <array>
#include <string>

namespace tavrin::skins {

namespace {

// Position of one key in quarter key units; row 0 is the function row, rows 1..5 the block.
struct KeySpot {
    int column;  // quarter units from the left edge of the main block
    int width;   // quarter units
    int row;
    int rows;         // 2 for the keypad's plus and Enter and for the main Enter
    const char* tip;  // empty for keys whose legend depends on the keyboard layout
};

constexpr int kUnit = 34;        // pixels per key unit
constexpr int kBlockUnits = 23;  // main block, navigation block and keypad with gaps
constexpr int kLeft = (kPageArea.w - kBlockUnits * kUnit) / 2;
constexpr int kTop = 79;

// Rows in half units from the top: the function row stands half a unit above the block.
constexpr std::array<int, 7> kRowHalfUnits = {0, 3, 5, 7, 9, 11, 13};

// clang-format off
constexpr std::array<KeySpot, 104> kKeys = {{
    {0, 4, 0, 1, "Esc"},
    {8, 4, 0, 1, "F1"}, {12, 4, 0, 1, "F2"}, {16, 4, 0, 1, "F3"}, {20, 4, 0, 1, "F4"},
    {26, 4, 0, 1, "F5"}, {30, 4, 0, 1, "F6"}, {34, 4, 0, 1, "F7"}, {38, 4, 0, 1, "F8"},
    {44, 4, 0, 1, "F9"}, {48, 4, 0, 1, "F10"}, {52, 4, 0, 1, "F11"}, {56, 4, 0, 1, "F12"},
    {62, 4, 0, 1, "Print Screen"}, {66, 4, 0, 1, "Scroll Lock"}, {70, 4, 0, 1, "Pause"},
    // 16..29 number row
    {0, 4, 1, 1, ""}, {4, 4, 1, 1, ""}, {8, 4, 1, 1, ""}, {12, 4, 1, 1, ""}, {16, 4, 1, 1, ""},
    {20, 4, 1, 1, ""}, {24, 4, 1, 1, ""}, {28, 4, 1, 1, ""}, {32, 4, 1, 1, ""}, {36, 4, 1, 1, ""},
    {40, 4, 1, 1, ""}, {44, 4, 1, 1, ""}, {48, 4, 1, 1, ""}, {52, 8, 1, 1, "Backspace"},
    // 30..43 Tab row; the Enter cap covers the Tab and Caps rows
    {0, 6, 2, 1, "Tab"}, {6, 4, 2, 1, ""}, {10, 4, 2, 1, ""}, {14, 4, 2, 1, ""},
    {18, 4, 2, 1, ""}, {22, 4, 2, 1, ""}, {26, 4, 2, 1, ""}, {30, 4, 2, 1, ""},
    {34, 4, 2, 1, ""}, {38, 4, 2, 1, ""}, {42, 4, 2, 1, ""}, {46, 4, 2, 1, ""},
    {50, 4, 2, 1, ""}, {54, 6, 2, 2, "Enter"},
    // 44..56 Caps row, "\" left of the Enter cap's foot
    {0, 7, 3, 1, "Caps Lock"}, {7, 4, 3, 1, ""}, {11, 4, 3, 1, ""}, {15, 4, 3, 1, ""},
    {19, 4, 3, 1, ""}, {23, 4, 3, 1, ""}, {27, 4, 3, 1, ""}, {31, 4, 3, 1, ""},
    {35, 4, 3, 1, ""}, {39, 4, 3, 1, ""}, {43, 4, 3, 1, ""}, {47, 4, 3, 1, ""},
    {51, 4, 3, 1, ""},
    // 57..68 Shift row
    {0, 9, 4, 1, "Left Shift"}, {9, 4, 4, 1, ""}, {13, 4, 4, 1, ""}, {17, 4, 4, 1, ""},
    {21, 4, 4, 1, ""}, {25, 4, 4, 1, ""}, {29, 4, 4, 1, ""}, {33, 4, 4, 1, ""},
    {37, 4, 4, 1, ""}, {41, 4, 4, 1, ""}, {45, 4, 4, 1, ""}, {49, 11, 4, 1, "Right Shift"},
    // 69..76 bottom row
    {0, 5, 5, 1, "Left Ctrl"}, {5, 5, 5, 1, "Left Windows"}, {10, 5, 5, 1, "Left Alt"},
    {15, 25, 5, 1, "Space"}, {40, 5, 5, 1, "Right Alt"}, {45, 5, 5, 1, "Right Windows"},
    {50, 5, 5, 1, "Application"}, {55, 5, 5, 1, "Right Ctrl"},
    // 77..86 navigation block, column by column
    {62, 4, 1, 1, "Insert"}, {62, 4, 2, 1, "Delete"}, {62, 4, 5, 1, "Left Arrow"},
    {66, 4, 1, 1, "Home"}, {66, 4, 2, 1, "End"}, {66, 4, 4, 1, "Up Arrow"},
    {66, 4, 5, 1, "Down Arrow"}, {70, 4, 1, 1, "Page Up"}, {70, 4, 2, 1, "Page Down"},
    {70, 4, 5, 1, "Right Arrow"},
    // 87..103 numeric keypad, column by column
    {76, 4, 1, 1, "Num Lock"}, {76, 4, 2, 1, "Num 7"}, {76, 4, 3, 1, "Num 4"},
    {76, 4, 4, 1, "Num 1"}, {76, 8, 5, 1, "Num 0"}, {80, 4, 1, 1, "Num /"},
    {80, 4, 2, 1, "Num 8"}, {80, 4, 3, 1, "Num 5"}, {80, 4, 4, 1, "Num 2"},
    {84, 4, 1, 1, "Num *"}, {84, 4, 2, 1, "Num 9"}, {84, 4, 3, 1, "Num 6"},
    {84, 4, 4, 1, "Num 3"}, {84, 4, 5, 1, "Num ."}, {88, 4, 1, 1, "Num -"},
    {88, 4, 2, 2, "Num +"}, {88, 4, 4, 2, "Num Enter"},
}};
// clang-format on

constexpr int QuarterToPixel(int quarters) { return kLeft + (quarters * kUnit + 2) / 4; }
constexpr int RowToPixel(int row) { return kTop + kRowHalfUnits[row] * kUnit / 2; }

}  // namespace

WindowLayout KeyboardPageLayout() {
    WindowLayout w;
    w.iniName = "skin_main.ini";
    w.pictureStem = "keyboard";
    w.width = kPageArea.w;
    w.height = kPageArea.h;
    w.outline = Outline::Rectangle;
    w.base = colours::kBase;

    const int blockWidth = kBlockUnits * kUnit;
    const int blockHeight = kRowHalfUnits[6] * kUnit / 2;
    w.panels = {{PanelKind::Plate, {kLeft - 14, kTop - 14, blockWidth + 28, blockHeight + 28}}};

    for (int k = 0; k < 104; ++k) {
        const KeySpot& s = kKeys[k];
        const int left = QuarterToPixel(s.column);
        const int right = QuarterToPixel(s.column + s.width);
        const int top = RowToPixel(s.row);
        const int bottom = RowToPixel(s.row + s.rows);
        // One pixel of the cell stays with the plate, so neighbouring buttons never touch.
        Control key;
        key.key = k + 40;
        key.name = "KEY_" + std::to_string(k);
        key.rect = {left + 1, top + 1, right - left - 2, bottom - top - 2};
        key.tip = s.tip;
        key.look = k == 43 ? Look::EnterKey : Look::KeyCap;
        w.controls.push_back(key);
    }
    w.regionMasks = {{83, "enter_key_mask.bmp"}};
    return w;
}

EnterShape EnterKeyShape() {
    // The top of the cap ends where the other Tab-row caps end; the foot starts where "\" ends
    // plus the gap every pair of neighbouring caps has.
    return {QuarterToPixel(55) - QuarterToPixel(54), RowToPixel(3) - RowToPixel(2) - 2};
}

}  // namespace tavrin::skins
