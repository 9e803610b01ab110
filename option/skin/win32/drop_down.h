#pragma once
// The drop-down list of the dialogs: a skinned popup menu that opens under its anchor button,
// in "Arial" 15, with texts from the language library. The chosen item reaches the dialog as
// WM_COMMAND with the item's id.
#include <windows.h>

#include <span>

#include "common/language.h"
#include "option/skin/drop_down_gate.h"

namespace tavrin {

class BitmapButton;

struct DropDownItem {
    int id;           // kMenuSeparatorId for a separator
    unsigned textId;  // language string of the item's text
};

// Opens the menu with its top-left corner at the anchor's bottom-left corner (screen
// coordinates) and tracks it for `dialog`, right button allowed. Afterwards: an empty message
// is posted to the dialog, menu and font are freed, the anchor is no longer hovered and is
// redrawn at once, and the gate records the closing time. Returns false, doing nothing, when
// the gate keeps the menu closed (a menu closed less than 200 ms ago). The width is in the pixels
// of 100 %; the menu is drawn at the anchor's skin scale.
bool OpenDropDown(DropDownGate& gate, HWND dialog, BitmapButton& anchor, const LanguageLookup& language,
                  std::span<const DropDownItem> items, int width);

}  // namespace tavrin
