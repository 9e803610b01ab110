#include "option/skin/win32/colour_plane.h"

#include <windowsx.h>

#include <algorithm>

#include "common/win32/back_buffer.h"
#include "common/win32/trace.h"
#include "option/skin/win32/colour_change.h"
#include "option/skin/win32/navigation_key_input.h"

namespace tavrin {
namespace {

Rgb ToRgb(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }
COLORREF ToColorref(Rgb c) { return RGB(c.red, c.green, c.blue); }

}  // namespace

bool ColourPlane::Create(const RECT& rectangle, HWND parent, int controlId) {
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = nullptr;  // chosen per position in WM_SETCURSOR
    windowClass.lpszClassName = kClassName;
    if (!RegisterWindowClass(windowClass)) return false;
    return Window::Create(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rectangle, parent,
                          controlId);
}

bool ColourPlane::OnCreate() {
    Resize();
    return true;
}

PlaneGeometry ColourPlane::Geometry() const {
    return PlaneGeometry{PlaneInnerRect(width_, height_), PlaneXEnd(mode_.model), PlaneYEnd(mode_.model)};
}

bool ColourPlane::SetMode(int mode) {
    const std::optional<ColourMode> parsed = ParseColourMode(mode);
    if (!parsed) return false;
    rawMode_ = mode;
    mode_ = *parsed;
    point_ = PointFromColour(mode_.model, ToRgb(colour_));
    stale_ = true;
    Redraw();
    return true;
}

void ColourPlane::SetColour(COLORREF colour) {
    colour_ = colour & 0x00FFFFFF;
    const ColourPoint point = PointFromColour(mode_.model, ToRgb(colour_));
    if (point.z != point_.z) stale_ = true;
    point_ = point;
    Redraw();
    Notify();
}

bool ColourPlane::MoveTo(PlaneXY point) {
    if (point.x == point_.x && point.y == point_.y) return false;
    point_.x = point.x;
    point_.y = point.y;
    colour_ = ToColorref(ColourAt(mode_.model, point_));
    return true;
}

std::wstring ColourPlane::AccessibleName() const {
    if (!GivenAccessibleName().empty()) return GivenAccessibleName();
    const std::u16string_view letters = ComponentLetters(mode_.model);
    return std::wstring{static_cast<wchar_t>(letters[1]), L',', L' ', static_cast<wchar_t>(letters[2])};
}

void ColourPlane::Notify() {
    for (HWND link : links_) SendColourChange(link, Handle(), colour_);
    SendColourChange(GetParent(Handle()), Handle(), colour_);
    NotifyAccessibleValueChanged(Handle());
}

void ColourPlane::Resize() {
    RECT client{};
    GetClientRect(Handle(), &client);
    width_ = client.right;
    height_ = client.bottom;
    picture_.Reset();
    bits_ = nullptr;
    stale_ = true;
    if (width_ <= 0 || height_ <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    picture_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture_) {
        TraceFailure(L"CreateDIBSection");
        return;
    }
    bits_ = static_cast<std::uint32_t*>(bits);
}

void ColourPlane::Paint() {
    PaintDc paint(Handle());
    if (paint.Get() == nullptr || !picture_) return;
    if (stale_) {
        GdiFlush();  // the section's pixels are written directly
        RenderColourPlane(mode_.model, point_.z, Geometry(), PixelSpan{bits_, width_, height_});
        stale_ = false;
    }
    MemoryDc pictureDc(paint.Get());
    BackBuffer back(paint.Get(), width_, height_);
    if (!pictureDc || !back) return;
    {
        Selection pictureSelected(pictureDc.Get(), picture_.Get());
        BitBlt(back.Get(), 0, 0, width_, height_, pictureDc.Get(), 0, 0, SRCCOPY);
    }
    RECT frame{0, 0, width_, height_};
    Brush frameBrush(CreateSolidBrush(kColourControlFrame));
    FrameRect(back.Get(), &frame, frameBrush.Get());

    const PlaneGeometry plane = Geometry();
    const PlaneXY at = PlanePixelOf(plane, PlaneXY{point_.x, point_.y});
    const int brightest = std::max({GetRValue(colour_), GetGValue(colour_), GetBValue(colour_)});
    Pen markerPen(CreatePen(PS_SOLID, scale_.Px(1), brightest >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255)));
    {
        const int saved = SaveDC(back.Get());
        IntersectClipRect(back.Get(), plane.inner.left, plane.inner.top, plane.inner.right,
                          plane.inner.bottom);
        Selection pen(back.Get(), markerPen.Get());
        Selection brush(back.Get(), GetStockObject(NULL_BRUSH));
        const int reach = scale_.Px(5);
        Ellipse(back.Get(), at.x - reach, at.y - reach, at.x + reach + 1, at.y + reach + 1);
        RestoreDC(back.Get(), saved);
    }
    back.Show();
}

LRESULT ColourPlane::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case WM_SIZE:
        Resize();
        Redraw();
        return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETCURSOR: {
        POINT pointer{};
        GetCursorPos(&pointer);
        ScreenToClient(Handle(), &pointer);
        const SkinRect inner = Geometry().inner;
        const bool over = pointer.x >= inner.left && pointer.x < inner.right && pointer.y >= inner.top &&
                          pointer.y < inner.bottom;
        SetCursor(LoadCursorW(nullptr, over ? IDC_CROSS : IDC_ARROW));
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        const SkinRect inner = Geometry().inner;
        if (x < inner.left || x >= inner.right || y < inner.top || y >= inner.bottom) return 0;
        SetFocus(Handle());
        SetCapture(Handle());
        dragging_ = true;
        // The press picks the point too, so that a click without a move is not lost.
        if (MoveTo(PlanePointAt(Geometry(), x, y))) {
            Redraw();
            Notify();
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (dragging_ && MoveTo(PlanePointAt(Geometry(), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))) {
            Redraw();
            Notify();
        }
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
        if (MoveTo(PlaneKeyMove(Geometry(), PlaneXY{point_.x, point_.y}, *key))) {
            Redraw();
            Notify();
        }
        return 0;
    }
    case kMsgColourChanged: {
        // The bar set the fixed component.
        const auto* change = ReceivedColourChange(lParam);
        if (change == nullptr || change->sender == Handle()) return 0;
        const int z = PlaneZOfBarValue(mode_, change->value);
        if (z != point_.z) {
            point_.z = z;
            stale_ = true;
        }
        colour_ = ToColorref(ColourAt(mode_.model, point_));
        Redraw();
        Notify();
        return 0;
    }
    default: return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
