#include "skins/looks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "skins/cairo_draw.h"
#include "skins/glyphs.h"

namespace tavrin::skins {

namespace {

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
    CrispFillPreserve(cr);
    cairo_set_line_width(cr, 1);
    switch (s) {
    case State::Normal: SetColour(cr, kBorder); break;
    case State::Over: SetColour(cr, colours::kAccentBright); break;
    case State::Down: SetColour(cr, colours::kAccent); break;
    case State::Disable: SetColour(cr, kDimBorder); break;
    }
    CrispStroke(cr);
    if (s == State::Normal || s == State::Over) {
        // a faint top light, so the button reads as raised
        cairo_move_to(cr, c.rect.x + 4, c.rect.y + 1.5);
        cairo_line_to(cr, c.rect.Right() - 4, c.rect.y + 1.5);
        SetColour(cr, kWhite, s == State::Over ? 0.10 : 0.07);
        CrispStroke(cr);
    }
    if (s == State::Over) {
        ShapePath(cr, c, 1.5);
        SetColour(cr, colours::kAccentBright, 0.35);
        CrispStroke(cr);
    }
    if (s == State::Down) {
        // a shadow under the top edge: pressed in
        cairo_move_to(cr, c.rect.x + 3, c.rect.y + 1.5);
        cairo_line_to(cr, c.rect.Right() - 3, c.rect.y + 1.5);
        SetColour(cr, {0, 0, 0}, 0.6);
        CrispStroke(cr);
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
    CrispFill(cr);
}

void KeyCap(cairo_t* cr, const Control& c, State s) {
    // skirt
    ShapePath(cr, c, 0.5);
    Rgb skirtTop{42, 44, 48};
    Rgb skirtBottom{26, 27, 30};
    if (s == State::Disable) skirtTop = skirtBottom = {28, 28, 30};
    VerticalGradient(cr, c.rect.y, c.rect.Bottom(), skirtTop, skirtBottom);
    CrispFillPreserve(cr);
    cairo_set_line_width(cr, 1);
    switch (s) {
    case State::Normal: SetColour(cr, {12, 12, 13}); break;
    case State::Over: SetColour(cr, colours::kAccentBright); break;
    case State::Down: SetColour(cr, colours::kAccentBright); break;
    case State::Disable: SetColour(cr, {20, 20, 21}); break;
    }
    CrispStroke(cr);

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
    CrispFillPreserve(cr);
    cairo_set_line_width(cr, 1);
    if (s == State::Over) {
        SetColour(cr, colours::kAccentBright, 0.8);
    } else if (s == State::Down) {
        SetColour(cr, colours::kHighlight, 0.45);
    } else {
        SetColour(cr, kWhite, s == State::Disable ? 0.02 : 0.06);
    }
    CrispStroke(cr);
}

void PushLook(cairo_t* cr, const Control& c, State s) {
    const double cy = c.rect.y + c.rect.h / 2.0;
    ButtonBody(cr, c, s);
    if (c.glyph != Glyph::None) DrawGlyph(cr, c.glyph, c.rect.x + 14, cy, 18, GlyphColour(s));
}

void ChoiceLook(cairo_t* cr, const Control& c, State s) {
    const double cy = c.rect.y + c.rect.h / 2.0;
    ButtonBody(cr, c, s == State::Down ? State::Normal : s);
    if (s == State::Down) {
        ShapePath(cr, c, 0.5);
        SetColour(cr, colours::kAccent);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    Lamp(cr, c.rect.x + 13, cy, 4.5, s);
}

void DropdownLook(cairo_t* cr, const Control& c, State s) {
    const double cy = c.rect.y + c.rect.h / 2.0;
    ButtonBody(cr, c, s);
    Rgb chevron = GlyphColour(s);
    if (s == State::Over) chevron = colours::kAccentBright;
    Chevron(cr, c.rect.x + 9, cy, chevron);
}

void CheckLook(cairo_t* cr, const Control& c, State s) {
    const double cx = c.rect.x + c.rect.w / 2.0;
    const double cy = c.rect.y + c.rect.h / 2.0;
    RoundedRect(cr, c.rect.x + 0.5, c.rect.y + 0.5, c.rect.w - 1, c.rect.h - 1, 3);
    SetColour(cr, s == State::Down ? colours::kAccentBright : Rgb{16, 16, 17});
    if (s == State::Disable) SetColour(cr, {26, 26, 27});
    CrispFillPreserve(cr);
    SetColour(cr, s == State::Normal    ? Rgb{96, 100, 106}
                  : s == State::Disable ? kDimBorder
                                        : colours::kAccentBright);
    cairo_set_line_width(cr, 1);
    CrispStroke(cr);
    if (s == State::Down) {
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, c.rect.x + 5.5, cy);
        cairo_line_to(cr, cx - 1.5, c.rect.Bottom() - 6.5);
        cairo_line_to(cr, c.rect.Right() - 5.5, c.rect.y + 6);
        SetColour(cr, kWhite);
        CrispStroke(cr);
    }
}

void LampLook(cairo_t* cr, const Control& c, State s) {
    const double cx = c.rect.x + c.rect.w / 2.0;
    const double cy = c.rect.y + c.rect.h / 2.0;
    Lamp(cr, cx, cy, std::min(c.rect.w, c.rect.h) / 2.0 - 4, s);
}

void SegmentLook(cairo_t* cr, const Control& c, State s) {
    if (s == State::Down) {
        ShapePath(cr, c, 0.5);
        VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {60, 108, 136}, {42, 78, 99});
        CrispFillPreserve(cr);
        SetColour(cr, colours::kAccentBright);
        cairo_set_line_width(cr, 1);
        CrispStroke(cr);
        cairo_rectangle(cr, c.rect.x + 10, c.rect.Bottom() - 4, c.rect.w - 20, 2);
        SetColour(cr, colours::kHighlight);
        CrispFill(cr);
    } else {
        ButtonBody(cr, c, s);
    }
}

// Page tabs and pills: flat, lit when on, with a glyph at their left end.
void PageTabLook(cairo_t* cr, const Control& c, State s) {
    const double cy = c.rect.y + c.rect.h / 2.0;
    ShapePath(cr, c, 0.5);
    switch (s) {
    case State::Normal: VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {44, 47, 51}, {34, 36, 40}); break;
    case State::Over: VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {50, 55, 61}, {38, 42, 47}); break;
    case State::Down: VerticalGradient(cr, c.rect.y, c.rect.Bottom(), {60, 108, 136}, {42, 78, 99}); break;
    case State::Disable: SetColour(cr, {32, 33, 35}); break;
    }
    CrispFillPreserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, s == State::Normal    ? Rgb{62, 65, 70}
                  : s == State::Disable ? kDimBorder
                                        : colours::kAccentBright);
    CrispStroke(cr);
    if (c.glyph != Glyph::None) {
        DrawGlyph(cr, c.glyph, c.rect.x + 24, cy, 20, s == State::Down ? kWhite : GlyphColour(s));
    }
}

