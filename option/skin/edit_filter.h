#pragma once
// What a skinned edit field lets stand of its text, and where it puts its one line so that it
// sits centred vertically.
#include <optional>
#include <string>
#include <string_view>

#include "option/skin/skin_rect.h"

namespace tavrin {

struct EditFilters {
    bool decimal = false;  // only "0"-"9", "." and ","
    bool hex = false;      // only "0"-"9" and "A"-"F" (lower-case letters go too)
};

// The text rebuilt from the characters the filters allow, in their order (decimal first, then
// hexadecimal); nothing when the text already passes.
std::optional<std::u16string> FilterEditText(std::u16string_view text, const EditFilters& filters);

// The formatting rectangle of a one-line field: the client rectangle moved 2 pixels (of 100 %,
// taken to `scale`) right and down by (client height - external leading - text height) / 2.
SkinRect CentredFormattingRect(const SkinRect& client, int externalLeading, int textHeight,
                               DisplayScale scale);

}  // namespace tavrin
