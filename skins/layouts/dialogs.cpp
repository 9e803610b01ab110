// The top-level dialogs: colour select, profile settings and the confirmation dialog.
#include "skins/skin_layout.h"

namespace tavrin::skins {

WindowLayout ColourSelectLayout() {
    WindowLayout w;
    w.iniName = "skin_Color_Select.ini";
    w.pictureStem = "color_select";
    w.width = 420;
    w.height = 330;
    w.outline = Outline::Rounded;
    w.base = colours::kWindow;
    w.panels = {
        {PanelKind::Header, {0, 0, 420, 40}},
        {PanelKind::Swatches, {18, 12, 80, 16}},
    };
    w.controls = {
        {1, "COLOR_PLANE", {20, 52, 256, 200}, "", Look::Well, Glyph::None, colours::kBlack},
        {2, "COLOR_BAR", {286, 52, 20, 200}, "", Look::Well, Glyph::None, colours::kBlack},
        {3, "COLOR_SWATCH", {320, 52, 80, 44}, "", Look::Well, Glyph::None, colours::kBlack},
        {4, "SPIN_RED", {340, 110, 73, 17}, "", Look::SpinBox, Glyph::None, {220, 40, 40}},
        {5, "SPIN_GREEN", {340, 136, 73, 17}, "", Look::SpinBox, Glyph::None, {40, 200, 60}},
        {6, "SPIN_BLUE", {340, 162, 73, 17}, "", Look::SpinBox, Glyph::None, {50, 110, 230}},
        {7, "LABEL_HEX", {320, 192, 80, 24}, "", Look::Label, Glyph::None, colours::kBlack},
        {8, "PRESET_RED", {20, 266, 28, 24}, "Red", Look::Preset, Glyph::None, {255, 0, 0}},
        {9, "PRESET_CYAN", {54, 266, 28, 24}, "Cyan", Look::Preset, Glyph::None, {0, 255, 255}},
        {10, "PRESET_GREEN", {88, 266, 28, 24}, "Green", Look::Preset, Glyph::None, {0, 255, 0}},
        {11, "PRESET_BLUE", {122, 266, 28, 24}, "Blue", Look::Preset, Glyph::None, {0, 0, 255}},
        {12, "PRESET_YELLOW", {156, 266, 28, 24}, "Yellow", Look::Preset, Glyph::None, {255, 255, 0}},
        {13, "PRESET_MAGENTA", {190, 266, 28, 24}, "Magenta", Look::Preset, Glyph::None, {255, 0, 255}},
        {14, "BUTTON_OK", {226, 284, 86, 30}, "", Look::Push},
        {15, "BUTTON_CANCEL", {318, 284, 86, 30}, "", Look::Push},
    };
    return w;
}

WindowLayout ProfileDialogLayout() {
    WindowLayout w;
    w.iniName = "skin_profile.ini";
    w.pictureStem = "profile_dialog";
    w.width = 400;
    w.height = 490;
    w.outline = Outline::Rounded;
    w.base = colours::kWindow;
    w.panels = {{PanelKind::Header, {0, 0, 400, 76}}};
    w.controls = {
        {1, "EDIT_NAME", {41, 134, 318, 24}, "", Look::Well, Glyph::None, colours::kEditLight},
        {2, "EDIT_GAME", {41, 200, 274, 24}, "", Look::Well, Glyph::None, colours::kEditLight},
        {3, "BUTTON_BROWSE", {321, 199, 38, 26}, "Browse", Look::Icon, Glyph::Folder},
        {4, "BUTTON_OK", {190, 446, 90, 30}, "", Look::Push},
        {5, "BUTTON_CANCEL", {290, 446, 90, 30}, "", Look::Push},
        {6, "BUTTON_EXIT", {366, 10, 24, 24}, "Close", Look::Icon, Glyph::Close},
    };
    w.textPlaces = {
        {"title", {38, 43, 300, 18}},       {"name label", {41, 94, 318, 17}},
        {"name hint", {41, 113, 318, 17}},  {"game label", {41, 180, 318, 17}},
        {"game hint", {41, 237, 318, 17}},  {"game note", {41, 254, 310, 27}},
        {"link label", {41, 287, 318, 17}}, {"link note", {41, 304, 310, 126}},
    };
    return w;
}

WindowLayout ConfirmDialogLayout() {
    WindowLayout w;
    w.iniName = "skin_reset_warn.ini";
    w.pictureStem = "reset_warn";
    w.width = 413;
    w.height = 250;
    w.outline = Outline::Rounded;
    w.base = colours::kWindow;
    w.panels = {
        {PanelKind::Header, {0, 0, 413, 40}},
        {PanelKind::Warning, {28, 50, 32, 28}},
    };
    w.controls = {
        {1, "BUTTON_OK", {204, 204, 86, 30}, "", Look::Push},
        {2, "BUTTON_CANCEL", {298, 204, 86, 30}, "", Look::Push},
        {3, "BUTTON_EXIT", {379, 8, 24, 24}, "Close", Look::Icon, Glyph::Close},
    };
    w.textPlaces = {
        {"title", {67, 58, 300, 18}},
        {"message", {35, 90, 343, 100}},
    };
    return w;
}

}  // namespace tavrin::skins