void IconLook(cairo_t* cr, const Control& c, State s) {
    const double cx = c.rect.x + c.rect.w / 2.0;
    const double cy = c.rect.y + c.rect.h / 2.0;
    RoundedRect(cr, c.rect.x + 0.5, c.rect.y + 0.5, c.rect.w - 1, c.rect.h - 1, 4);
    Rgb fill{38, 40, 44};
    if (s == State::Over) fill = c.glyph == Glyph::Close ? Rgb{190, 46, 34} : Rgb{52, 57, 64};
    if (s == State::Down) fill = {24, 26, 28};
    if (s == State::Disable) fill = {32, 33, 35};
    SetColour(cr, fill);
    CrispFillPreserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, s == State::Over && c.glyph != Glyph::Close ? colours::kAccentBright
                  : s == State::Down                          ? colours::kAccent
                                                              : Rgb{56, 59, 64});
    CrispStroke(cr);
    DrawGlyph(cr, c.glyph, cx, cy, std::min(c.rect.w, c.rect.h) * 0.75, GlyphColour(s));
}

void LogoLook(cairo_t* cr, const Control& c, State s) {
    const double cy = c.rect.y + c.rect.h / 2.0;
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
        CrispFill(cr);
    }
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 20);
    CrispMoveTo(cr, c.rect.x + 38, cy + 7);
    SetColour(cr, s == State::Disable ? Rgb{110, 110, 112} : Rgb{236, 238, 240});
    cairo_show_text(cr, "TAVRIN");
    cairo_set_font_size(cr, 14);
    cairo_rel_move_to(cr, 6, 0);
    SetColour(cr, mark);
    cairo_show_text(cr, "VX60");
}

