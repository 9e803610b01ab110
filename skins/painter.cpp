#include "skins/painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace tavrin::skins {

namespace {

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

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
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

// A closed polygon whose corners are rounded with radius r (convex and concave alike).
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

// The outline of a control's shape in window coordinates, inset by d pixels.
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

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBorder{78, 82, 88};
constexpr Rgb kDimBorder{50, 52, 55};
constexpr Rgb kGlyph{176, 181, 188};

// The body shared by push-like buttons: raised normally, lit under the pointer, pressed in.
void ButtonBody(cairo_t* cr, const Control& c, State s) {
    const double y0 = c.rect.y;
    const double y1 = c.rect.Bottom();
    ShapePath(cr, c, 0.5);
    switch (s) {
    case State::Normal: VerticalGradient(cr, y0, y1, {56, 59, 64}, {40, 42, 46}); break;
    case State::Over: VerticalGradient(cr, y0, y1, {48, 53, 59}, {35, 38, 43}); break;
    case State::Down: VerticalGradient(cr, y0, y1, {27, 29, 32}, {38, 41, 45}); break;
    case State::Disable: SetColour(cr, {36, 37, 39}); break;
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    switch (s) {
    case State::Normal: SetColour(cr, kBorder); break;
    case State::Over: SetColour(cr, colours::kAccentBright); break;
    case State::Down: SetColour(cr, colours::kAccent); break;
    case State::Disable: SetColour(cr, kDimBorder); break;
    }
    cairo_stroke(cr);
    if (s == State::Normal || s == State::Over) {
        // a faint top light, so the button reads as raised
        cairo_move_to(cr, c.rect.x + 4, c.rect.y + 1.5);
        cairo_line_to(cr, c.rect.Right() - 4, c.rect.y + 1.5);
        SetColour(cr, kWhite, s == State::Over ? 0.10 : 0.07);
        cairo_stroke(cr);
    }
    if (s == State::Over) {
        ShapePath(cr, c, 1.5);
        SetColour(cr, colours::kAccentBright, 0.35);
        cairo_stroke(cr);
    }
    if (s == State::Down) {
        // a shadow under the top edge: pressed in
        cairo_move_to(cr, c.rect.x + 3, c.rect.y + 1.5);
        cairo_line_to(cr, c.rect.Right() - 3, c.rect.y + 1.5);
        SetColour(cr, {0, 0, 0}, 0.6);
        cairo_stroke(cr);
    }
}

Rgb GlyphColour(State s) {
    switch (s) {
    case State::Normal: return kGlyph;
    case State::Over: return kWhite;
    case State::Down: return colours::kHighlight;
    case State::Disable: return {78, 78, 80};
    }
    return kGlyph;
}

// A glyph drawn centred in a square box of the given size.
void DrawGlyph(cairo_t* cr, Glyph g, double cx, double cy, double size, Rgb colour) {
    const double k = size / 20.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (g) {
    case Glyph::None: break;
    case Glyph::Close:
        cairo_move_to(cr, -5, -5);
        cairo_line_to(cr, 5, 5);
        cairo_move_to(cr, 5, -5);
        cairo_line_to(cr, -5, 5);
        cairo_stroke(cr);
        break;
    case Glyph::Minimise:
        cairo_move_to(cr, -5, 4);
        cairo_line_to(cr, 5, 4);
        cairo_stroke(cr);
        break;
    case Glyph::Help:
        cairo_arc(cr, 0, -2.5, 4, M_PI, 2.3 * M_PI);
        cairo_curve_to(cr, 2, 0.5, 0, 1.5, 0, 3);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 7, 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Glyph::Web:
        cairo_set_line_width(cr, 1.6);
        cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_scale(cr, 0.45, 1);
        cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, -7, 0);
        cairo_line_to(cr, 7, 0);
        cairo_stroke(cr);
        break;
    case Glyph::Macro:
        // a play mark on a strip of events
        cairo_set_line_width(cr, 1.6);
        RoundedRect(cr, -8, -6, 16, 12, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, -2.5, -3.5);
        cairo_line_to(cr, 3.5, 0);
        cairo_line_to(cr, -2.5, 3.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Glyph::Folder:
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, -8, -5);
        cairo_line_to(cr, -3, -5);
        cairo_line_to(cr, -1, -3);
        cairo_line_to(cr, 8, -3);
        cairo_line_to(cr, 8, 6);
        cairo_line_to(cr, -8, 6);
        cairo_close_path(cr);
        cairo_stroke(cr);
        break;
    case Glyph::Record:
        SetColour(cr, {214, 48, 40});
        cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Glyph::Keyboard:
        cairo_set_line_width(cr, 1.6);
        RoundedRect(cr, -9, -6, 18, 12, 2);
        cairo_stroke(cr);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 5; ++col) {
                cairo_rectangle(cr, -7 + col * 3, -4 + row * 3, 2, 2);
            }
        }
        cairo_rectangle(cr, -4, 2.5, 8, 1.6);
        cairo_fill(cr);
        break;
    case Glyph::Gear:
        cairo_set_line_width(cr, 1.6);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_move_to(cr, 5.5 * std::cos(a), 5.5 * std::sin(a));
            cairo_line_to(cr, 8 * std::cos(a), 8 * std::sin(a));
        }
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 5.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 2, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Glyph::Bulb:
        cairo_set_line_width(cr, 1.6);
        cairo_arc(cr, 0, -2, 5.5, 0.75 * M_PI, 2.25 * M_PI);
        cairo_line_to(cr, 2.5, 4);
        cairo_line_to(cr, -2.5, 4);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, -2.5, 7);
        cairo_line_to(cr, 2.5, 7);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
}

