#pragma once
// The drawing helpers every painter of the skin builds on: a cairo canvas, colours, gradients,
// rounded outlines and the shape of a control.
#include <cairo.h>

#include <memory>
#include <vector>

#include "skins/skin_layout.h"

namespace tavrin::skins {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

struct Canvas {
    Surface surface;
    Context context;
    Canvas(int w, int h, cairo_format_t format = CAIRO_FORMAT_ARGB32)
        : surface(cairo_image_surface_create(format, w, h)), context(cairo_create(surface.get())) {}
    cairo_t* cr() const { return context.get(); }
};

struct Point {
    double x;
    double y;
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);

// A closed polygon whose corners are rounded with radius r (convex and concave alike).
void RoundedPolygon(cairo_t* cr, const std::vector<Point>& pts, double r);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// The outline of a control's shape in window coordinates, inset by d pixels.
void ShapePath(cairo_t* cr, const Control& c, double d);

// Drawing at a display scale. ApplyScale scales the canvas from the layouts' 100 % units (at
// 100 % it does nothing). At any other scale the Crisp operations first move the coordinates of
// the current path that lie on the 100 % pixel grid onto whole pixels by the edge-rounding rule
// of DisplayScale, so that an edge or a one-pixel line covers whole pixels instead of smearing
// over two rows, and a line stays inside the scaled rectangle it borders. A line of a whole
// number of 100 % pixels is stroked a whole number of pixels wide (its scaled width, rounded
// down) and kept to the side of its band that the anchor names: the outer side of the shape
// (a border inside a button) or the inner side (a frame around a well that touches it). Curves
// and anything off the grid are drawn as they are. At 100 % they are the plain cairo operations.
void ApplyScale(cairo_t* cr, DisplayScale scale);

// Whether the canvas is drawn at a scale other than 100 %.
bool DrawsScaled(cairo_t* cr);

enum class Anchor { Outside, Inside };
void CrispFill(cairo_t* cr);
void CrispFillPreserve(cairo_t* cr);
void CrispStroke(cairo_t* cr, Anchor anchor = Anchor::Outside);
// A current point for text, on a whole pixel so that the glyphs' stems and baseline are sharp.
void CrispMoveTo(cairo_t* cr, double x, double y);

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBorder{78, 82, 88};
inline constexpr Rgb kDimBorder{50, 52, 55};
inline constexpr Rgb kGlyph{176, 181, 188};

}  // namespace tavrin::skins
