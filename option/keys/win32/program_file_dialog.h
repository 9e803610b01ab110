#pragma once
// The platform's open-file dialog for a program file ("exe file(*.exe)"), opening on the desktop
// with the initial name "<desktop>\.exe". The profile settings dialog asks it for a game, the
// key function dialog's launch panel for a program to launch.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

namespace tavrin {

// `desktopFolder` is the shell's special folder (CSIDL_*) that the dialog opens on;
// `bufferUnits` the longest path, its terminating zero included, that the dialog may hand back.
// std::nullopt when the user cancelled or the dialog failed (the failure is traced).
std::optional<std::u16string> ChooseProgramFile(HWND owner, int desktopFolder, std::size_t bufferUnits);

}  // namespace tavrin
