#include "option/skin/win32/colour_swatch_button.h"

#include "common/win32/back_buffer.h"

namespace tavrin {

void ColourSwatchButton::SetSwatchColour(COLORREF colour) {
    colour_ = colour;
    Redraw();
}

void ColourSwatchButton::SetBlend(bool blend) {
    blend_ = blend;
    Redraw();
}

void ColourSwatchButton::SetSwatchShape(int innerMargin, int bandWidth) {
    innerMargin_ = innerMargin;
    bandWidth_ = bandWidth;
    Redraw();
}

void ColourSwatchButton::Draw(const DRAWITEMSTRUCT& item) {
    const BitmapButtonLook look =
        Look((item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_DISABLED) != 0);
    const Picture& picture = PictureFor(ChooseColourSwatchPicture(look));
    RECT client{};
    GetClientRect(Handle(), &client);
    const auto rects = SwatchRects(client.right, client.bottom, innerMargin_, bandWidth_);
    Region swatch(CreateRectRgn(rects[0].left, rects[0].top, rects[0].right, rects[0].bottom));
    Region second(CreateRectRgn(rects[1].left, rects[1].top, rects[1].right, rects[1].bottom));
    CombineRgn(swatch.Get(), swatch.Get(), second.Get(), RGN_OR);
    Brush brush(CreateSolidBrush(colour_));

    MemoryDc pictureDc(item.hDC);
    BackBuffer back(item.hDC, client.right, client.bottom);
    if (!back) return;
    if (!blend_) {
        if (picture) {
            Selection selected(pictureDc.Get(), picture.bitmap.Get());
            BitBlt(back.Get(), 0, 0, client.right, client.bottom, pictureDc.Get(), 0, 0, SRCCOPY);
        }
        FillRgn(back.Get(), swatch.Get(), brush.Get());
        back.Show();
        return;
    }
    if (picture) {
        Selection selected(pictureDc.Get(), picture.bitmap.Get());
        BitBlt(item.hDC, 0, 0, client.right, client.bottom, pictureDc.Get(), 0, 0, SRCCOPY);
    }
    if (colour_ == 0) return;
    FillRgn(back.Get(), swatch.Get(), brush.Get());
    // Only the notched patch is blended, once, even where its two rectangles overlap.
    const int saved = SaveDC(item.hDC);
    ExtSelectClipRgn(item.hDC, swatch.Get(), RGN_AND);
    const BLENDFUNCTION half{AC_SRC_OVER, 0, 127, 0};
    AlphaBlend(item.hDC, 0, 0, client.right, client.bottom, back.Get(), 0, 0, client.right, client.bottom,
               half);
    RestoreDC(item.hDC, saved);
}

}  // namespace tavrin
