#pragma once
// The colour select dialog: picks one lighting colour on a colour plane with its hue bar, with
// three channel fields, a hexadecimal value or six presets.
#include <windows.h>

#include <cstdint>

#include "option/skin/win32/skin_context.h"

namespace tavrin {

// Runs the dialog over `owner`, starting at `colour` (0x00BBGGRR). True when confirmed, with
// `colour` set to the chosen colour; false, `colour` untouched, when cancelled or closed.
bool RunColourSelectDialog(HWND owner, SkinContext& skin, std::uint32_t& colour);

}  // namespace tavrin
