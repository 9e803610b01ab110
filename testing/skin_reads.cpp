#include "testing/skin_reads.h"

namespace tavrin::skins {

namespace {

std::vector<KeyRead> Buttons(int first, int last) {
    std::vector<KeyRead> keys;
    for (int k = first; k <= last; ++k) keys.push_back({k, true});
    return keys;
}

std::vector<KeyRead> Join(std::vector<KeyRead> a, const std::vector<KeyRead>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A point label of the given font height: room for a short text to its right.
Box Label(int x, int y, int height, int width = 120) { return {x, y, x + width, y + height}; }

}  // namespace

// clang-format off
std::vector<WindowReads> AllWindowReads() {
  std::vector<WindowReads> all;

  // Main window: keys 1..22 and 25; "23" and "24" are not read.
  all.push_back({"main window", "skin_Config.ini", Placement::TopLevel,
                 Join(Buttons(1, 22), {{25, true}}),
                 {{2, 521, 217, 600}, {30, 632, 280, 648}},
                 {{"Main_button_mask.bmp", {1}},
                  {"other_mask.bmp", {2, 3, 4}},
                  {"profile_mask.bmp", {6, 7, 8, 9}}},
                 {}});

  // Keyboard map page: key position k under k + 40; the Enter position's shaped button.
  all.push_back({"keyboard map page", "skin_main.ini", Placement::Page, Buttons(40, 143), {},
                 {{"enter_key_mask.bmp", {83}}}, {}});

  all.push_back({"advanced page", "skin_Advance.ini", Placement::Page, Buttons(1, 7), {}, {}, {}});

  {
    // Lighting page: choosers 1..3 and 65, sliders 4 and 5, swatches 7..54, row selectors
    // 55..62, two-way choice 63 and 64, row toggles 66..73.
    std::vector<KeyRead> keys = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}};
    keys = Join(keys, Buttons(7, 73));
    std::vector<std::pair<int, int>> alternates;
    for (int row = 0; row < 8; ++row) alternates.push_back({55 + row, 66 + row});
    all.push_back({"lighting page", "Skin_color_control.ini", Placement::Page, keys, {}, {},
                   alternates});
  }

  all.push_back({"colour select dialog", "skin_Color_Select.ini", Placement::TopLevel,
                 // the number fields (4..6) cut their arrow buttons from the state pictures
                 Join({{1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, true},
                       {7, false}},
                      Buttons(8, 15)),
                 {}, {}, {}});

  all.push_back({"macro manager", "skin_macro_manager.ini", Placement::Page,
                 Join(Join(Buttons(1, 5), {{6, false}}),
                      Join(Buttons(7, 9), {{10, false}, {11, false}})),
                 {}, {}, {}});

  all.push_back({"profile settings dialog", "skin_profile.ini", Placement::TopLevel,
                 Join({{1, false}, {2, false}}, Buttons(3, 6)),
                 {Label(38, 43, 16, 200), Label(41, 94, 15), Label(41, 113, 15),
                  Label(41, 180, 15), Label(41, 237, 15), Label(41, 287, 15),
                  {41, 254, 351, 281}, {41, 304, 351, 430}},
                 {}, {}});

  all.push_back({"confirmation dialog", "skin_reset_warn.ini", Placement::TopLevel,
                 Buttons(1, 3), {Label(67, 58, 16, 200), {35, 90, 378, 190}}, {}, {}});

  all.push_back({"key capture panel", "Button/skin_Keyboard_button.ini", Placement::KeyPanel,
                 Buttons(1, 1), {{15, 63, 288, 120}}, {}, {}});

  all.push_back({"key function dialog", "Button/skin_set_button.ini", Placement::TopLevel,
                 {{1, true}, {2, true}, {3, true}, {kKeyPanelHostKey, false}, {5, true}},
                 {{0, 13, 190, 53}, {198, 13, 277, 53}}, {}, {}});

  all.push_back({"media function panel", "Button/skin_set_media.ini", Placement::KeyPanel,
                 Buttons(1, 6), {}, {}, {}});
  all.push_back({"mouse function panel", "Button/skin_set_mouse.ini", Placement::KeyPanel,
                 Buttons(1, 7), {}, {}, {}});
  all.push_back({"shortcut panel", "Button/skin_set_shortcut.ini", Placement::KeyPanel,
                 Buttons(1, 9), {}, {}, {}});
  all.push_back({"profile function panel", "Button/skin_set_profile.ini", Placement::KeyPanel,
                 Buttons(1, 3), {}, {}, {}});
  all.push_back({"launch application panel", "Button/skin_launchApp.ini", Placement::KeyPanel,
                 {{1, false}, {2, true}}, {}, {}, {}});
  all.push_back({"default key panel", "Button/skin_default.ini", Placement::KeyPanel, {}, {}, {},
                 {}});
  all.push_back({"set-macro page", "Button/skin_set_macro.ini", Placement::KeyPanel,
                 {{1, true}, {2, false}}, {}, {}, {}});
  return all;
}
// clang-format on

}  // namespace tavrin::skins
