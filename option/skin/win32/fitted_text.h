#pragma once
// Word-wrapped texts in boxes carried in code, at a display scale. The glyphs of a hinted font do
// not grow evenly with its height: a line of the font of 150 % runs longer than one and a half
// times the line of 100 %, so a text that fits its box at 100 % may break into more lines at a
// larger scale, more than its box holds. Such a text gets the largest font, up to the scaled one,
// at which it fits its box in as many lines as at 100 %: it looks as a skin author laid it out.
#include <windows.h>

#include <functional>
#include <string_view>

#include "common/display_scale.h"

namespace tavrin {

// The font height for `text` drawn with DrawText `flags` (word breaks) in `box` (in the pixels of
// 100 %; the text is drawn in the box taken to `scale`): `height` taken to `scale`, or less where
// the text fits the box at 100 % and would need more lines, or more room, at the scale. A text
// that does not fit at 100 % keeps the scaled height, and nothing changes at 100 %. `makeFont`
// makes the font of a height.
int FittingTextHeight(HDC dc, std::wstring_view text, const RECT& box, UINT flags, int height,
                      DisplayScale scale, const std::function<HFONT(int height)>& makeFont);

}  // namespace tavrin
