#pragma once
// A button that paints a coloured patch with notched corners over its picture; the colour
// choices of the lighting page. In blend mode the patch is laid over the picture at half
// opacity instead of covering it.
#include "option/skin/win32/bitmap_button.h"

namespace tavrin {

class ColourSwatchButton : public BitmapButton {
public:
    using BitmapButton::BitmapButton;

    void SetSwatchColour(COLORREF colour);
    void SetBlend(bool blend);
    void SetSwatchShape(int innerMargin, int bandWidth);
    COLORREF SwatchColour() const { return colour_; }

protected:
    void Draw(const DRAWITEMSTRUCT& item) override;

private:
    COLORREF colour_ = RGB(0, 0, 0);
    bool blend_ = false;
    int innerMargin_ = 1;
    int bandWidth_ = 2;
};

}  // namespace tavrin
