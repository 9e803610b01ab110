#include "skins/cairo_draw.h"

#include <algorithm>
#include <cmath>

namespace tavrin::skins {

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