void Lamp(cairo_t* cr, double cx, double cy, double r, State s) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    if (s == State::Down) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.96, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, colours::kHighlight.r / 255.0, colours::kHighlight.g / 255.0,
                                         colours::kHighlight.b / 255.0);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    } else {
        SetColour(cr, s == State::Disable ? Rgb{26, 26, 27} : Rgb{16, 16, 17});
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    switch (s) {
    case State::Normal: SetColour(cr, {96, 100, 106}); break;
    case State::Over: SetColour(cr, colours::kAccentBright); break;
    case State::Down: SetColour(cr, colours::kAccentBright); break;
    case State::Disable: SetColour(cr, kDimBorder); break;
    }
    cairo_stroke(cr);
    if (s == State::Down) {
        cairo_arc(cr, cx, cy, r + 2, 0, 2 * M_PI);
        SetColour(cr, colours::kHighlight, 0.25);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Chevron(cairo_t* cr, double x, double cy, Rgb colour) {
    cairo_move_to(cr, x, cy - 2);
    cairo_line_to(cr, x + 8, cy - 2);
    cairo_line_to(cr, x + 4, cy + 3);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

void KeyCap(cairo_t* cr, const Control& c, State s) {
    // skirt
    ShapePath(cr, c, 0.5);
    Rgb skirtTop{42, 44, 48};
    Rgb skirtBottom{26, 27, 30};
    if (s == State::Disable) skirtTop = skirtBottom = {28, 28, 30};
    VerticalGradient(cr, c.rect.y, c.rect.Bottom(), skirtTop, skirtBottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    switch (s) {
    case State::Normal: SetColour(cr, {12, 12, 13}); break;
    case State::Over: SetColour(cr, colours::kAccentBright); break;
    case State::Down: SetColour(cr, colours::kAccentBright); break;
    case State::Disable: SetColour(cr, {20, 20, 21}); break;
    }
    cairo_stroke(cr);

    // top face: raised, lit, or pressed in (an assigned key rests pressed)
    Control face = c;
    double shift = 0;
    if (s == State::Down) shift = 1.5;
    face.rect = c.rect;
    cairo_save(cr);
    cairo_translate(cr, 0, shift - 1.5);
    ShapePath(cr, face, 3.5);
    cairo_restore(cr);
    switch (s) {
    case State::Normal: VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {60, 63, 68}, {47, 49, 53}); break;
    case State::Over: VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {70, 75, 82}, {54, 58, 64}); break;
    case State::Down: VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {45, 82, 104}, colours::kAccent); break;
    case State::Disable: SetColour(cr, {36, 37, 39}); break;
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    if (s == State::Over) {
        SetColour(cr, colours::kAccentBright, 0.8);
    } else if (s == State::Down) {
        SetColour(cr, colours::kHighlight, 0.45);
    } else {
        SetColour(cr, kWhite, s == State::Disable ? 0.02 : 0.06);
    }
    cairo_stroke(cr);
}

void PaintControl(cairo_t* cr, const Control& c, State s) {
    const double cx = c.rect.x + c.rect.w / 2.0;
    const double cy = c.rect.y + c.rect.h / 2.0;
    switch (c.look) {
    case Look::Push:
        ButtonBody(cr, c, s);
        if (c.glyph != Glyph::None) DrawGlyph(cr, c.glyph, c.rect.x + 14, cy, 18, GlyphColour(s));
        break;
    case Look::Choice:
        ButtonBody(cr, c, s == State::Down ? State::Normal : s);
        if (s == State::Down) {
            ShapePath(cr, c, 0.5);
            SetColour(cr, colours::kAccent);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        Lamp(cr, c.rect.x + 13, cy, 4.5, s);
        break;
    case Look::Dropdown: {
        ButtonBody(cr, c, s);
        Rgb chevron = GlyphColour(s);
        if (s == State::Over) chevron = colours::kAccentBright;
        Chevron(cr, c.rect.x + 9, cy, chevron);
        break;
    }
    case Look::Check: {
        RoundedRect(cr, c.rect.x + 0.5, c.rect.y + 0.5, c.rect.w - 1, c.rect.h - 1, 3);
        SetColour(cr, s == State::Down ? colours::kAccentBright : Rgb{16, 16, 17});
        if (s == State::Disable) SetColour(cr, {26, 26, 27});
        cairo_fill_preserve(cr);
        SetColour(cr, s == State::Normal    ? Rgb{96, 100, 106}
                      : s == State::Disable ? kDimBorder
                                            : colours::kAccentBright);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (s == State::Down) {
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, c.rect.x + 5.5, cy);
            cairo_line_to(cr, cx - 1.5, c.rect.Bottom() - 6.5);
            cairo_line_to(cr, c.rect.Right() - 5.5, c.rect.y + 6);
            SetColour(cr, kWhite);
            cairo_stroke(cr);
        }
        break;
    }
    case Look::Lamp: Lamp(cr, cx, cy, std::min(c.rect.w, c.rect.h) / 2.0 - 4, s); break;
    case Look::Segment:
        if (s == State::Down) {
            ShapePath(cr, c, 0.5);
            VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {60, 108, 136}, {42, 78, 99});
            cairo_fill_preserve(cr);
            SetColour(cr, colours::kAccentBright);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_rectangle(cr, c.rect.x + 10, c.rect.Bottom() - 4, c.rect.w - 20, 2);
            SetColour(cr, colours::kHighlight);
            cairo_fill(cr);
        } else {
            ButtonBody(cr, c, s);
        }
        break;
    case Look::PageTab:
    case Look::Pill:
        ShapePath(cr, c, 0.5);
        switch (s) {
        case State::Normal:
            VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {44, 47, 51}, {34, 36, 40});
            break;
        case State::Over: VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {50, 55, 61}, {38, 42, 47}); break;
        case State::Down:
            VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {60, 108, 136}, {42, 78, 99});
            break;
        case State::Disable: SetColour(cr, {32, 33, 35}); break;
        }
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, s == State::Normal    ? Rgb{62, 65, 70}
                      : s == State::Disable ? kDimBorder
                                            : colours::kAccentBright);
        cairo_stroke(cr);
        if (c.glyph != Glyph::None) {
            DrawGlyph(cr, c.glyph, c.rect.x + 24, cy, 20, s == State::Down ? kWhite : GlyphColour(s));
        }
        break;
    case Look::Icon: {
        RoundedRect(cr, c.rect.x + 0.5, c.rect.y + 0.5, c.rect.w - 1, c.rect.h - 1, 4);
        Rgb fill{38, 40, 44};
        if (s == State::Over) fill = c.glyph == Glyph::Close ? Rgb{190, 46, 34} : Rgb{52, 57, 64};
        if (s == State::Down) fill = {24, 26, 28};
        if (s == State::Disable) fill = {32, 33, 35};
        SetColour(cr, fill);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, s == State::Over && c.glyph != Glyph::Close ? colours::kAccentBright
                      : s == State::Down                          ? colours::kAccent
                                                                  : Rgb{56, 59, 64});
        cairo_stroke(cr);
        DrawGlyph(cr, c.glyph, cx, cy, std::min(c.rect.w, c.rect.h) * 0.75, GlyphColour(s));
        break;
    }
    case Look::Logo: {
        const Rgb mark = s == State::Normal    ? colours::kAccentBright
                         : s == State::Disable ? Rgb{70, 70, 72}
                                               : colours::kHighlight;
        // three slanted bars: the product mark
        for (int i = 0; i < 3; ++i) {
            const double x = c.rect.x + 4 + i * 8;
            cairo_move_to(cr, x + 6, c.rect.y + 6);
            cairo_line_to(cr, x + 11, c.rect.y + 6);
            cairo_line_to(cr, x + 5, c.rect.Bottom() - 6);
            cairo_line_to(cr, x, c.rect.Bottom() - 6);
            cairo_close_path(cr);
            SetColour(cr, Mix(mark, kWhite, i * 0.18));
            cairo_fill(cr);
        }
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 20);
        cairo_move_to(cr, c.rect.x + 38, cy + 7);
        SetColour(cr, s == State::Disable ? Rgb{110, 110, 112} : Rgb{236, 238, 240});
        cairo_show_text(cr, "TAVRIN");
        cairo_set_font_size(cr, 14);
        cairo_rel_move_to(cr, 6, 0);
        SetColour(cr, mark);
        cairo_show_text(cr, "VX60");
        break;
    }
    case Look::KeyCap:
    case Look::EnterKey: KeyCap(cr, c, s); break;
    case Look::Swatch: {
        cairo_rectangle(cr, c.rect.x, c.rect.y, c.rect.w, c.rect.h);
        Rgb rim{70, 74, 80};
        if (s == State::Over) rim = colours::kAccentBright;
        if (s == State::Down) rim = {236, 238, 240};
        if (s == State::Disable) rim = {38, 38, 40};
        SetColour(cr, rim);
        cairo_fill(cr);
        cairo_rectangle(cr, c.rect.x + 2, c.rect.y + 2, c.rect.w - 4, c.rect.h - 4);
        SetColour(cr, {10, 10, 10});
        cairo_fill(cr);
        break;
    }
    case Look::Preset: {
        Rgb chip = c.colour;
        if (s == State::Down) chip = Mix(chip, {0, 0, 0}, 0.3);
        if (s == State::Disable) chip = Mix(chip, {60, 60, 60}, 0.7);
        RoundedRect(cr, c.rect.x + 1.5, c.rect.y + 1.5, c.rect.w - 3, c.rect.h - 3, 3);
        VerticalGradient(cr, c.rect.y, c.rect.Bottom(), Mix(chip, kWhite, 0.25), chip);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, s == State::Over ? 2 : 1);
        SetColour(cr, s == State::Over   ? kWhite
                      : s == State::Down ? colours::kAccentBright
                                         : Rgb{90, 94, 100});
        cairo_stroke(cr);
        break;
    }
    case Look::CaptureBox: {
        RoundedRect(cr, c.rect.x + 0.5, c.rect.y + 0.5, c.rect.w - 1, c.rect.h - 1, 4);
        SetColour(cr, s == State::Down ? Rgb{18, 34, 44} : Rgb{14, 14, 15});
        if (s == State::Disable) SetColour(cr, {26, 26, 27});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, s == State::Normal ? kBorder
                      : s == State::Over ? colours::kAccentBright
                      : s == State::Down ? colours::kHighlight
                                         : kDimBorder);
        cairo_stroke(cr);
        if (s == State::Down) {
            RoundedRect(cr, c.rect.x + 2, c.rect.y + 2, c.rect.w - 4, c.rect.h - 4, 3);
            SetColour(cr, colours::kHighlight, 0.3);
            cairo_stroke(cr);
        }
        break;
    }
    case Look::Well:
    case Look::Label:
        // The control paints its whole rectangle; the frame lies just outside it.
        cairo_rectangle(cr, c.rect.x - 0.5, c.rect.y - 0.5, c.rect.w + 1, c.rect.h + 1);
        SetColour(cr, {54, 57, 62});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, c.rect.x, c.rect.y, c.rect.w, c.rect.h);
        SetColour(cr, c.colour);
        cairo_fill(cr);
        break;
    case Look::SpinBox: {
        // edit part (57 x 17 at the left), arrows at the right: up (57,0)-(73,8), down (57,9)-(73,17)
        cairo_rectangle(cr, c.rect.x - 0.5, c.rect.y - 0.5, c.rect.w + 1, c.rect.h + 1);
        SetColour(cr, {54, 57, 62});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, c.rect.x, c.rect.y, 57, c.rect.h);
        SetColour(cr, {0, 0, 0});
        cairo_fill(cr);
        const double ax = c.rect.x + 57;
        cairo_rectangle(cr, ax, c.rect.y, c.rect.w - 57, c.rect.h);
        SetColour(cr, s == State::Down   ? Rgb{26, 28, 30}
                      : s == State::Over ? Rgb{50, 54, 60}
                                         : Rgb{42, 44, 48});
        cairo_fill(cr);
        const double mid = ax + (c.rect.w - 57) / 2.0;
        const Rgb arrow = s == State::Over ? colours::kAccentBright : GlyphColour(s);
        SetColour(cr, arrow);
        cairo_move_to(cr, mid - 3.5, c.rect.y + 6.5);
        cairo_line_to(cr, mid + 3.5, c.rect.y + 6.5);
        cairo_line_to(cr, mid, c.rect.y + 2.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, mid - 3.5, c.rect.y + 10.5);
        cairo_line_to(cr, mid + 3.5, c.rect.y + 10.5);
        cairo_line_to(cr, mid, c.rect.y + 14.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        // the channel's colour dot, left of the field
        cairo_arc(cr, c.rect.x - 12, cy, 4, 0, 2 * M_PI);
        SetColour(cr, c.colour);
        cairo_fill(cr);
        break;
    }
    case Look::SliderTrack: {
        RoundedRect(cr, c.rect.x + 6.5, cy - 2.5, c.rect.w - 13, 5, 2.5);
        SetColour(cr, {10, 10, 10});
        cairo_fill_preserve(cr);
        SetColour(cr, {64, 67, 72});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (int i = 0; i <= 10; ++i) {
            const double x = std::round(c.rect.x + 6 + (c.rect.w - 12) * i / 10.0) + 0.5;
            cairo_move_to(cr, x, cy + 5);
            cairo_line_to(cr, x, cy + (i % 5 == 0 ? 10 : 8));
        }
        SetColour(cr, {84, 88, 94});
        cairo_stroke(cr);
        break;
    }
    }
}

