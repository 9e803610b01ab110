#pragma once
// One position value of a skin description file, "name,x,y,w,h,tip": where a button sits and
// what its tooltip says. Windows that carry positions in their code ("BUTTON_OK,67,162,70,30,")
// use the same parser.
#include <cstddef>
#include <string>
#include <string_view>

#include "option/skin/skin_rect.h"

namespace tavrin {

inline constexpr std::size_t kPositionNameUnits = 39;
inline constexpr std::size_t kPositionTipUnits = 401;

struct PositionEntry {
    std::u16string name;  // text before the first comma, at most kPositionNameUnits
    SkinRect rect;        // x, y to x + w, y + h
    std::u16string tip;   // text after the last comma, trimmed, at most kPositionTipUnits
};

// Never fails: what is missing stays 0 or empty. The numbers are read the way a formatted scan
// with "%d,%d,%d,%d" reads them from the text after the first comma (from the start when there
// is none): blanks before a number are skipped, a number ends at its first non-digit, and the
// scan stops at the first part that does not match.
PositionEntry ParsePositionEntry(std::u16string_view text);

}  // namespace tavrin
