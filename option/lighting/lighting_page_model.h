#pragma once
// The lighting page without the window system: its four menus and the captions of every
// stored value, which parts of the page a lighting mode shows, and what each control writes
// into the profile it edits (the current one of the working image). Nothing here reaches the
// keyboard; the next apply carries the profile's lighting change.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "option/settings/settings_block.h"
#include "option/skin/skin_rect.h"

namespace tavrin {

// Skin keys ("BUTTONPOS") of the page's controls.
inline constexpr int kModeChooserKey = 1;
inline constexpr int kControlChooserKey = 2;
inline constexpr int kPulsationChooserKey = 3;
inline constexpr int kControlSliderKey = 4;
inline constexpr int kPulsationSliderKey = 5;
inline constexpr int kTimeoutChooserKey = 65;
inline constexpr int kFirstSwatchKey = 7;        // set s, row r: 7 + 8 s + r (7..54)
inline constexpr int kFirstRowSelectorKey = 55;  // 55..62
inline constexpr int kFirstRowToggleKey = 66;    // 66..73
inline constexpr int kFirstDirectionKey = 63;    // 63, 64

inline constexpr int kColourSets = 6;  // AColor .. FColor
inline constexpr int kColourRows = kColourRowLength;
inline constexpr int kDirectionChoices = 2;

// The sliders' notification ids and their range.
inline constexpr int kControlSliderId = 201;
inline constexpr int kPulsationSliderId = 202;
inline constexpr int kSliderMinimum = 0;
inline constexpr int kSliderMaximum = 10;

enum class LightingMenu { Mode, Control, Pulsation, Timeout };

struct LightingMenuItem {
    unsigned commandId;
    unsigned textId;
    std::int32_t value;
};

struct LightingMenuTable {
    LightingMenu menu;
    int width;
    // Every command of the menu's block of ten belongs to it; one without an item stores 0.
    unsigned firstCommand;
    std::span<const LightingMenuItem> items;
};

// The items in menu order. Mode 1 has a command (1002) and a caption but no item.
inline constexpr std::array<LightingMenuItem, 6> kModeItems{{
    {1004, 64, 3},
    {1005, 65, 4},
    {1003, 63, 2},
    {1001, 61, 0},
    {1007, 69, 6},
    {1006, 66, 5},
}};
inline constexpr unsigned kHiddenModeCommand = 1002;
inline constexpr std::array<LightingMenuItem, 5> kControlItems{{
    {1011, 72, 0},
    {1012, 73, 1},
    {1013, 74, 2},
    {1014, 75, 3},
    {1015, 76, 4},
}};
inline constexpr std::array<LightingMenuItem, 5> kPulsationItems{{
    {1021, 67, 0},
    {1022, 68, 1},
    {1023, 69, 2},
    {1024, 70, 3},
    {1025, 71, 4},
}};
inline constexpr std::array<LightingMenuItem, 7> kTimeoutItems{{
    {1031, 145, 0},
    {1032, 146, 1},
    {1033, 147, 2},
    {1034, 148, 3},
    {1035, 149, 4},
    {1036, 150, 5},
    {1037, 151, 6},
}};

inline constexpr std::array<LightingMenuTable, 4> kLightingMenus{{
    {LightingMenu::Mode, 180, 1001, kModeItems},
    {LightingMenu::Control, 136, 1011, kControlItems},
    {LightingMenu::Pulsation, 136, 1021, kPulsationItems},
    {LightingMenu::Timeout, 180, 1031, kTimeoutItems},
}};
inline constexpr unsigned kCommandsPerMenu = 10;

const LightingMenuTable& MenuTable(LightingMenu menu);
// The menu whose block of commands holds `commandId`, or none.
std::optional<LightingMenu> MenuOfCommand(unsigned commandId);
// The value a command of `menu` stores: its item's value, 1 for the mode command without an
// item, 0 for any other command.
std::int32_t ValueOfCommand(LightingMenu menu, unsigned commandId);
// The language string a chooser shows for a stored value, also for values no item stores.
unsigned CaptionOf(LightingMenu menu, std::int32_t value);
std::int32_t FieldOf(const ProfileRecord& profile, LightingMenu menu);

// What a mode shows. Hidden controls are disabled too; shown ones are enabled.
struct LightingLayout {
    int mode = 0;  // the row of the table used: a stored mode outside 0..6 is laid out as 0
    bool swatches = false;
    bool rowSelectors = false;
    bool rowToggles = false;
    bool directionChoice = false;
    bool pulsationSlider = false;
    // The areas painted over with opaque black.
    bool coverGrid = false;
    bool coverDirection = false;
    bool coverSlider = false;
    friend bool operator==(const LightingLayout&, const LightingLayout&) = default;
};
LightingLayout LayoutOfMode(std::int32_t mode);

// Page client coordinates at 100 %; a page at another scale takes them to it.
inline constexpr SkinRect kGridCover{240, 50, 780, 345};
inline constexpr SkinRect kDirectionCover{41, 110, 282, 153};
inline constexpr SkinRect kSliderCover{41, 218, 241, 282};
// Drawn again, with the controls in them, after a layout that changes what the page shows.
inline constexpr std::array<SkinRect, 3> kLayoutInvalidated{{
    {240, 50, 780, 345},
    {41, 110, 241, 155},
    {41, 218, 241, 282},
}};

// The page's picture of a profile.
struct LightingView {
    std::int32_t mode = 0;  // as stored
    LightingLayout layout;
    std::array<unsigned, 4> captions{};  // in the order of LightingMenu
    int controlSlider = 0;
    int pulsationSlider = 0;
    int rowOn = -1;        // -1: a stored row outside 0..7 lights no selector
    int directionOn = -1;  // likewise for a value outside 0..1
    std::array<bool, kColourRows> rowFlags{};
    friend bool operator==(const LightingView&, const LightingView&) = default;
};
LightingView ViewOfLighting(const ProfileRecord& profile);

Colour SwatchColourOf(const ProfileRecord& profile, int set, int row);

// The edits of the page's controls.
void ChooseFromMenu(ProfileRecord& profile, LightingMenu menu, unsigned commandId);
// False, storing nothing, for any id but the two sliders' and for a value outside their range
// (a message any process can post).
bool MoveSlider(ProfileRecord& profile, int sliderId, int value);
// These store nothing for a cell, row or choice the page does not have.
void StoreSwatchColour(ProfileRecord& profile, int set, int row, Colour colour);
void ChooseColourRow(ProfileRecord& profile, int row);
void SetRowFlag(ProfileRecord& profile, int row, bool on);
void ChooseDirection(ProfileRecord& profile, int choice);

// Which swatch a skin key names; false for keys outside 7..54.
bool SwatchOfKey(int key, int& set, int& row);

}  // namespace tavrin