void PaintPanel(cairo_t* cr, const WindowLayout& w, const Panel& p) {
    const Rect& r = p.rect;
    switch (p.kind) {
    case PanelKind::Header:
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        SetColour(cr, colours::kHeader);
        cairo_fill(cr);
        cairo_rectangle(cr, r.x, r.Bottom() - 1, r.w, 1);
        SetColour(cr, colours::kAccent);
        cairo_fill(cr);
        break;
    case PanelKind::Card:
        RoundedRect(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1, 6);
        SetColour(cr, colours::kCard);
        cairo_fill_preserve(cr);
        SetColour(cr, {46, 49, 54});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        break;
    case PanelKind::Black:
        cairo_rectangle(cr, r.x - 0.5, r.y - 0.5, r.w + 1, r.h + 1);
        SetColour(cr, {40, 42, 46});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        SetColour(cr, {0, 0, 0});
        cairo_fill(cr);
        break;
    case PanelKind::Plate:
        RoundedRect(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1, 10);
        VerticalGradient(cr, r.y, r.Bottom(), {36, 38, 42}, {22, 23, 26});
        cairo_fill_preserve(cr);
        SetColour(cr, {54, 57, 62});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_move_to(cr, r.x + 12, r.y + 1.5);
        cairo_line_to(cr, r.Right() - 12, r.y + 1.5);
        SetColour(cr, kWhite, 0.08);
        cairo_stroke(cr);
        // an accent line along the front edge of the case
        cairo_rectangle(cr, r.x + 40, r.Bottom() - 4, r.w - 80, 1);
        SetColour(cr, colours::kAccentBright, 0.6);
        cairo_fill(cr);
        break;
    case PanelKind::Footer:
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        SetColour(cr, {19, 20, 22});
        cairo_fill(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, 1);
        SetColour(cr, {44, 47, 52});
        cairo_fill(cr);
        break;
    case PanelKind::Rule:
        cairo_rectangle(cr, r.x, r.y, r.w, 1);
        SetColour(cr, {46, 49, 54});
        cairo_fill(cr);
        break;
    case PanelKind::Warning:
        RoundedPolygon(cr,
                       {{r.x + r.w / 2.0, r.y + 1.0},
                        {r.Right() - 1.0, r.Bottom() - 1.0},
                        {r.x + 1.0, r.Bottom() - 1.0}},
                       3);
        SetColour(cr, {232, 172, 44});
        cairo_fill(cr);
        RoundedRect(cr, r.x + r.w / 2.0 - 1.5, r.y + 9, 3, r.h - 18, 1.5);
        cairo_arc(cr, r.x + r.w / 2.0, r.Bottom() - 6, 1.8, 0, 2 * M_PI);
        SetColour(cr, {24, 20, 12});
        cairo_fill(cr);
        break;
    case PanelKind::Swatches: {
        const Rgb dots[] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                            {0, 255, 255}, {0, 0, 255},   {255, 0, 255}};
        for (int i = 0; i < 6; ++i) {
            cairo_arc(cr, r.x + 6 + i * 13, r.y + r.h / 2.0, 5, 0, 2 * M_PI);
            SetColour(cr, dots[i]);
            cairo_fill(cr);
        }
        break;
    }
    }
    (void)w;
}

