// The macro manager, shown as a page and as a modal dialog: the macro list with New and
// Delete, the event list, and the recording column on the right.
#include "skins/skin_layout.h"

namespace tavrin::skins {

WindowLayout MacroManagerLayout() {
    WindowLayout w;
    w.iniName = "skin_macro_manager.ini";
    w.pictureStem = "macro_manager";
    w.width = kPageArea.w;
    w.height = kPageArea.h;
    w.base = colours::kBase;
    w.panels = {{PanelKind::Card, {646, 30, 164, 186}}};
    w.controls = {
        {1, "BUTTON_OK", {646, 312, 78, 34}, "", Look::Push},
        {2, "BUTTON_CANCEL", {732, 312, 78, 34}, "", Look::Push},
        {3, "BUTTON_EXIT", {788, 4, 22, 22}, "Close", Look::Icon, Glyph::Close},
        {4, "BUTTON_NEW", {24, 314, 148, 32}, "", Look::Push},
        {5, "BUTTON_DELETE", {182, 314, 148, 32}, "", Look::Push},
        {6, "LIST_MACROS", {24, 34, 306, 270}, "", Look::Well, Glyph::None, colours::kBase},
        {7, "BUTTON_RECORD", {656, 40, 144, 36}, "", Look::Push, Glyph::Record},
        {8, "TOGGLE_DELAYS", {656, 88, 22, 22}, "", Look::Check},
        {9, "TOGGLE_REPEAT", {656, 122, 22, 22}, "", Look::Check},
        {10, "EDIT_REPEAT", {656, 178, 64, 24}, "", Look::Well, Glyph::None, colours::kBlack},
        {11, "LIST_EVENTS", {346, 34, 290, 312}, "", Look::Well, Glyph::None, colours::kBase},
    };
    w.textPlaces = {
        {"macro list heading", {24, 12, 306, 18}}, {"event list heading", {346, 12, 186, 18}},
        {"record delays", {684, 90, 124, 18}},     {"repeat", {684, 124, 124, 18}},
        {"repeat count", {656, 154, 152, 18}},     {"repeat unit", {726, 182, 82, 18}},
        {"places used while recording", {536, 12, 100, 18}},
    };
    return w;
}

}  // namespace tavrin::skins