void SwatchLook(cairo_t* cr, const Control& c, State s) {
    cairo_rectangle(cr, c.rect.x, c.rect.y, c.rect.w, c.rect.h);
    Rgb rim{70, 74, 80};
    if (s == State::Over) rim = colours::kAccentBright;
    if (s == State::Down) rim = {236, 238, 240};
    if (s == State::Disable) rim = {38, 38, 40};
    SetColour(cr, rim);
    CrispFill(cr);
    cairo_rectangle(cr, c.rect.x + 2, c.rect.y + 2, c.rect.w - 4, c.rect.h - 4);
    SetColour(cr, {10, 10, 10});
    CrispFill(cr);
}

void PresetLook(cairo_t* cr, const Control& c, State s) {
    Rgb chip = c.colour;
    if (s == State::Down) chip = Mix(chip, {0, 0, 0}, 0.3);
    if (s == State::Disable) chip = Mix(chip, {60, 60, 60}, 0.7);
    cairo_save(cr);
    // Scaled, the chips' corners are drawn unsmoothed: the blends of a saturated gradient with
    // the rim at every row of a corner are more colours than the dialog's 8-bit file can hold.
    if (DrawsScaled(cr)) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    RoundedRect(cr, c.rect.x + 1.5, c.rect.y + 1.5, c.rect.w - 3, c.rect.h - 3, 3);
    VerticalGradient(cr, c.rect.y, c.rect.Bottom(), Mix(chip, kWhite, 0.25), chip);
    CrispFillPreserve(cr);
    cairo_set_line_width(cr, s == State::Over ? 2 : 1);
    SetColour(cr, s == State::Over ? kWhite : s == State::Down ? colours::kAccentBright : Rgb{90, 94, 100});
    CrispStroke(cr);
    cairo_restore(cr);
}

void CaptureBoxLook(cairo_t* cr, const Control& c, State s) {
    RoundedRect(cr, c.rect.x + 0.5, c.rect.y + 0.5, c.rect.w - 1, c.rect.h - 1, 4);
    SetColour(cr, s == State::Down ? Rgb{18, 34, 44} : Rgb{14, 14, 15});
    if (s == State::Disable) SetColour(cr, {26, 26, 27});
    CrispFillPreserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, s == State::Normal ? kBorder
                  : s == State::Over ? colours::kAccentBright
                  : s == State::Down ? colours::kHighlight
                                     : kDimBorder);
    CrispStroke(cr);
    if (s == State::Down) {
        RoundedRect(cr, c.rect.x + 2, c.rect.y + 2, c.rect.w - 4, c.rect.h - 4, 3);
        SetColour(cr, colours::kHighlight, 0.3);
        CrispStroke(cr);
    }
}

void WellLook(cairo_t* cr, const Control& c, State /*s*/) {
    // The control paints its whole rectangle; the frame lies just outside it.
    cairo_rectangle(cr, c.rect.x - 0.5, c.rect.y - 0.5, c.rect.w + 1, c.rect.h + 1);
    SetColour(cr, {54, 57, 62});
    cairo_set_line_width(cr, 1);
    CrispStroke(cr, Anchor::Inside);
    cairo_rectangle(cr, c.rect.x, c.rect.y, c.rect.w, c.rect.h);
    SetColour(cr, c.colour);
    CrispFill(cr);
}