void OutlinePath(cairo_t* cr, const WindowLayout& w) {
    if (w.outline == Outline::Rounded) {
        RoundedRect(cr, 0, 0, w.width, w.height, 12);
    } else {
        cairo_rectangle(cr, 0, 0, w.width, w.height);
    }
}

std::vector<bool> Coverage(int width, int height, const std::function<void(cairo_t*)>& path) {
    Canvas a8(width, height, CAIRO_FORMAT_A8);
    cairo_set_antialias(a8.cr(), CAIRO_ANTIALIAS_NONE);
    path(a8.cr());
    cairo_set_source_rgba(a8.cr(), 0, 0, 0, 1);
    cairo_fill(a8.cr());
    cairo_surface_flush(a8.surface.get());
    const unsigned char* data = cairo_image_surface_get_data(a8.surface.get());
    const int stride = cairo_image_surface_get_stride(a8.surface.get());
    std::vector<bool> inside(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            inside[static_cast<std::size_t>(y) * width + x] = data[y * stride + x] >= 128;
    }
    return inside;
}

// Cairo's pixels are premultiplied BGRA words; the files want straight RGBA.
RgbaImage ToRgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = row[x];
            const unsigned a = v >> 24;
            auto un = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
            };
            std::uint8_t* p = image.At(x, y);
            p[0] = un((v >> 16) & 0xFF);
            p[1] = un((v >> 8) & 0xFF);
            p[2] = un(v & 0xFF);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

}  // namespace

