#include "skins/painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "skins/cairo_draw.h"
#include "skins/looks.h"

namespace tavrin::skins {

namespace {

void PaintPanel(cairo_t* cr, const WindowLayout& w, const Panel& p) {
    const Rect& r = p.rect;
    switch (p.kind) {
    case PanelKind::Header:
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        SetColour(cr, colours::kHeader);
        CrispFill(cr);
        cairo_rectangle(cr, r.x, r.Bottom() - 1, r.w, 1);
        SetColour(cr, colours::kAccent);
        CrispFill(cr);
        break;
    case PanelKind::Card:
        RoundedRect(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1, 6);
        SetColour(cr, colours::kCard);
        CrispFillPreserve(cr);
        SetColour(cr, {46, 49, 54});
        cairo_set_line_width(cr, 1);
        CrispStroke(cr);
        break;
    case PanelKind::Black:
        cairo_rectangle(cr, r.x - 0.5, r.y - 0.5, r.w + 1, r.h + 1);
        SetColour(cr, {40, 42, 46});
        cairo_set_line_width(cr, 1);
        CrispStroke(cr, Anchor::Inside);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        SetColour(cr, {0, 0, 0});
        CrispFill(cr);
        break;
    case PanelKind::Plate:
        RoundedRect(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1, 10);
        VerticalGradient(cr, r.y, r.Bottom(), {36, 38, 42}, {22, 23, 26});
        CrispFillPreserve(cr);
        SetColour(cr, {54, 57, 62});
        cairo_set_line_width(cr, 1);
        CrispStroke(cr);
        cairo_move_to(cr, r.x + 12, r.y + 1.5);
        cairo_line_to(cr, r.Right() - 12, r.y + 1.5);
        SetColour(cr, kWhite, 0.08);
        CrispStroke(cr);
        // an accent line along the front edge of the case
        cairo_rectangle(cr, r.x + 40, r.Bottom() - 4, r.w - 80, 1);
        SetColour(cr, colours::kAccentBright, 0.6);
        CrispFill(cr);
        break;
    case PanelKind::Footer:
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        SetColour(cr, {19, 20, 22});
        CrispFill(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, 1);
        SetColour(cr, {44, 47, 52});
        CrispFill(cr);
        break;
    case PanelKind::Rule:
        cairo_rectangle(cr, r.x, r.y, r.w, 1);
        SetColour(cr, {46, 49, 54});
        CrispFill(cr);
        break;
    case PanelKind::Warning:
        RoundedPolygon(cr,
                       {{r.x + r.w / 2.0, r.y + 1.0},
                        {r.Right() - 1.0, r.Bottom() - 1.0},
                        {r.x + 1.0, r.Bottom() - 1.0}},
                       3);
        SetColour(cr, {232, 172, 44});
        CrispFill(cr);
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
    CrispFill(a8.cr());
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

std::vector<bool> WindowOutline(const WindowLayout& window, DisplayScale scale) {
    return Coverage(scale.Px(window.width), scale.Px(window.height), [&](cairo_t* cr) {
        ApplyScale(cr, scale);
        OutlinePath(cr, window);
    });
}

std::vector<bool> ControlOutline(const Control& control, DisplayScale scale) {
    const Rect scaled = Scaled(scale, control.rect);
    return Coverage(scaled.w, scaled.h, [&](cairo_t* cr) {
        cairo_translate(cr, -scaled.x, -scaled.y);
        ApplyScale(cr, scale);
        ShapePath(cr, control, 0);
    });
}

namespace {

RgbaImage PaintInside(const WindowLayout& window, State state, DisplayScale scale,
                      const std::vector<bool>& inside) {
    Canvas canvas(scale.Px(window.width), scale.Px(window.height));
    cairo_t* cr = canvas.cr();
    ApplyScale(cr, scale);
    SetColour(cr, window.base);
    cairo_paint(cr);
    for (const Panel& panel : window.panels) PaintPanel(cr, window, panel);
    for (const Control& control : window.controls) PaintControl(cr, control, state);
    if (window.outline == Outline::Rounded) {
        // a fine rim along the outline of top-level windows, quiet enough for text beside it
        RoundedRect(cr, 0.5, 0.5, window.width - 1, window.height - 1, 12);
        SetColour(cr, {38, 41, 46});
        cairo_set_line_width(cr, 1);
        CrispStroke(cr);
    }
    RgbaImage image = ToRgba(canvas.surface.get());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.At(x, y);
            if (!inside[static_cast<std::size_t>(y) * image.width + x]) p[0] = p[1] = p[2] = 255;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace

RgbaImage PaintWindow(const WindowLayout& window, State state, DisplayScale scale) {
    return PaintInside(window, state, scale, WindowOutline(window, scale));
}

std::vector<RgbaImage> PaintStates(const WindowLayout& window, DisplayScale scale) {
    const std::vector<bool> inside = WindowOutline(window, scale);
    std::vector<RgbaImage> pictures;
    for (const State state : kStates) pictures.push_back(PaintInside(window, state, scale, inside));
    return pictures;
}

RgbaImage PaintSliderThumb(DisplayScale scale) {
    constexpr int kW = 12;
    constexpr int kH = 20;
    constexpr Rgb kKey{255, 0, 255};
    Canvas canvas(scale.Px(kW), scale.Px(kH));
    cairo_t* cr = canvas.cr();
    ApplyScale(cr, scale);
    RoundedRect(cr, 0.5, 0.5, kW - 1, kH - 1, 3);
    VerticalGradient(cr, 0, kH, {214, 218, 224}, {138, 142, 150});
    CrispFillPreserve(cr);
    SetColour(cr, {30, 32, 36});
    cairo_set_line_width(cr, 1);
    CrispStroke(cr);
    cairo_rectangle(cr, kW / 2.0 - 1, 5, 2, kH - 10);
    SetColour(cr, colours::kAccentBright);
    CrispFill(cr);
    RgbaImage image = ToRgba(canvas.surface.get());
    // Edge pixels are blended over the page's dark ground; the rest becomes the key colour.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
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
