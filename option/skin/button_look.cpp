#include "option/skin/button_look.h"

namespace tavrin {

ButtonPicture ChooseBitmapButtonPicture(const BitmapButtonLook& look) {
    ButtonPicture picture = ButtonPicture::Normal;
    if (look.toggleMode) {
        if (look.onState)
            picture = ButtonPicture::Down;
        else if (look.disabled)
            picture = ButtonPicture::Disabled;
        else if (look.hovered || look.lit)
            picture = ButtonPicture::Over;
    } else {
        if (look.disabled)
            picture = ButtonPicture::Disabled;
        else if (look.onState || look.pressed)
            picture = ButtonPicture::Down;
        else if (look.hovered || look.lit)
            picture = ButtonPicture::Over;
    }
    if (!look.parentActive && !look.normalLookWhenInactive) picture = ButtonPicture::Normal;
    if (look.disabled) picture = ButtonPicture::Disabled;
    return picture;
}

ButtonPicture ChooseBitmapButtonCaptionColour(const BitmapButtonLook& look) {
    if (look.hovered) return ButtonPicture::Over;
    if (look.disabled) return ButtonPicture::Disabled;
    if (look.pressed || look.onState) return ButtonPicture::Down;
    if (look.lit) return ButtonPicture::Over;
    return ButtonPicture::Normal;
}

ButtonPicture ChooseColourSwatchPicture(const BitmapButtonLook& look) {
    if (look.toggleMode) {
        if (look.disabled) return ButtonPicture::Disabled;
        if (look.onState) return ButtonPicture::Down;
        if (look.hovered) return ButtonPicture::Over;
        return ButtonPicture::Normal;
    }
    if (look.onState && !look.disabled) return ButtonPicture::Down;
    if (look.pressed) return ButtonPicture::Down;
    if (look.hovered) return ButtonPicture::Over;
    if (look.disabled) return ButtonPicture::Disabled;
    return ButtonPicture::Normal;
}

ButtonPicture ChooseRegionButtonPicture(bool onState, int lookState) {
    if (onState) return ButtonPicture::Down;
    switch (lookState) {
    case 1: return ButtonPicture::Over;
    case 2: return ButtonPicture::Down;
    case 3: return ButtonPicture::Disabled;
    default: return ButtonPicture::Normal;
    }
}

CaptionLayout LayoutBitmapButtonCaption(int mode, const SkinRect& client, int leftIndent,
                                        const std::optional<SkinRect>& explicitBox, bool multiLine,
                                        DisplayScale scale) {
    using Align = CaptionLayout::Align;
    CaptionLayout layout;
    if (explicitBox) {
        layout.box = Scaled(*explicitBox, scale);
        switch (mode) {
        case 0:
            layout.align = Align::Centre;
            if (multiLine)
                layout.wrap = layout.editBreaks = layout.centreWrapped = true;
            else
                layout.singleLine = true;
            break;
        case 1:
            layout.align = Align::Left;
            if (multiLine)
                layout.wrap = layout.editBreaks = layout.centreWrapped = true;
            else
                layout.singleLine = true;
            break;
        case 2:
            layout.align = Align::Right;
            layout.singleLine = true;
            break;
        default:
            layout.align = Align::Right;
            layout.singleLine = true;
            layout.noClip = true;
            break;
        }
        return layout;
    }
    const auto span = [&](int fromLeft, int toRight) {
        return SkinRect{client.left + scale.Px(fromLeft), client.top, client.right - scale.Px(toRight),
                        client.bottom};
    };
    switch (mode) {
    case 0:
        layout.box = span(5, 5);
        layout.align = Align::Centre;
        layout.wrap = layout.centreWrapped = true;
        break;
    case 1:
    case 3:
        layout.box = span(5 + leftIndent, 10);
        layout.singleLine = true;
        break;
    case 6:
        layout.box = span(25, 10);
        layout.singleLine = true;
        break;
    case 8:
        layout.box = span(35, 10);
        layout.align = Align::Centre;
        layout.singleLine = true;
        break;
    case 7:
        layout.box = SkinRect{scale.Px(3), client.top, client.Width() - scale.Px(50), client.bottom};
        layout.wrap = layout.centreWrapped = true;
        break;
    case 4:
        layout.box = Scaled(SkinRect{20, 4, 20, 4}, scale);
        layout.plainAt = true;
        break;
    case 5:
        layout.box = Scaled(SkinRect{25, 7, 25, 7}, scale);
        layout.plainAt = true;
        break;
    default:
        layout.box = span(5, 5);
        layout.align = Align::Right;
        layout.singleLine = true;
        break;
    }
    return layout;
}

std::optional<IndicatorBars> IndicatorFor(int mode, const SkinRect& client, DisplayScale scale) {
    if (mode < 1 || mode > 8) return std::nullopt;
    constexpr Rgb grey{98, 98, 98};
    constexpr Rgb lit[3] = {{0, 0, 255}, {255, 0, 0}, {0, 255, 0}};
    // Which bars are lit, left to right, for modes 1..8.
    constexpr bool on[8][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0},
                               {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0, 0, 0}};
    IndicatorBars indicator;
    for (int i = 0; i < 3; ++i) {
        const int left = 100 + 6 * i;
        indicator.bars[i] = SkinRect{client.left + scale.Px(left), client.top + scale.Px(6),
                                     client.left + scale.Px(left + 4), client.top + scale.Px(16)};
        indicator.colours[i] = on[mode - 1][i] ? lit[i] : grey;
    }
    return indicator;
}

std::array<SkinRect, 2> SwatchRects(int width, int height, int innerMargin, int bandWidth) {
    const int m = innerMargin;
    const int b = bandWidth;
    return {SkinRect{m, b, width - m, height - b}, SkinRect{b, m, width - b, height - m}};
}

}  // namespace tavrin
