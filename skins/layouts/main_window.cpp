// The main window: header with the product mark and the window buttons, the page tabs and
// profile commands in the left column, the profile selector above the page area, and the
// OK / Apply / Cancel row below it.
#include "skins/skin_layout.h"

namespace tavrin::skins {

WindowLayout MainWindowLayout() {
    WindowLayout w;
    w.iniName = "skin_Config.ini";
    w.pictureStem = "config";
    w.width = 1064;
    w.height = 664;
    w.outline = Outline::Rounded;
    w.base = colours::kWindow;

    w.panels = {
        {PanelKind::Header, {0, 0, 1064, 52}},    {PanelKind::Card, {6, 60, 212, 216}},  // page tabs
        {PanelKind::Card, {6, 286, 212, 190}},                                           // profile commands
        {PanelKind::Black, {226, 106, 828, 388}},  // frame around the page area
        {PanelKind::Footer, {0, 616, 1064, 48}},
    };

    w.controls = {
        {1, "BUTTON_PAGE_KEYS", {12, 70, 200, 52}, "", Look::PageTab, Glyph::Keyboard},
        {2, "BUTTON_PAGE_MACRO", {12, 130, 200, 42}, "", Look::PageTab, Glyph::Macro},
        {3, "BUTTON_PAGE_ADVANCE", {12, 178, 200, 42}, "", Look::PageTab, Glyph::Gear},
        {4, "BUTTON_PAGE_LIGHT", {12, 226, 200, 42}, "", Look::PageTab, Glyph::Bulb},
        {5, "DECORATION_LOGO", {14, 8, 196, 36}, "", Look::Logo},
        {6, "BUTTON_PROFILE_NEW", {20, 298, 184, 34}, "", Look::Pill},
        {7, "BUTTON_IMPORT", {20, 340, 184, 34}, "", Look::Pill},
        {8, "BUTTON_EXPORT", {20, 382, 184, 34}, "", Look::Pill},
        {9, "BUTTON_PROFILE_EDIT", {20, 424, 184, 34}, "", Look::Pill},
        {10, "BUTTON_PROFILE1", {230, 62, 110, 36}, "Profile 1", Look::Segment},
        {11, "BUTTON_PROFILE2", {348, 62, 110, 36}, "Profile 2", Look::Segment},
        {12, "BUTTON_PROFILE3", {466, 62, 110, 36}, "Profile 3", Look::Segment},
        {13, "BUTTON_PROFILE4", {584, 62, 110, 36}, "Profile 4", Look::Segment},
        {14, "BUTTON_PROFILE5", {702, 62, 110, 36}, "", Look::Segment},
        {15, "BUTTON_MACRO_MANAGER", {1014, 62, 36, 36}, "Macro manager", Look::Icon, Glyph::Macro},
        {16, "BUTTON_MIN", {994, 13, 26, 26}, "Minimize", Look::Icon, Glyph::Minimise},
        {17, "BUTTON_EXIT", {1026, 13, 26, 26}, "Close", Look::Icon, Glyph::Close},
        {18, "BUTTON_MANUAL", {930, 13, 26, 26}, "User manual", Look::Icon, Glyph::Help},
        {19, "BUTTON_WEB", {962, 13, 26, 26}, "Support web page", Look::Icon, Glyph::Web},
        {20, "BUTTON_OK", {740, 506, 96, 34}, "Apply and close", Look::Push},
        {21, "BUTTON_APPLY", {846, 506, 96, 34}, "Apply to the keyboard", Look::Push},
        {22, "BUTTON_CANCEL", {952, 506, 98, 34}, "Close without applying", Look::Push},
        {25, "BUTTON_RESET", {230, 506, 120, 34}, "", Look::Push},
    };

    w.textPlaces = {
        {"product text", {2, 521, 215, 79}},
        {"status line", {30, 632, 250, 16}},
    };

    w.extraSections = {{"PAGEPOSITION", {{"1", "PAGE_AREA", kPageArea}}}};

    w.regionMasks = {
        {1, "Main_button_mask.bmp"},
        {2, "other_mask.bmp", {3, 4}},
        {6, "profile_mask.bmp", {7, 8, 9}},
    };
    return w;
}

}  // namespace tavrin::skins
