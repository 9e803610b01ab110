#include "option/skin/win32/colour_bar.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "common/win32/back_buffer.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"
#include "option/skin/win32/colour_change.h"
#include "option/skin/win32/colour_plane.h"
#include "option/skin/win32/navigation_key_input.h"

namespace tavrin {

bool ColourBar::Create(const RECT& rectangle, HWND parent, int controlId, DWORD style) {
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (!RegisterWindowClass(windowClass)) return false;
    return Window::Create(0, kClassName, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | (style & kColourBarHorizontal), rectangle,
                          parent, controlId);
}

BarLayout ColourBar::Layout() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    const bool horizontal = (GetWindowLongPtrW(Handle(), GWL_STYLE) & kColourBarHorizontal) != 0;
    return BarLayoutFor(client.right, client.bottom, horizontal, scale_);
}

bool ColourBar::SetMode(int mode) {
    const std::optional<ColourMode> parsed = ParseColourMode(mode);
    if (!parsed) return false;
    mode_ = *parsed;
    range_ = BarRangeFor(mode_.model);
    value_ = mode_.reversed ? range_.last : range_.first;
    planePoint_ = PlaneXY{PlaneXEnd(mode_.model), PlaneYEnd(mode_.model)};
    Redraw();
    return true;
}

std::wstring ColourBar::AccessibleName() const {
    if (!GivenAccessibleName().empty()) return GivenAccessibleName();
    return std::wstring(1, static_cast<wchar_t>(ComponentLetters(mode_.model)[0]));
}

void ColourBar::SetValue(int value) {
    const int v = std::clamp(value, range_.first, range_.last);
    value_ = mode_.reversed ? MirrorBarValue(range_, v) : v;
    Redraw();
    NotifyAccessibleValueChanged(Handle());
}

bool ColourBar::Change(int value) {
    const int v = std::clamp(value, range_.first, range_.last);
    if (v == value_) return false;
    value_ = v;
    Redraw();
    NotifyAccessibleValueChanged(Handle());
    return true;
}

void ColourBar::Notify() {
    SendColourChange(link_ != nullptr ? link_ : GetParent(Handle()), Handle(),
                     static_cast<std::uint32_t>(value_));
}

int ColourBar::Along(LPARAM lParam) const {
    return Layout().horizontal ? GET_X_LPARAM(lParam) : GET_Y_LPARAM(lParam);
}

void ColourBar::Paint() {
    PaintDc paint(Handle());
    if (paint.Get() == nullptr) return;
    RECT client{};
    GetClientRect(Handle(), &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    BackBuffer back(paint.Get(), client.right, client.bottom);
    if (!back) return;
    Brush background(CreateSolidBrush(kColourControlBackground));
    FillRect(back.Get(), &client, background.Get());

    const BarLayout bar = Layout();
    const SkinRect& strip = bar.strip;
    if (strip.Width() > 0 && strip.Height() > 0) {
        // One line of the gradient per position along the bar, then stretched across it.
        const int count = bar.length + 1;
        std::vector<std::uint32_t> line(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            int z = BarValueAt(range_, bar, bar.start + i);
            if (mode_.reversed) z = MirrorBarValue(range_, z);
            const Rgb c = ColourAt(mode_.model, planePoint_.x, planePoint_.y, z);
            line[static_cast<std::size_t>(i)] =
                (static_cast<std::uint32_t>(c.red) << 16) | (c.green << 8) | c.blue;
        }
        BITMAPINFO info{};
        const int w = bar.horizontal ? count : 1;
        const int h = bar.horizontal ? 1 : count;
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        StretchDIBits(back.Get(), strip.left, strip.top, strip.Width(), strip.Height(), 0, 0, w, h,
                      line.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        RECT frame{strip.left - 1, strip.top - 1, strip.right + 1, strip.bottom + 1};
        Brush frameBrush(CreateSolidBrush(kColourControlFrame));
        FrameRect(back.Get(), &frame, frameBrush.Get());
    }

    // An arrow on each side, its tip at the value.
    const int at = BarPositionOf(range_, bar, value_);
    const int a = bar.arrowDepth - 1;
    POINT first[3], second[3];
    if (bar.horizontal) {
        first[0] = {at, strip.top - 1};
        first[1] = {at - a, 0};
        first[2] = {at + a, 0};
        second[0] = {at, strip.bottom};
        second[1] = {at - a, client.bottom - 1};
        second[2] = {at + a, client.bottom - 1};
    } else {
        first[0] = {strip.left - 1, at};
        first[1] = {0, at - a};
        first[2] = {0, at + a};
        second[0] = {strip.right, at};
        second[1] = {client.right - 1, at - a};
        second[2] = {client.right - 1, at + a};
    }
    Pen arrowPen(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    Brush arrowBrush(CreateSolidBrush(RGB(255, 255, 255)));
    {
        Selection pen(back.Get(), arrowPen.Get());
        Selection brush(back.Get(), arrowBrush.Get());
        Polygon(back.Get(), first, 3);
        Polygon(back.Get(), second, 3);
    }
    back.Show();
}

LRESULT ColourBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Redraw(); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        SetFocus(Handle());
        SetCapture(Handle());
        dragging_ = true;
        // The press sets the value too, so that a click without a move is not lost.
        if (Change(BarValueAt(range_, Layout(), Along(lParam)))) Notify();
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_ && Change(BarValueAt(range_, Layout(), Along(lParam)))) Notify();
        return 0;
    case WM_LBUTTONUP:
        if (!dragging_) return 0;
        dragging_ = false;
        if (GetCapture() == Handle()) ReleaseCapture();
        Notify();
        return 0;
    case WM_CAPTURECHANGED: dragging_ = false; return 0;
    case WM_KEYDOWN: {
        if (dragging_) return 0;
        const std::optional<NavigationKey> key = NavigationKeyOf(wParam);
        if (!key) return Default(message, wParam, lParam);
        if (Change(BarKeyMove(range_, value_, *key))) Notify();
        return 0;
    }
    case kMsgColourChanged: {
        // The plane moved: its fixed component is the bar's value, its point shapes the gradient.
        const auto* change = ReceivedColourChange(lParam);
        const auto* plane =
            change != nullptr ? dynamic_cast<ColourPlane*>(Window::FromHandle(change->sender)) : nullptr;
        if (plane == nullptr) return 0;
        const ColourPoint point = plane->Point();
        planePoint_ = PlaneXY{point.x, point.y};
        SetValue(point.z);
        return 0;
    }
    default: return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
