// The key function dialog and the panels it shows on its panel rectangle, all in the "Button"
// folder. Every panel is exactly as large as that rectangle.
#include "skins/skin_layout.h"

#include <string>

namespace tavrin::skins {

namespace {

WindowLayout PanelWindow(const std::string& ini, const std::string& stem) {
    WindowLayout w;
    w.iniName = ini;
    w.buttonFolder = true;
    w.pictureStem = stem;
    w.width = kKeyPanelArea.w;
    w.height = kKeyPanelArea.h;
    w.base = colours::kCard;
    return w;
}

// N one-of-many buttons in two columns (one column for three or fewer).
WindowLayout ChoicePanel(const std::string& ini, const std::string& stem, int count,
                         const std::string& prefix) {
    WindowLayout w = PanelWindow(ini, stem);
    const bool twoColumns = count > 3;
    const int rows = twoColumns ? (count + 1) / 2 : count;
    const int pitch = (kKeyPanelArea.h - 16) / rows;
    const int height = pitch - 6 < 36 ? pitch - 6 : 36;
    for (int i = 0; i < count; ++i) {
        const int column = twoColumns ? i % 2 : 0;
        const int row = twoColumns ? i / 2 : i;
        const int width = twoColumns ? 132 : 272;
        w.controls.push_back({i + 1,
                              prefix + std::to_string(i),
                              {14 + column * 140, 10 + row * pitch, width, height},
                              "",
                              Look::Choice});
    }
    return w;
}

}  // namespace

WindowLayout KeyFunctionDialogLayout() {
    WindowLayout w;
    w.iniName = "skin_set_button.ini";
    w.buttonFolder = true;
    w.pictureStem = "set_button";
    w.width = 320;
    w.height = 352;
    w.outline = Outline::Rounded;
    w.base = colours::kWindow;
    w.panels = {{PanelKind::Header, {0, 0, 320, 56}}};
    w.controls = {
        {1, "BUTTON_OK", {120, 310, 90, 30}, "", Look::Push},
        {2, "BUTTON_CANCEL", {220, 310, 90, 30}, "", Look::Push},
        {3, "BUTTON_KIND", {24, 62, 273, 28}, "", Look::Dropdown},
        {4, "PANEL_AREA", kKeyPanelArea, "", Look::Well, Glyph::None, colours::kCard},
        {5, "BUTTON_EXIT", {288, 8, 24, 24}, "Close", Look::Icon, Glyph::Close},
    };
    w.textPlaces = {
        {"key label", {0, 13, 190, 40}},
        {"key name", {198, 13, 79, 40}},
    };
    return w;
}

std::vector<WindowLayout> KeyFunctionPanelLayouts() {
    std::vector<WindowLayout> panels;

    WindowLayout capture = PanelWindow("skin_Keyboard_button.ini", "keyboard_button");
    capture.controls = {{1, "BUTTON_CAPTURE", {15, 16, 270, 38}, "", Look::CaptureBox}};
    capture.textPlaces = {{"capture hint", {15, 63, 273, 57}}};
    panels.push_back(capture);

    panels.push_back(ChoicePanel("skin_set_media.ini", "set_media", 6, "BUTTON_MEDIA_"));
    panels.push_back(ChoicePanel("skin_set_mouse.ini", "set_mouse", 7, "BUTTON_MOUSE_"));
    panels.push_back(ChoicePanel("skin_set_shortcut.ini", "set_shortcut", 9, "BUTTON_SHORTCUT_"));
    panels.push_back(ChoicePanel("skin_set_profile.ini", "set_profile", 3, "BUTTON_PROFILE_"));

    WindowLayout launch = PanelWindow("skin_launchApp.ini", "launch_app");
    launch.controls = {
        {1, "EDIT_PATH", {14, 40, 230, 24}, "", Look::Well, Glyph::None, colours::kEditGrey},
        {2, "BUTTON_BROWSE", {252, 39, 34, 26}, "Browse", Look::Icon, Glyph::Folder},
    };
    panels.push_back(launch);

    panels.push_back(PanelWindow("skin_default.ini", "default"));

    WindowLayout macro = PanelWindow("skin_set_macro.ini", "set_macro");
    macro.controls = {
        {1, "BUTTON_PLAY_MODE", {14, 160, 272, 28}, "", Look::Dropdown},
        {2, "LIST_MACROS", {14, 10, 272, 140}, "", Look::Well, Glyph::None, colours::kBlack},
    };
    panels.push_back(macro);
    return panels;
}

std::vector<WindowLayout> AllWindowLayouts() {
    std::vector<WindowLayout> all = {
        MainWindowLayout(),    KeyboardPageLayout(),  AdvancedPageLayout(),
        LightingPageLayout(),  ColourSelectLayout(),  MacroManagerLayout(),
        ProfileDialogLayout(), ConfirmDialogLayout(), KeyFunctionDialogLayout(),
    };
    for (WindowLayout& panel : KeyFunctionPanelLayouts()) all.push_back(std::move(panel));
    return all;
}

}  // namespace tavrin::skins
