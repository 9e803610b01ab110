#include "option/skin/win32/fitted_text.h"

#include "common/win32/gdi_handles.h"
#include "option/skin/win32/bitmap_button.h"

namespace tavrin {
namespace {

// The lines `text` takes in `box` with `font`, or 0 when it does not fit the box (or could not be
// measured).
int LinesIn(HDC dc, std::wstring_view text, const RECT& box, UINT flags, HFONT font) {
    Font owned(font);
    if (!owned) return 0;
    const Selection selected(dc, owned.Get());
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics) || metrics.tmHeight <= 0) return 0;
    RECT measured{0, 0, box.right - box.left, box.bottom - box.top};
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &measured, flags | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    if (measured.right - measured.left > box.right - box.left || height > box.bottom - box.top) return 0;
    return (height + metrics.tmHeight / 2) / metrics.tmHeight;
}

}  // namespace

int FittingTextHeight(HDC dc, std::wstring_view text, const RECT& box, UINT flags, int height,
                      DisplayScale scale, const std::function<HFONT(int height)>& makeFont) {
    const int scaled = scale.Px(height);
    if (scale.percent == 100 || text.empty()) return scaled;
    const int lines = LinesIn(dc, text, box, flags, makeFont(height));
    if (lines == 0) return scaled;
    const RECT scaledBox = ScaledRect(box, scale);
    // Down to the font of 100 %, with which it fits.
    for (int candidate = scaled; candidate > height; --candidate) {
        const int scaledLines = LinesIn(dc, text, scaledBox, flags, makeFont(candidate));
        if (scaledLines > 0 && scaledLines <= lines) return candidate;
    }
    return height;
}

}  // namespace tavrin
