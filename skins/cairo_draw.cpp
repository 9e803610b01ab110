#include "skins/cairo_draw.h"

#include <algorithm>
#include <cmath>

namespace tavrin::skins {

namespace {

// The 100 % grid of a scaled canvas: device = origin + factor * unit.
struct Grid {
    double factor = 1;
    double x0 = 0;
    double y0 = 0;
};
const cairo_user_data_key_t kGridKey{};

const Grid* GridOf(cairo_t* cr) { return static_cast<const Grid*>(cairo_get_user_data(cr, &kGridKey)); }

// Whether u lies on a multiple of step (cairo keeps paths to 1/256 of a pixel).
bool OnGrid(double u, double step) {
    const double n = u / step;
    return std::abs(n - std::round(n)) < 0.01;
}

// The device edge of the 100 % edge u: rounded half up, as DisplayScale::Px rounds.
double Edge(double u, double factor, double origin) { return origin + std::floor(u * factor + 0.5 + 1e-9); }

enum class Use { Fill, Stroke };

struct Snapper {
    const Grid& grid;
    Use use;
    Anchor anchor;
    double width;      // the line's device width as set
    double crispWidth; // the whole pixels it is stroked with when its 100 % width is whole
    bool wholeWidth;

    // One coordinate of a point; low and high are its sub-path's extent along that axis.
    double Snap(double d, double origin, double low, double high) const {
        const double f = grid.factor;
        const double u = (d - origin) / f;
        if (use == Use::Fill) return OnGrid(u, 0.5) ? Edge(u, f, origin) : d;
        const double half = width / (2 * f);
        if (wholeWidth && OnGrid(u - half, 1) && OnGrid(u + half, 1)) {
            const double a = Edge(u - half, f, origin);
            const double b = Edge(u + half, f, origin);
            const bool lowSide = d <= (low + high) / 2;
            const bool atLow = anchor == Anchor::Outside ? lowSide || low == high : !lowSide && low != high;
            return atLow ? a + crispWidth / 2 : b - crispWidth / 2;
        }
        return OnGrid(u, 1) ? Edge(u, f, origin) : d;
    }
};

// The current path in device coordinates with its grid coordinates snapped; the CTM is the
// identity until the caller restores it.
cairo_path_t* SnappedDevicePath(cairo_t* cr, const Grid& grid, const Snapper& snapper) {
    cairo_path_t* path = cairo_copy_path(cr);
    for (int i = 0; i < path->num_data;) {
        // one sub-path: from its move to the next
        int end = i + path->data[i].header.length;
        while (end < path->num_data && path->data[end].header.type != CAIRO_PATH_MOVE_TO)
            end += path->data[end].header.length;
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (int j = i; j < end; j += path->data[j].header.length) {
            for (int k = 1; k < path->data[j].header.length; ++k) {
                minX = std::min(minX, path->data[j + k].point.x);
                maxX = std::max(maxX, path->data[j + k].point.x);
                minY = std::min(minY, path->data[j + k].point.y);
                maxY = std::max(maxY, path->data[j + k].point.y);
            }
        }
        for (int j = i; j < end; j += path->data[j].header.length) {
            for (int k = 1; k < path->data[j].header.length; ++k) {
                auto& point = path->data[j + k].point;
                point.x = snapper.Snap(point.x, grid.x0, minX, maxX);
                point.y = snapper.Snap(point.y, grid.y0, minY, maxY);
            }
        }
        i = end;
    }
    return path;
}

// Runs draw on the snapped path, leaving the original path when preserve.
template <class Draw>
void Crisp(cairo_t* cr, Use use, Anchor anchor, bool preserve, Draw draw) {
    const Grid* grid = GridOf(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double ctmScale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    const double width = cairo_get_line_width(cr) * ctmScale;
    const double units = grid != nullptr ? width / grid->factor : 0;
    const bool wholeWidth = units >= 1 && OnGrid(units, 1);
    Snapper snapper{*grid, use, anchor, width, std::max(1.0, std::floor(width + 1e-6)), wholeWidth};
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_path_t* original = cairo_copy_path(cr);
    cairo_path_t* snapped = SnappedDevicePath(cr, *grid, snapper);
    cairo_new_path(cr);
    cairo_append_path(cr, snapped);
    if (use == Use::Stroke && wholeWidth) cairo_set_line_width(cr, snapper.crispWidth);
    draw(cr);
    if (preserve) cairo_append_path(cr, original);
    cairo_path_destroy(snapped);
    cairo_path_destroy(original);
    cairo_restore(cr);
}

}  // namespace

void ApplyScale(cairo_t* cr, DisplayScale scale) {
    if (scale.percent == 100) return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_user_data(cr, &kGridKey, new Grid{scale.Factor(), m.x0, m.y0},
                        [](void* grid) { delete static_cast<Grid*>(grid); });
    cairo_scale(cr, scale.Factor(), scale.Factor());
    // Sixteen levels of smoothing instead of a hundred: as smooth to the eye at these sizes, and
    // each edge between two colours then needs few palette entries, so that the larger pictures
    // still fit 8-bit files.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
}

bool DrawsScaled(cairo_t* cr) { return GridOf(cr) != nullptr; }

void CrispFill(cairo_t* cr) {
    if (GridOf(cr) == nullptr) return cairo_fill(cr);
    Crisp(cr, Use::Fill, Anchor::Outside, false, cairo_fill);
}

void CrispFillPreserve(cairo_t* cr) {
    if (GridOf(cr) == nullptr) return cairo_fill_preserve(cr);
    Crisp(cr, Use::Fill, Anchor::Outside, true, cairo_fill);
}

void CrispStroke(cairo_t* cr, Anchor anchor) {
    if (GridOf(cr) == nullptr) return cairo_stroke(cr);
    Crisp(cr, Use::Stroke, anchor, false, cairo_stroke);
}

void CrispMoveTo(cairo_t* cr, double x, double y) {
    if (GridOf(cr) == nullptr) return cairo_move_to(cr, x, y);
    cairo_user_to_device(cr, &x, &y);
    x = std::round(x);
    y = std::round(y);
    cairo_device_to_user(cr, &x, &y);
    cairo_move_to(cr, x, y);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void RoundedPolygon(cairo_t* cr, const std::vector<Point>& pts, double r) {
    const std::size_t n = pts.size();
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& prev = pts[(i + n - 1) % n];
        const Point& cur = pts[i];
        const Point& next = pts[(i + 1) % n];
        const double inLen = std::hypot(cur.x - prev.x, cur.y - prev.y);
        const double outLen = std::hypot(next.x - cur.x, next.y - cur.y);
        const double rr = std::min({r, inLen / 2, outLen / 2});
        const Point a{cur.x + (prev.x - cur.x) * rr / inLen, cur.y + (prev.y - cur.y) * rr / inLen};
        const Point b{cur.x + (next.x - cur.x) * rr / outLen, cur.y + (next.y - cur.y) * rr / outLen};
        if (i == 0) {
            cairo_move_to(cr, a.x, a.y);
        } else {
            cairo_line_to(cr, a.x, a.y);
        }
        cairo_curve_to(cr, (a.x + 2 * cur.x) / 3, (a.y + 2 * cur.y) / 3, (b.x + 2 * cur.x) / 3,
                       (b.y + 2 * cur.y) / 3, b.x, b.y);
    }
    cairo_close_path(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedPolygon(cr, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, r);
}

void ShapePath(cairo_t* cr, const Control& c, double d) {
    const double x = c.rect.x;
    const double y = c.rect.y;
    const double w = c.rect.w;
    const double h = c.rect.h;
    switch (c.look) {
    case Look::PageTab: {
        const double tip = 12;
        RoundedPolygon(cr,
                       {{x + d, y + d},
                        {x + w - tip - d * 0.6, y + d},
                        {x + w - d * 1.4, y + h / 2},
                        {x + w - tip - d * 0.6, y + h - d},
                        {x + d, y + h - d}},
                       5);
        break;
    }
    case Look::Pill: RoundedRect(cr, x + d, y + d, w - 2 * d, h - 2 * d, (h - 2 * d) / 2); break;
    case Look::EnterKey: {
        const EnterShape s = EnterKeyShape();
        const double fi = s.footIndent;
        const double th = s.topHeight;
        RoundedPolygon(cr,
                       {{x + d, y + d},
                        {x + w - d, y + d},
                        {x + w - d, y + h - d},
                        {x + fi + d, y + h - d},
                        {x + fi + d, y + th - d},
                        {x + d, y + th - d}},
                       4);
        break;
    }
    case Look::Lamp:
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w / 2, y + h / 2, std::min(w, h) / 2 - d, 0, 2 * M_PI);
        cairo_close_path(cr);
        break;
    default: RoundedRect(cr, x + d, y + d, w - 2 * d, h - 2 * d, 4); break;
    }
}

}  // namespace tavrin::skins
