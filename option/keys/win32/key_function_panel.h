#pragma once
// One child panel of the key function dialog. The dialog creates each panel hidden on one
// rectangle the first time its kind becomes current, keeps exactly one visible, and calls Show
// each time the panel's kind becomes the current kind. The panels built from the dialog's own
// records live in this folder; the set-macro panel lives with the macro library and reaches the
// dialog through a factory that the program hands over, as does the key capture panel with its
// keyboard hook.
#include <windows.h>

#include <functional>
#include <memory>

#include "option/keys/key_function_state.h"
#include "option/settings/key_assignment.h"
#include "option/settings/settings_block.h"
#include "option/skin/drop_down_gate.h"
#include "option/skin/win32/skin_context.h"

namespace tavrin {

// What a panel is given when the dialog creates it; every reference outlives the panel.
struct KeyFunctionPanelSite {
    HWND dialog = nullptr;  // the key function dialog, the panel's parent
    RECT area{};            // where every panel sits, in the dialog's client coordinates
    SkinContext& skin;
    // The dialog's working copy (KeyFunctionEdit): what the panels change while the dialog runs.
    KeyFunctionState& state;
    KeyAssignment& entry;
    const ProfileRecord& profile;   // the current profile of the working settings
    DropDownGate& dropDownGate;     // the program's one 200 ms rule for drop-downs
};

class KeyFunctionPanel {
public:
    virtual ~KeyFunctionPanel() = default;
    // The panel's child window; null when it could not be created.
    virtual HWND Handle() const = 0;
    // The panel's show operation, called after the panel became the visible one.
    virtual void Show() = 0;
    // The dialog is ending, whichever way (confirmed, cancelled, or failing half-built): let go
    // of anything the panel holds beyond its window, such as the keyboard hook. Safe to repeat.
    virtual void Close() {}
};

// Creates one panel for a dialog; may return null, and the dialog then goes on without it.
using KeyFunctionPanelFactory = std::function<std::unique_ptr<KeyFunctionPanel>(const KeyFunctionPanelSite&)>;

}  // namespace tavrin
