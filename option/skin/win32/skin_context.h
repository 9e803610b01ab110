#pragma once
// What every skinned window and control of one program shares, passed to each of them: the
// skin files' reader and folder and the display scale they are drawn for, the language texts, the main window and the shared hint text.
#include <windows.h>

#include <string>

#include "common/display_scale.h"
#include "common/language.h"
#include "option/skin/skin_ini.h"

namespace tavrin {

struct SkinContext {
    const SkinStringReader& reader;
    const LanguageLookup& language;
    std::u16string skinFolder;  // ends in a backslash
    HWND mainWindow = nullptr;  // receives kMsgHintChanged when the hint text changes
    std::u16string hintText;    // filled by the hovered control
    DisplayScale scale;         // of the skin set in skinFolder; every length in code takes it
};

// Notifications of the skinned controls.
inline constexpr UINT kMsgButtonHover = WM_USER + 100;  // wparam 1 / 0, lparam hint number
inline constexpr UINT kMsgHintChanged = WM_USER + 101;  // wparam 1 / 0

}  // namespace tavrin
