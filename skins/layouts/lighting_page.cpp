// The lighting page. The left column (x 41..239, left of the grid) holds the choosers and sliders; the colour
// grid (six colour sets by eight rows) fills the right. The areas the page covers with black in some modes
// (the grid, the two-way choice, the lower slider) are black in the pictures too, so the page looks the same
// whether it covers them or not.
#include "skins/skin_layout.h"

#include <string>

namespace tavrin::skins {

namespace {

constexpr Rect kGridArea{240, 50, 540, 295};
constexpr Rect kChoiceArea{41, 110, 241, 43};
constexpr Rect kSliderArea{41, 218, 200, 64};

constexpr int kRowTop = 84;
constexpr int kRowPitch = 32;
constexpr int kSwatchLeft = 324;
constexpr int kSwatchPitch = 74;

}  // namespace

WindowLayout LightingPageLayout() {
    WindowLayout w;
    w.iniName = "Skin_color_control.ini";
    w.pictureStem = "color_control";
    w.width = kPageArea.w;
    w.height = kPageArea.h;
    w.base = colours::kBase;
    w.panels = {
        {PanelKind::Black, kGridArea},
        {PanelKind::Black, kChoiceArea},
        {PanelKind::Black, kSliderArea},
    };

    w.controls = {
        {1, "BUTTON_MODE", {41, 26, 198, 26}, "", Look::Dropdown},
        {2, "BUTTON_SPEED", {131, 162, 108, 24}, "", Look::Dropdown},
        {3, "BUTTON_PULSE", {131, 294, 108, 24}, "", Look::Dropdown},
        {4, "SLIDER_SPEED", {41, 190, 198, 24}, "", Look::SliderTrack},
        {5, "SLIDER_PULSE", {41, 244, 198, 24}, "", Look::SliderTrack},
        {65, "BUTTON_TIMEOUT", {41, 76, 198, 26}, "", Look::Dropdown},
        {63, "BUTTON_CHOICE_0", {47, 116, 92, 30}, "", Look::Choice},
        {64, "BUTTON_CHOICE_1", {144, 116, 92, 30}, "", Look::Choice},
    };
    for (int set = 0; set < 6; ++set) {
        for (int row = 0; row < 8; ++row) {
            Control swatch;
            swatch.key = 7 + set * 8 + row;
            swatch.name = "SWATCH_" + std::string(1, static_cast<char>('A' + set)) + std::to_string(row);
            swatch.rect = {kSwatchLeft + set * kSwatchPitch, kRowTop + row * kRowPitch, 64, 26};
            swatch.look = Look::Swatch;
            w.controls.push_back(swatch);
        }
    }
    // Row selectors and row toggles are never shown together (the mode decides), so each row's
    // pair shares one lamp.
    for (int row = 0; row < 8; ++row) {
        const Rect lamp{262, kRowTop + row * kRowPitch + 1, 24, 24};
        w.controls.push_back({55 + row, "BUTTON_ROW_" + std::to_string(row), lamp, "", Look::Lamp});
        w.controls.push_back({66 + row, "TOGGLE_ROW_" + std::to_string(row), lamp, "", Look::Lamp});
    }

    w.textPlaces = {
        {"mode label", {41, 8, 198, 16}},
        {"timeout label", {41, 58, 198, 16}},
        {"speed label", {41, 164, 86, 18}},
        {"pulse slider labels", {45, 222, 192, 18}},
        {"pulse label", {41, 296, 86, 18}},
        {"colour set headings", {kSwatchLeft, 58, 6 * kSwatchPitch - 10, 20}},
        {"row heading", {250, 58, 56, 20}},
    };
    return w;
}

}  // namespace tavrin::skins
