#pragma once
// The patch of the colour picker that shows the chosen colour. It follows one colour plane: on
// the plane's change notification it takes the plane's colour, posts kMsgColourPicked (0, 0) to
// its parent and redraws.
#include <windows.h>

#include "common/display_scale.h"
#include "common/win32/accessible.h"
#include "common/win32/window.h"

namespace tavrin {

// Paints `window` (in its WM_PAINT) as a colour patch in the colour controls' frame: every
// window that shows a colour of the picker looks the same.
void PaintColourPatch(HWND window, COLORREF colour, DisplayScale scale);

// Accessibility tools read it as a picture named by its colour, "#RRGGBB".
class ColourSwatch : public Window, public AccessibleSource {
public:
    static constexpr wchar_t kClassName[] = L"Tavrin Colour Swatch";

    bool Create(const RECT& rectangle, HWND parent, int controlId);
    // The skin's scale, at which the patch's inset is drawn.
    void SetScale(DisplayScale scale) { scale_ = scale; }
    void Follow(HWND plane) { followed_ = plane; }
    COLORREF Colour() const { return colour_; }

    LONG AccessibleRole() const override { return ROLE_SYSTEM_GRAPHIC; }
    std::wstring AccessibleName() const override { return ColourName(colour_); }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    COLORREF colour_ = RGB(0, 0, 0);
    HWND followed_ = nullptr;
    DisplayScale scale_;
};

}  // namespace tavrin