std::vector<bool> WindowOutline(const WindowLayout& window) {
    return Coverage(window.width, window.height, [&](cairo_t* cr) { OutlinePath(cr, window); });
}

std::vector<bool> ControlOutline(const Control& control) {
    return Coverage(control.rect.w, control.rect.h, [&](cairo_t* cr) {
        cairo_translate(cr, -control.rect.x, -control.rect.y);
        ShapePath(cr, control, 0);
    });
}

RgbaImage PaintWindow(const WindowLayout& window, State state) {
    Canvas canvas(window.width, window.height);
    cairo_t* cr = canvas.cr();
    SetColour(cr, window.base);
    cairo_paint(cr);
    for (const Panel& panel : window.panels) PaintPanel(cr, window, panel);
    for (const Control& control : window.controls) PaintControl(cr, control, state);
    if (window.outline == Outline::Rounded) {
        // a fine rim along the outline of top-level windows, quiet enough for text beside it
        RoundedRect(cr, 0.5, 0.5, window.width - 1, window.height - 1, 12);
        SetColour(cr, {38, 41, 46});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    RgbaImage image = ToRgba(canvas.surface.get());
    const std::vector<bool> inside = WindowOutline(window);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.At(x, y);
            if (!inside[static_cast<std::size_t>(y) * image.width + x]) p[0] = p[1] = p[2] = 255;
            p[3] = 255;
        }
    }
    return image;
}

