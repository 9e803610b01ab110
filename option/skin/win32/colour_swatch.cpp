#include "option/skin/win32/colour_swatch.h"

#include "common/win32/back_buffer.h"
#include "common/win32/gdi_handles.h"
#include "option/skin/win32/colour_change.h"
#include "option/skin/win32/colour_plane.h"

namespace tavrin {

bool ColourSwatch::Create(const RECT& rectangle, HWND parent, int controlId) {
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (!RegisterWindowClass(windowClass)) return false;
    return Window::Create(0, kClassName, L"", WS_CHILD | WS_VISIBLE, rectangle, parent, controlId);
}

void PaintColourPatch(HWND window, COLORREF colour, DisplayScale scale) {
    PaintDc paint(window);
    if (paint.Get() == nullptr) return;
    RECT client{};
    GetClientRect(window, &client);
    BackBuffer back(paint.Get(), client.right, client.bottom);
    if (!back) return;
    Brush background(CreateSolidBrush(kColourControlBackground));
    FillRect(back.Get(), &client, background.Get());
    const int inset = scale.Px(2);
    RECT patch{inset, inset, client.right, client.bottom};
    Brush patchBrush(CreateSolidBrush(colour));
    FillRect(back.Get(), &patch, patchBrush.Get());
    Brush frame(CreateSolidBrush(kColourControlFrame));
    FrameRect(back.Get(), &client, frame.Get());
    back.Show();
}

void ColourSwatch::Paint() { PaintColourPatch(Handle(), colour_, scale_); }

LRESULT ColourSwatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case kMsgColourChanged: {
        const auto* change = ReceivedColourChange(lParam);
        if (change == nullptr) return 0;  // posted: no control changed
        if (const auto* plane = dynamic_cast<ColourPlane*>(Window::FromHandle(followed_))) {
            colour_ = plane->GetColour();
        } else {
            colour_ = change->value;
        }
        PostMessageW(GetParent(Handle()), kMsgColourPicked, 0, 0);
        InvalidateRect(Handle(), nullptr, FALSE);
        NotifyAccessibleNameChanged(Handle());
        return 0;
    }
    default: return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
