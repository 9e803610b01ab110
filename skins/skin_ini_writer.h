#pragma once
// Writes a window's SkinIni text: "SCREEN" with its five pictures, "BUTTONPOS" with one
// position entry per control, then any further sections. Plain ASCII with CR LF line ends, as
// the platform's profile-string reader reads it in any code page.
#include <string>

#include "skins/skin_layout.h"

namespace tavrin::skins {

std::string PictureFileName(const WindowLayout& window, const std::string& state);
std::string SkinIniText(const WindowLayout& window);

}  // namespace tavrin::skins
