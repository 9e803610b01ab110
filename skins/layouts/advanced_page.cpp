// The advanced page: three group cards, polling rate, the device switch and the report delay.
#include "skins/skin_layout.h"

namespace tavrin::skins {

WindowLayout AdvancedPageLayout() {
    WindowLayout w;
    w.iniName = "skin_Advance.ini";
    w.pictureStem = "advance";
    w.width = kPageArea.w;
    w.height = kPageArea.h;
    w.base = colours::kBase;
    w.panels = {
        {PanelKind::Card, {30, 16, 760, 106}},
        {PanelKind::Card, {30, 136, 760, 106}},
        {PanelKind::Card, {30, 256, 760, 106}},
    };
    w.controls = {
        {1, "BUTTON_POLLING_0", {50, 64, 160, 34}, "", Look::Choice},
        {2, "BUTTON_POLLING_1", {226, 64, 160, 34}, "", Look::Choice},
        {3, "BUTTON_POLLING_2", {402, 64, 160, 34}, "", Look::Choice},
        {4, "BUTTON_POLLING_3", {578, 64, 160, 34}, "", Look::Choice},
        {5, "BUTTON_SWITCH_0", {50, 184, 160, 34}, "", Look::Choice},
        {6, "BUTTON_SWITCH_1", {226, 184, 160, 34}, "", Look::Choice},
        {7, "BUTTON_REPORT_DELAY", {50, 304, 220, 32}, "", Look::Dropdown},
    };
    w.textPlaces = {
        {"polling rate group", {50, 30, 500, 18}},
        {"device switch group", {50, 150, 500, 18}},
        {"report delay group", {50, 270, 500, 18}},
    };
    return w;
}

}  // namespace tavrin::skins
