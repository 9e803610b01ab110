#pragma once
// The key function dialog's panel of the keyboard-key kind: a capture box that takes the keys
// the edited key shall send from the program's keyboard hook, and a line of help beneath it.
#include "option/keys/keyboard_hook.h"
#include "option/keys/keyboard_layout.h"
#include "option/keys/win32/key_function_panel.h"

namespace tavrin {

// The panel's factory for the dialog; `hook` and `layout` outlive every dialog it serves.
KeyFunctionPanelFactory MakeKeyCapturePanelFactory(KeyboardHook& hook, const KeyboardLayout& layout);

}  // namespace tavrin
