#include "option/lighting/lighting_page_model.h"

#include <algorithm>

namespace tavrin {
namespace {

bool InRange(std::int32_t value, std::int32_t first, std::int32_t last) { return value >= first && value <= last; }

// One overload for both constnesses of the record.
template <typename Record>
auto ColourSet(Record& profile, int set) -> decltype(&profile.AColor[0]) {
    switch (set) {
    case 0: return profile.AColor;
    case 1: return profile.BColor;
    case 2: return profile.CColor;
    case 3: return profile.DColor;
    case 4: return profile.EColor;
    case 5: return profile.FColor;
    default: return nullptr;
    }
}

bool ValidCell(int set, int row) { return set >= 0 && set < kColourSets && row >= 0 && row < kColourRows; }

}  // namespace

const LightingMenuTable& MenuTable(LightingMenu menu) {
    return kLightingMenus[static_cast<std::size_t>(menu)];
}

std::optional<LightingMenu> MenuOfCommand(unsigned commandId) {
    for (const LightingMenuTable& table : kLightingMenus) {
        if (commandId >= table.firstCommand && commandId < table.firstCommand + kCommandsPerMenu)
            return table.menu;
    }
    return std::nullopt;
}

std::int32_t ValueOfCommand(LightingMenu menu, unsigned commandId) {
    if (menu == LightingMenu::Mode && commandId == kHiddenModeCommand) return 1;
    for (const LightingMenuItem& item : MenuTable(menu).items)
        if (item.commandId == commandId) return item.value;
    return 0;
}

unsigned CaptionOf(LightingMenu menu, std::int32_t value) {
    switch (menu) {
    case LightingMenu::Mode: {
        static constexpr std::array<unsigned, 7> kModeCaptions{61, 62, 63, 64, 65, 66, 69};
        return InRange(value, 0, 6) ? kModeCaptions[static_cast<std::size_t>(value)] : 61;
    }
    case LightingMenu::Control: return InRange(value, 1, 4) ? 72 + static_cast<unsigned>(value) : 72;
    case LightingMenu::Pulsation: return InRange(value, 1, 4) ? 67 + static_cast<unsigned>(value) : 67;
    case LightingMenu::Timeout:
        // Value 2 has no case of its own: it shares the caption of every unknown value, the
        // stored default 15 among them.
        if (value == 0 || value == 1) return 145 + static_cast<unsigned>(value);
        if (InRange(value, 3, 6)) return 145 + static_cast<unsigned>(value);
        return 147;
    }
    return 0;
}

std::int32_t FieldOf(const ProfileRecord& profile, LightingMenu menu) {
    switch (menu) {
    case LightingMenu::Mode: return profile.LtSwitch;
    case LightingMenu::Control: return profile.LtControl;
    case LightingMenu::Pulsation: return profile.LtPulsation;
    case LightingMenu::Timeout: return profile.LtTimeout;
    }
    return 0;
}

LightingLayout LayoutOfMode(std::int32_t mode) {
    LightingLayout layout;
    layout.mode = InRange(mode, 0, 6) ? mode : 0;
    switch (layout.mode) {
    case 0:
    case 1:
        layout.swatches = true;
        layout.rowSelectors = true;
        break;
    case 5:
        layout.swatches = true;
        layout.rowToggles = true;
        break;
    case 3:
    case 4: layout.directionChoice = true; break;
    default: break;  // 2 and 6: the parameters alone
    }
    layout.pulsationSlider = layout.mode != 0;
    layout.coverGrid = !layout.swatches;
    layout.coverDirection = !layout.directionChoice;
    layout.coverSlider = !layout.pulsationSlider;
    return layout;
}

LightingView ViewOfLighting(const ProfileRecord& profile) {
    LightingView view;
    view.mode = profile.LtSwitch;
    view.layout = LayoutOfMode(profile.LtSwitch);
    for (const LightingMenuTable& table : kLightingMenus)
        view.captions[static_cast<std::size_t>(table.menu)] = CaptionOf(table.menu, FieldOf(profile, table.menu));
    view.controlSlider = std::clamp(profile.LtControl, kSliderMinimum, kSliderMaximum);
    view.pulsationSlider = std::clamp(profile.LtPulsation, kSliderMinimum, kSliderMaximum);
    const std::int32_t row = profile.ColorOptions[0];
    if (InRange(row, 0, kColourRows - 1)) view.rowOn = row;
    const std::int32_t direction = profile.ColorOptions[1];
    if (InRange(direction, 0, kDirectionChoices - 1)) view.directionOn = direction;
    for (int r = 0; r < kColourRows; ++r) view.rowFlags[static_cast<std::size_t>(r)] = profile.ColorFlag[r] != 0;
    return view;
}

Colour SwatchColourOf(const ProfileRecord& profile, int set, int row) {
    if (!ValidCell(set, row)) return 0;
    return ColourSet(profile, set)[row];
}

void ChooseFromMenu(ProfileRecord& profile, LightingMenu menu, unsigned commandId) {
    const std::int32_t value = ValueOfCommand(menu, commandId);
    switch (menu) {
    case LightingMenu::Mode: profile.LtSwitch = value; break;
    case LightingMenu::Control: profile.LtControl = value; break;
    case LightingMenu::Pulsation: profile.LtPulsation = value; break;
    case LightingMenu::Timeout: profile.LtTimeout = value; break;
    }
}

bool MoveSlider(ProfileRecord& profile, int sliderId, int value) {
    // The sliders report only values of their range; anything else was posted by someone else.
    if (value < kSliderMinimum || value > kSliderMaximum) return false;
    if (sliderId == kControlSliderId) {
        profile.LtControl = value;
    } else if (sliderId == kPulsationSliderId) {
        profile.LtPulsation = value;
    } else {
        return false;
    }
    return true;
}

void StoreSwatchColour(ProfileRecord& profile, int set, int row, Colour colour) {
    if (ValidCell(set, row)) ColourSet(profile, set)[row] = colour;
}

void ChooseColourRow(ProfileRecord& profile, int row) {
    if (row >= 0 && row < kColourRows) profile.ColorOptions[0] = row;
}

void SetRowFlag(ProfileRecord& profile, int row, bool on) {
    if (row >= 0 && row < kColourRows) profile.ColorFlag[row] = on ? 1 : 0;
}

void ChooseDirection(ProfileRecord& profile, int choice) {
    if (choice >= 0 && choice < kDirectionChoices) profile.ColorOptions[1] = choice;
}

bool SwatchOfKey(int key, int& set, int& row) {
    const int index = key - kFirstSwatchKey;
    if (index < 0 || index >= kColourSets * kColourRows) return false;
    set = index / kColourRows;
    row = index % kColourRows;
    return true;
}

}  // namespace tavrin