void SpinBoxLook(cairo_t* cr, const Control& c, State s) {
    const double cy = c.rect.y + c.rect.h / 2.0;
    // edit part (57 x 17 at the left), arrows at the right: up (57,0)-(73,8), down (57,9)-(73,17)
    cairo_rectangle(cr, c.rect.x - 0.5, c.rect.y - 0.5, c.rect.w + 1, c.rect.h + 1);
    SetColour(cr, {54, 57, 62});
    cairo_set_line_width(cr, 1);
    CrispStroke(cr, Anchor::Inside);
    cairo_rectangle(cr, c.rect.x, c.rect.y, 57, c.rect.h);
    SetColour(cr, {0, 0, 0});
    CrispFill(cr);
    const double ax = c.rect.x + 57;
    cairo_rectangle(cr, ax, c.rect.y, c.rect.w - 57, c.rect.h);
    SetColour(cr, s == State::Down ? Rgb{26, 28, 30} : s == State::Over ? Rgb{50, 54, 60} : Rgb{42, 44, 48});
    CrispFill(cr);
    const double mid = ax + (c.rect.w - 57) / 2.0;
    const Rgb arrow = s == State::Over ? colours::kAccentBright : GlyphColour(s);
    SetColour(cr, arrow);
    cairo_move_to(cr, mid - 3.5, c.rect.y + 6.5);
    cairo_line_to(cr, mid + 3.5, c.rect.y + 6.5);
    cairo_line_to(cr, mid, c.rect.y + 2.5);
    cairo_close_path(cr);
    CrispFill(cr);
    cairo_move_to(cr, mid - 3.5, c.rect.y + 10.5);
    cairo_line_to(cr, mid + 3.5, c.rect.y + 10.5);
    cairo_line_to(cr, mid, c.rect.y + 14.5);
    cairo_close_path(cr);
    CrispFill(cr);
    // the channel's colour dot, left of the field
    cairo_arc(cr, c.rect.x - 12, cy, 4, 0, 2 * M_PI);
    SetColour(cr, c.colour);
    cairo_fill(cr);
}

void SliderTrackLook(cairo_t* cr, const Control& c, State /*s*/) {
    const double cy = c.rect.y + c.rect.h / 2.0;
    RoundedRect(cr, c.rect.x + 6.5, cy - 2.5, c.rect.w - 13, 5, 2.5);
    SetColour(cr, {10, 10, 10});
    CrispFillPreserve(cr);
    SetColour(cr, {64, 67, 72});
    cairo_set_line_width(cr, 1);
    CrispStroke(cr);
    for (int i = 0; i <= 10; ++i) {
        const double x = std::round(c.rect.x + 6 + (c.rect.w - 12) * i / 10.0) + 0.5;
        cairo_move_to(cr, x, cy + 5);
        cairo_line_to(cr, x, cy + (i % 5 == 0 ? 10 : 8));
    }
    SetColour(cr, {84, 88, 94});
    CrispStroke(cr);
}
struct LookPainter {
    Look look;
    void (*paint)(cairo_t*, const Control&, State);
};

// One painter per look, in the enumeration's order: a new look is one painter and one entry.
constexpr std::array kLooks = {
    LookPainter{Look::Push, PushLook},
    LookPainter{Look::Choice, ChoiceLook},
    LookPainter{Look::Dropdown, DropdownLook},
    LookPainter{Look::Check, CheckLook},
    LookPainter{Look::Lamp, LampLook},
    LookPainter{Look::Segment, SegmentLook},
    LookPainter{Look::PageTab, PageTabLook},
    LookPainter{Look::Pill, PageTabLook},
    LookPainter{Look::Icon, IconLook},
    LookPainter{Look::Logo, LogoLook},
    LookPainter{Look::KeyCap, KeyCap},
    LookPainter{Look::EnterKey, KeyCap},
    LookPainter{Look::Swatch, SwatchLook},
    LookPainter{Look::Preset, PresetLook},
    LookPainter{Look::CaptureBox, CaptureBoxLook},
    LookPainter{Look::Well, WellLook},
    LookPainter{Look::SpinBox, SpinBoxLook},
    LookPainter{Look::SliderTrack, SliderTrackLook},
    LookPainter{Look::Label, WellLook},
};

constexpr bool InEnumerationOrder() {
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        if (static_cast<std::size_t>(kLooks[i].look) != i) return false;
    }
    return kLooks.back().look == Look::Label;
}
static_assert(InEnumerationOrder(), "kLooks lists every look once, in the enumeration's order");

}  // namespace

void PaintControl(cairo_t* cr, const Control& control, State state) {
    const auto index = static_cast<std::size_t>(control.look);
    if (index < kLooks.size()) kLooks[index].paint(cr, control, state);
}

}  // namespace tavrin::skins
