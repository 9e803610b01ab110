#pragma once
// Draws the skin's pictures with cairo: the four state pictures of a window, its outline mask,
// the outlines of region buttons, the slider thumb and the program icons.
#include <vector>

#include "skins/image_files.h"
#include "skins/skin_layout.h"

namespace tavrin::skins {

enum class State { Normal, Over, Down, Disable };

// The whole window with every control in one state; white outside the window's outline.
RgbaImage PaintWindow(const WindowLayout& window, State state);

// Pixels inside the window's outline, row by row.
std::vector<bool> WindowOutline(const WindowLayout& window);

// Pixels inside a region button's shape, in the button's own rectangle.
std::vector<bool> ControlOutline(const Control& control);

// The slider thumb: its top-left pixel carries the colour that is cut away around the thumb.
RgbaImage PaintSliderThumb();

enum class IconKind { Option, Osd, SubmenuArrow };
std::vector<RgbaImage> PaintIcon(IconKind kind);

}  // namespace tavrin::skins