RgbaImage PaintSliderThumb() {
    constexpr int kW = 12;
    constexpr int kH = 20;
    constexpr Rgb kKey{255, 0, 255};
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 0.5, 0.5, kW - 1, kH - 1, 3);
    VerticalGradient(cr, 0, kH, {214, 218, 224}, {138, 142, 150});
    cairo_fill_preserve(cr);
    SetColour(cr, {30, 32, 36});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, kW / 2.0 - 1, 5, 2, kH - 10);
    SetColour(cr, colours::kAccentBright);
    cairo_fill(cr);
    RgbaImage image = ToRgba(canvas.surface.get());
    // Edge pixels are blended over the page's dark ground; the rest becomes the key colour.
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = image.At(x, y);
            const int a = p[3];
            if (a < 40) {
                p[0] = kKey.r;
                p[1] = kKey.g;
                p[2] = kKey.b;
            } else {
                for (int i = 0; i < 3; ++i)
                    p[i] = static_cast<std::uint8_t>((p[i] * a + 10 * (255 - a)) / 255);
            }
            p[3] = 255;
        }
    }
    return image;
}

namespace {

// The programs' icons share one tile: a dark rounded square with an accent rim, drawn in the
// 32-unit space; the rim is thicker at 16 pixels so that it still shows.
void IconTile(cairo_t* cr, int pixels) {
    RoundedRect(cr, 1, 1, 30, 30, 7);
    VerticalGradient(cr, 1, 31, {44, 48, 54}, {16, 17, 19});
    cairo_fill_preserve(cr);
    SetColour(cr, colours::kAccentBright);
    cairo_set_line_width(cr, pixels <= 16 ? 2 : 1.2);
    cairo_stroke(cr);
}

}  // namespace

