#pragma once
// The patch of the colour picker that shows the chosen colour. It follows one colour plane: on
// the plane's change notification it takes the plane's colour, posts kMsgColourPicked (0, 0) to
// its parent and redraws.
#include <windows.h>

#include "common/win32/window.h"

namespace tavrin {

class ColourSwatch : public Window {
public:
    static constexpr wchar_t kClassName[] = L"Tavrin Colour Swatch";

    bool Create(const RECT& rectangle, HWND parent, int controlId);
    void Follow(HWND plane) { followed_ = plane; }
    COLORREF Colour() const { return colour_; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    COLORREF colour_ = RGB(0, 0, 0);
    HWND followed_ = nullptr;
};

}  // namespace tavrin
