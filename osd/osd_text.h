#pragma once
// The overlay texts and their font.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/display_scale.h"

namespace tavrin {

// Cell height of the overlay's font (the system's default face) at 100 %.
inline constexpr int kOsdFontHeight = 25;

// The font's cell height at a display scale: chosen by height, never stretched from 100 %. At
// least one pixel, since a height of 0 asks the font mapper for its default size instead.
int OverlayFontHeight(DisplayScale scale);

// "Profile %d" with the 0-based profile index carried in the request plus one.
std::u16string ProfileText(std::uint16_t profileIndex);

// Slots 0..19 are the macro keys "M_01".."M_20"; from 20 on they count as "F_01", "F_02", ...
std::u16string MacroText(std::uint32_t number, std::u16string_view name);

}  // namespace tavrin
