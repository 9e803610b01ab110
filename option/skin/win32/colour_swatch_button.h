#pragma once
// A button that paints a coloured patch with notched corners over its picture; the colour
// choices of the lighting page. In blend mode the patch is laid over the picture at half
// opacity instead of covering it. Its name is its colour, "#RRGGBB".
#include <array>
#include <cstdint>
#include <vector>

#include "option/skin/win32/bitmap_button.h"

namespace tavrin {

class ColourSwatchButton : public BitmapButton {
public:
    using BitmapButton::BitmapButton;

    void SetSwatchColour(COLORREF colour);
    // The same, drawn at once through the button's own window context while it is on screen
    // instead of at a WM_PAINT of its own: under Wine that paint costs several times the drawing
    // (bench/lighting-benchmark --parts times both), which a page that changes dozens of swatches
    // together would pay dozens of times. A hidden
    // button is invalidated as SetSwatchColour does. `captured` is GetCapture(), asked once by
    // such a caller: a button can be held down only while it holds the capture.
    void ShowSwatchColour(COLORREF colour, HWND captured);
    void SetBlend(bool blend);
    // In the pixels of 100 %, drawn at the skin's scale.
    void SetSwatchShape(int innerMargin, int bandWidth);
    COLORREF SwatchColour() const { return colour_; }
    std::wstring AccessibleName() const override { return ColourName(colour_); }
    std::wstring AccessibleDescription() const override { return {}; }

protected:
    void Draw(const DRAWITEMSTRUCT& item) override;

private:
    // A picture's pixels, read once. Drawing the device bitmap itself means selecting it into a
    // context at every paint, which under Wine costs more than the rest of the paint together
    // (bench/lighting-benchmark --parts).
    struct PicturePixels {
        HBITMAP source = nullptr;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };
    // The pixels of `picture`, read again when the button holds another bitmap; nullptr when
    // they cannot be read.
    const PicturePixels* PixelsOf(ButtonPicture which, const Picture& picture, HDC reference);
    void DrawPicture(HDC dc, ButtonPicture which, const Picture& picture, const RECT& client);

    std::array<PicturePixels, 4> pixels_;
    COLORREF colour_ = RGB(0, 0, 0);
    bool blend_ = false;
    int innerMargin_ = 1;
    int bandWidth_ = 2;
};

}  // namespace tavrin