std::vector<RgbaImage> PaintIcon(IconKind kind) {
    std::vector<int> sizes = {16, 24, 32, 48, 64, 256};
    if (kind == IconKind::SubmenuArrow) sizes = {16, 32};
    std::vector<RgbaImage> images;
    for (int n : sizes) {
        Canvas canvas(n, n);
        cairo_t* cr = canvas.cr();
        const double k = n / 32.0;
        cairo_scale(cr, k, k);
        switch (kind) {
        case IconKind::Option: {
            IconTile(cr, n);
            // a key cap seen from above, carrying the three bars of the mark
            RoundedRect(cr, 7, 8, 18, 17, 3.5);
            VerticalGradient(cr, 8, 25, {70, 130, 168}, colours::kAccent);
            cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                const double x = 10.5 + i * 4;
                cairo_move_to(cr, x + 3, 11);
                cairo_line_to(cr, x + 5.2, 11);
                cairo_line_to(cr, x + 2.2, 21);
                cairo_line_to(cr, x, 21);
                cairo_close_path(cr);
            }
            SetColour(cr, kWhite);
            cairo_fill(cr);
            break;
        }
        case IconKind::Osd: {
            IconTile(cr, n);
            // a screen with the overlay bar shown above its lower edge
            RoundedRect(cr, 6, 7, 20, 15, 2);
            SetColour(cr, {170, 176, 184});
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            RoundedRect(cr, 9, 16, 14, 4, 1.5);
            SetColour(cr, colours::kHighlight);
            cairo_fill(cr);
            cairo_rectangle(cr, 12, 24, 8, 2);
            SetColour(cr, {170, 176, 184});
            cairo_fill(cr);
            break;
        }
        case IconKind::SubmenuArrow:
            // Menus draw this icon 19 pixels left of an item's right edge and 9 pixels above its
            // top, so the arrow sits around (8, 19) of the 32-pixel image.
            cairo_move_to(cr, 5.5, 15);
            cairo_line_to(cr, 11, 19);
            cairo_line_to(cr, 5.5, 23);
            cairo_close_path(cr);
            SetColour(cr, kWhite);
            cairo_fill(cr);
            break;
        }
        images.push_back(ToRgba(canvas.surface.get()));
    }
    return images;
}

}  // namespace tavrin::skins

