#pragma once
// The painters of the controls' looks: each draws one control in one state, in window
// coordinates, on the window's picture.
#include <cairo.h>

#include "skins/painter.h"
#include "skins/skin_layout.h"

namespace tavrin::skins {

void PaintControl(cairo_t* cr, const Control& control, State state);

}  // namespace tavrin::skins
