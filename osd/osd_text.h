#pragma once
// The overlay texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

// "Profile %d" with the 0-based profile index carried in the request plus one.
std::u16string ProfileText(std::uint16_t profileIndex);

// Slots 0..19 are the macro keys "M_01".."M_20"; from 20 on they count as "F_01", "F_02", ...
std::u16string MacroText(std::uint32_t number, std::u16string_view name);

}  // namespace tavrin
