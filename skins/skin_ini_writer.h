#pragma once
// Writes a window's SkinIni text: "SCREEN" with its five pictures, "BUTTONPOS" with one
// position entry per control, then any further sections. Plain ASCII with CR LF line ends, as
// the platform's profile-string reader reads it in any code page.
#include <array>
#include <string>

#include "skins/skin_layout.h"

namespace tavrin::skins {

// The file names of "SCREEN": Mask, Normal, Over, Down, Disable.
inline constexpr std::array<const char*, 5> kScreenKeys = {"Mask", "Normal", "Over", "Down", "Disable"};
using ScreenPictures = std::array<std::string, 5>;

// "<stem>_<state>.bmp"; the state in lower case ("mask", "normal", ...).
std::string PictureFileName(const WindowLayout& window, const std::string& state);
// Each window's own file names, which a skin keeps unless two of its pictures are the same.
ScreenPictures OwnScreenPictures(const WindowLayout& window);
// The SkinIni text with every rectangle at the scale's size.
std::string SkinIniText(const WindowLayout& window, const ScreenPictures& pictures, DisplayScale scale = {});

}  // namespace tavrin::skins
