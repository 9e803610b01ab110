#pragma once
// The key function dialog's panel of the macro kind: the library's macros in a list, the
// choice copied into the pending entry, and the play mode from a drop-down.
#include "option/keys/win32/key_function_panel.h"
#include "option/macros/macro_library.h"

namespace tavrin {

// The panel's factory for the dialog; `library` outlives every dialog it serves.
KeyFunctionPanelFactory MakeSetMacroPanelFactory(MacroLibrary& library);

}  // namespace tavrin
