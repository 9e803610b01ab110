// The lighting page. The left column (x 41..239) holds the choosers, the two-way choice and the
// sliders; the colour grid (six colour sets by eight rows) fills the right. The page covers three
// areas with opaque black in some modes (the grid area 240..780 x 50..345, the two-way choice's
// 41..282 x 110..153, the lower slider's 41..241 x 218..282), and they overlap one another, so
// the page's ground is black: a cover never shows as a patch. No frame crosses a cover's edge:
// the grid's frame lies inside the grid's cover and right of the two-way choice's, and what a
// cover hides (the direction group, the speed slider with its ends) lies wholly inside it.
#include "skins/skin_layout.h"

#include <string>

namespace tavrin::skins {

namespace {

// The frame is drawn just outside this rectangle: 288..776 x 54..341.
constexpr Rect kGridFrame{289, 55, 486, 285};

constexpr int kRowTop = 84;
constexpr int kRowPitch = 32;
constexpr int kLampLeft = 296;
constexpr int kSwatchLeft = 334;
constexpr int kSwatchPitch = 72;

}  // namespace

WindowLayout LightingPageLayout() {
    WindowLayout w;
    w.iniName = "Skin_color_control.ini";
    w.pictureStem = "color_control";
    w.width = kPageArea.w;
    w.height = kPageArea.h;
    w.base = colours::kBlack;
    w.panels = {{PanelKind::Black, kGridFrame}};

    w.controls = {
        {1, "BUTTON_MODE", {41, 26, 198, 26}, "", Look::Dropdown},
        {2, "BUTTON_BRIGHTNESS", {131, 288, 108, 24}, "", Look::Dropdown},
        {3, "BUTTON_SPEED", {131, 190, 108, 24}, "", Look::Dropdown},
        {4, "SLIDER_BRIGHTNESS", {41, 314, 198, 24}, "", Look::SliderTrack},
        {5, "SLIDER_SPEED", {41, 224, 198, 24}, "", Look::SliderTrack},
        {65, "BUTTON_TIMEOUT", {41, 76, 198, 26}, "", Look::Dropdown},
        {63, "BUTTON_DIRECTION_0", {41, 130, 96, 22}, "", Look::Choice},
        {64, "BUTTON_DIRECTION_1", {143, 130, 96, 22}, "", Look::Choice},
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
        const Rect lamp{kLampLeft, kRowTop + row * kRowPitch + 1, 24, 24};
        w.controls.push_back({55 + row, "BUTTON_ROW_" + std::to_string(row), lamp, "", Look::Lamp});
        w.controls.push_back({66 + row, "TOGGLE_ROW_" + std::to_string(row), lamp, "", Look::Lamp});
    }

    w.textPlaces = {
        {"mode label", {41, 8, 198, 16}},
        {"timeout label", {41, 58, 198, 16}},
        {"direction label", {41, 112, 198, 16}},
        {"speed label", {41, 192, 86, 18}},
        {"speed slider ends", {43, 250, 196, 13}},
        {"brightness label", {41, 290, 86, 18}},
        {"brightness slider ends", {43, 340, 196, 13}},
        {"grid heading", {288, 28, 198, 18}},
        {"row heading", {kLampLeft - 4, 58, 32, 20}},
        {"colour set headings", {kSwatchLeft, 58, 6 * kSwatchPitch - 8, 20}},
    };
    return w;
}

}  // namespace tavrin::skins
