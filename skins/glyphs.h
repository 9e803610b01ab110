#pragma once
// The glyphs buttons carry, drawn in a 20-unit box centred on the origin, one drawing per glyph.
#include <cairo.h>

#include "skins/skin_layout.h"

namespace tavrin::skins {

// A glyph drawn centred in a square box of the given size.
void DrawGlyph(cairo_t* cr, Glyph g, double cx, double cy, double size, Rgb colour);

}  // namespace tavrin::skins