namespace tavrin::skins {

namespace {

// The list draws the markers over its dark ground or over a selected line's accent: edge pixels
// are blended over the ground, and those that would show mostly ground become the key colour, so
// that a selected line gets no dark fringe.
RgbaImage KeyedOverListGround(const RgbaImage& drawn) {
    RgbaImage image = drawn;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.At(x, y);
            const int a = p[3];
            if (a < 80) {
                p[0] = kMarkerKey.r;
                p[1] = kMarkerKey.g;
                p[2] = kMarkerKey.b;
            } else {
                for (int i = 0; i < 3; ++i)
                    p[i] = static_cast<std::uint8_t>((p[i] * a + colours::kBase.r * (255 - a)) / 255);
            }
            p[3] = 255;
        }
    }
    return image;
}

// An arrow along the middle column, its head at headY and its tail at tailY.
void Arrow(cairo_t* cr, double tailY, double headY) {
    const double direction = headY > tailY ? 1 : -1;
    const double neck = headY - direction * 5.5;
    cairo_move_to(cr, 6.5, tailY);
    cairo_line_to(cr, 9.5, tailY);
    cairo_line_to(cr, 9.5, neck);
    cairo_line_to(cr, 13, neck);
    cairo_line_to(cr, 8, headY);
    cairo_line_to(cr, 3, neck);
    cairo_line_to(cr, 6.5, neck);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

RgbaImage PaintEventMarker(MarkerKind kind) {
    constexpr Rgb kReleased{176, 182, 190};
    constexpr Rgb kOutline{200, 204, 210};
    Canvas canvas(kMarkerSize, kMarkerSize);
    cairo_t* cr = canvas.cr();
    switch (kind) {
    case MarkerKind::KeyPressed:
        SetColour(cr, colours::kHighlight);
        Arrow(cr, 1.5, 14.5);
        break;
    case MarkerKind::KeyReleased:
        SetColour(cr, kReleased);
        Arrow(cr, 14.5, 1.5);
        break;
    case MarkerKind::MouseButton:
        // the body, the line between the buttons, the left button lit
        RoundedRect(cr, 3.5, 1.5, 9, 13, 4);
        SetColour(cr, kOutline);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, 3.5, 6.5);
        cairo_line_to(cr, 12.5, 6.5);
        cairo_move_to(cr, 8, 1.5);
        cairo_line_to(cr, 8, 6.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, 4.5, 3, 3, 3);
        SetColour(cr, colours::kHighlight);
        cairo_fill(cr);
        break;
    case MarkerKind::Delay:
        // a clock face at ten past the hour
        cairo_arc(cr, 8, 8, 6, 0, 2 * M_PI);
        SetColour(cr, kOutline);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 8, 8);
        cairo_line_to(cr, 8, 4);
        cairo_move_to(cr, 8, 8);
        cairo_line_to(cr, 10.8, 9.6);
        SetColour(cr, colours::kHighlight);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        break;
    }
    return KeyedOverListGround(ToRgba(canvas.surface.get()));
}

}  // namespace tavrin::skins
