#pragma once
// The key function dialog: edits what one key does. The keyboard map page runs it modally for
// one key of the current profile, on a working copy of its own (KeyFunctionEdit); a confirmed
// dialog returns its typed result (a code or an entry), which the page stores into the profile of
// the working image. So its OK changes only the working image: only the main window's Apply or
// OK writes the files (and tells the device), and the dialog's Cancel drops the edit.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "option/keys/key_function_state.h"
#include "option/keys/keyboard_layout.h"
#include "option/keys/win32/key_function_panel.h"
#include "option/settings/key_assignment.h"
#include "option/settings/settings_block.h"
#include "option/skin/drop_down_gate.h"
#include "option/skin/win32/skin_context.h"

namespace tavrin {

// What the program lends to every key function dialog it runs.
struct KeyFunctionDialogServices {
    SkinContext& skin;
    DropDownGate& dropDownGate;
    KeyFunctionPanelFactory keyCapturePanel;  // the panel of the keyboard key kind
    KeyFunctionPanelFactory macroPanel;       // the panel of the macro kind
    // Asks the user for a program to launch; std::nullopt when the user cancelled. Empty: the
    // platform's file-open dialog.
    std::function<std::optional<std::u16string>(HWND dialog)> chooseProgram;
    // Tells the user why a choice was refused. Empty: a message box over the dialog.
    std::function<void(HWND dialog, std::u16string_view text)> showNotice{};
    // Names the edited key in the title. Null: the layout of the running thread.
    const KeyboardLayout* layout = nullptr;
};

// Runs the dialog over `owner` until it ends; its panels change `edit` meanwhile. The result
// made from `edit` when it was confirmed; std::nullopt when it was cancelled, closed or could
// not be created.
std::optional<KeyFunctionResult> RunKeyFunctionDialog(HWND owner, KeyFunctionDialogServices& services,
                                                      KeyFunctionEdit& edit, const ProfileRecord& profile);

}  // namespace tavrin
