#include "option/skin/win32/colour_swatch_button.h"

#include "common/win32/back_buffer.h"

namespace tavrin {
namespace {

BITMAPINFO TopDownRgb32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

void ColourSwatchButton::SetSwatchColour(COLORREF colour) {
    const bool renamed = colour != colour_;
    colour_ = colour;
    if (renamed) NotifyAccessibleNameChanged(Handle());
    Redraw();
}

void ColourSwatchButton::ShowSwatchColour(COLORREF colour, HWND captured) {
    const bool renamed = colour != colour_;
    colour_ = colour;
    if (renamed) NotifyAccessibleNameChanged(Handle());
    HWND window = Handle();
    if (window == nullptr) return;
    if (!IsWindowVisible(window)) {
        Redraw();
        return;
    }
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    item.itemAction = ODA_DRAWENTIRE;
    if (!IsWindowEnabled(window)) item.itemState |= ODS_DISABLED;
    if (captured == window && (SendMessageW(window, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0)
        item.itemState |= ODS_SELECTED;
    item.hwndItem = window;
    GetClientRect(window, &item.rcItem);
    WindowDc dc(window);
    if (!dc) {
        Redraw();
        return;
    }
    item.hDC = dc.Get();
    Draw(item);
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

const ColourSwatchButton::PicturePixels* ColourSwatchButton::PixelsOf(ButtonPicture which,
                                                                      const Picture& picture, HDC reference) {
    PicturePixels& cached = pixels_[static_cast<std::size_t>(which) % pixels_.size()];
    if (cached.source == picture.bitmap.Get() && cached.width == picture.width && cached.height == picture.height)
        return cached.pixels.empty() ? nullptr : &cached;
    cached.source = picture.bitmap.Get();
    cached.width = picture.width;
    cached.height = picture.height;
    cached.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), 0);
    BITMAPINFO info = TopDownRgb32(picture.width, picture.height);
    if (cached.pixels.empty() || GetDIBits(reference, picture.bitmap.Get(), 0, static_cast<UINT>(picture.height),
                                           cached.pixels.data(), &info, DIB_RGB_COLORS) != picture.height) {
        cached.pixels.clear();
        return nullptr;
    }
    return &cached;
}

void ColourSwatchButton::DrawPicture(HDC dc, ButtonPicture which, const Picture& picture, const RECT& client) {
    if (!picture) return;
    if (const PicturePixels* pixels = PixelsOf(which, picture, dc)) {
        BITMAPINFO info = TopDownRgb32(pixels->width, pixels->height);
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(pixels->width), static_cast<DWORD>(pixels->height), 0, 0, 0,
                          static_cast<UINT>(pixels->height), pixels->pixels.data(), &info, DIB_RGB_COLORS);
    } else {
        MemoryDc pictureDc(dc);
        Selection selected(pictureDc.Get(), picture.bitmap.Get());
        BitBlt(dc, 0, 0, client.right, client.bottom, pictureDc.Get(), 0, 0, SRCCOPY);
    }
    ExcludeClipRect(dc, 0, 0, picture.width, picture.height);
}

void ColourSwatchButton::Draw(const DRAWITEMSTRUCT& item) {
    const BitmapButtonLook look =
        Look((item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_DISABLED) != 0);
    const ButtonPicture which = ChooseColourSwatchPicture(look);
    const Picture& picture = PictureFor(which);
    RECT client{};
    GetClientRect(Handle(), &client);
    const DisplayScale scale = Context().scale;
    const auto rects = SwatchRects(client.right, client.bottom, scale.Px(innerMargin_), scale.Px(bandWidth_));
    Region swatch(CreateRectRgn(rects[0].left, rects[0].top, rects[0].right, rects[0].bottom));
    Region second(CreateRectRgn(rects[1].left, rects[1].top, rects[1].right, rects[1].bottom));
    CombineRgn(swatch.Get(), swatch.Get(), second.Get(), RGN_OR);
    Brush brush(CreateSolidBrush(colour_));

    if (!blend_) {
        // Every pixel is written once, the picture around the patch and then the patch, so the
        // window never shows a half-drawn state; an off-screen picture would do the same at
        // more than the cost of the drawing itself (a fresh bitmap compatible with a window).
        const int saved = SaveDC(item.hDC);
        for (const auto& rect : rects) ExcludeClipRect(item.hDC, rect.left, rect.top, rect.right, rect.bottom);
        DrawPicture(item.hDC, which, picture, client);
        PatBlt(item.hDC, 0, 0, client.right, client.bottom, BLACKNESS);  // beyond the picture: a fresh bitmap's black
        RestoreDC(item.hDC, saved);
        FillRgn(item.hDC, swatch.Get(), brush.Get());
        return;
    }
    MemoryDc pictureDc(item.hDC);
    BackBuffer back(item.hDC, client.right, client.bottom);
    if (!back) return;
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
    // AlphaBlend itself, by the name under which the drawing library has it: the program need not
    // load the library that only passes it on.
    GdiAlphaBlend(item.hDC, 0, 0, client.right, client.bottom, back.Get(), 0, 0, client.right, client.bottom,
                  half);
    RestoreDC(item.hDC, saved);
}

}  // namespace tavrin
