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

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBorder{78, 82, 88};
inline constexpr Rgb kDimBorder{50, 52, 55};
inline constexpr Rgb kGlyph{176, 181, 188};

}  // namespace tavrin::skins
