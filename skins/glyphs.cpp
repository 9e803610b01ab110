#include "skins/glyphs.h"

#include <array>
#include <cmath>

#include "skins/cairo_draw.h"

namespace tavrin::skins {

namespace {

// Each drawing starts in the glyph's own box with the colour set and a round 2-unit pen.
void Close(cairo_t* cr) {
    cairo_move_to(cr, -5, -5);
    cairo_line_to(cr, 5, 5);
    cairo_move_to(cr, 5, -5);
    cairo_line_to(cr, -5, 5);
    cairo_stroke(cr);
}

void Minimise(cairo_t* cr) {
    cairo_move_to(cr, -5, 4);
    cairo_line_to(cr, 5, 4);
    cairo_stroke(cr);
}

void Help(cairo_t* cr) {
    cairo_arc(cr, 0, -2.5, 4, M_PI, 2.3 * M_PI);
    cairo_curve_to(cr, 2, 0.5, 0, 1.5, 0, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 7, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Web(cairo_t* cr) {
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
}

void Macro(cairo_t* cr) {
    // a play mark on a strip of events
    cairo_set_line_width(cr, 1.6);
    RoundedRect(cr, -8, -6, 16, 12, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, -2.5, -3.5);
    cairo_line_to(cr, 3.5, 0);
    cairo_line_to(cr, -2.5, 3.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Folder(cairo_t* cr) {
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, -8, -5);
    cairo_line_to(cr, -3, -5);
    cairo_line_to(cr, -1, -3);
    cairo_line_to(cr, 8, -3);
    cairo_line_to(cr, 8, 6);
    cairo_line_to(cr, -8, 6);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

void Record(cairo_t* cr) {
    SetColour(cr, {214, 48, 40});
    cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Keyboard(cairo_t* cr) {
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
}

void Gear(cairo_t* cr) {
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
}

void Bulb(cairo_t* cr) {
    cairo_set_line_width(cr, 1.6);
    cairo_arc(cr, 0, -2, 5.5, 0.75 * M_PI, 2.25 * M_PI);
    cairo_line_to(cr, 2.5, 4);
    cairo_line_to(cr, -2.5, 4);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, -2.5, 7);
    cairo_line_to(cr, 2.5, 7);
    cairo_stroke(cr);
}
struct GlyphDrawing {
    Glyph glyph;
    void (*draw)(cairo_t*);
};

// One entry per glyph, in the enumeration's order; a new glyph is one drawing and one entry.
constexpr std::array kGlyphs = {
    GlyphDrawing{Glyph::None, nullptr},      GlyphDrawing{Glyph::Close, Close},
    GlyphDrawing{Glyph::Minimise, Minimise}, GlyphDrawing{Glyph::Help, Help},
    GlyphDrawing{Glyph::Web, Web},           GlyphDrawing{Glyph::Macro, Macro},
    GlyphDrawing{Glyph::Folder, Folder},     GlyphDrawing{Glyph::Record, Record},
    GlyphDrawing{Glyph::Keyboard, Keyboard}, GlyphDrawing{Glyph::Gear, Gear},
    GlyphDrawing{Glyph::Bulb, Bulb},
};

constexpr bool InEnumerationOrder() {
    for (std::size_t i = 0; i < kGlyphs.size(); ++i) {
        if (static_cast<std::size_t>(kGlyphs[i].glyph) != i) return false;
    }
    return kGlyphs.back().glyph == Glyph::Bulb;
}
static_assert(InEnumerationOrder(), "kGlyphs lists every glyph once, in the enumeration's order");

}  // namespace

void DrawGlyph(cairo_t* cr, Glyph g, double cx, double cy, double size, Rgb colour) {
    const double k = size / 20.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const auto index = static_cast<std::size_t>(g);
    if (index < kGlyphs.size() && kGlyphs[index].draw != nullptr) kGlyphs[index].draw(cr);
    cairo_restore(cr);
}

}  // namespace tavrin::skins
