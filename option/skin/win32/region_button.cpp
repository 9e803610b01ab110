#include "option/skin/win32/region_button.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "common/wide_text.h"
#include "common/win32/back_buffer.h"
#include "common/win32/trace.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {
namespace {

bool HasNonClientArea(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return outer.right - outer.left != client.right || outer.bottom - outer.top != client.bottom;
}

}  // namespace

Region MaskOutlines::Outline(const std::u16string& path) {
    auto known = std::find_if(read_.begin(), read_.end(), [&path](const auto& each) { return each.first == path; });
    if (known == read_.end()) {
        read_.emplace_back(path, OutlineFromMaskFile(ToWide(path).c_str()));
        known = std::prev(read_.end());
    }
    if (!known->second) return Region();
    Region copy(CreateRectRgn(0, 0, 0, 0));
    if (copy && CombineRgn(copy.Get(), known->second.Get(), nullptr, RGN_COPY) == ERROR) copy.Reset();
    return copy;
}

bool RegionButton::RegisterClass() {
    // Asked for by every button: the cursor's loading alone costs round trips to the window
    // server, so a class already there is not described again.
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &existing)) return true;
    WNDCLASSEXW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = kClassName;
    return RegisterWindowClass(windowClass);
}

bool RegionButton::Create(const wchar_t* title, const RECT& rectangle, HWND parent, int controlId) {
    if (!RegisterClass()) return false;
    return Window::Create(0, kClassName, title, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rectangle, parent,
                          controlId);
}

bool RegionButton::OnCreate() {
    Region outline =
        outlines_ != nullptr ? outlines_->Outline(maskPath_) : OutlineFromMaskFile(ToWide(maskPath_).c_str());
    outlines_ = nullptr;  // the batch's, gone after it
    hitRegion_.Reset(CreateRectRgn(0, 0, 0, 0));
    if (outline) {
        CombineRgn(hitRegion_.Get(), outline.Get(), nullptr, RGN_COPY);
        if (SetWindowRgn(Handle(), outline.Get(), TRUE) != 0) {
            outline.Release();
            hasShape_ = true;
        } else {
            TraceFailure(L"SetWindowRgn");
        }
    }
    return true;
}

void RegionButton::SetPicturesFromStates(int x, int y, int right, int bottom, const Picture& normal,
                                         const Picture& over, const Picture& down, const Picture& disabled) {
    PictureCutter cutter(nullptr);  // the button's own context would cost more than its pieces
    Picture pieces[4];
    const Picture* sources[4] = {&normal, &over, &down, &disabled};
    for (int i = 0; i < 4; ++i) cutter.Cut(*sources[i], x, y, right, bottom, pieces[i]);
    looks_.Set(std::move(pieces[0]), std::move(pieces[1]), std::move(pieces[2]), std::move(pieces[3]));
    Redraw();
}

void RegionButton::SetPicturesFromStates(const SkinSource& skin, const SkinRect& rect, PictureCutter* cutter) {
    Picture normal;
    PictureCutter own(nullptr);
    (cutter != nullptr ? *cutter : own).Cut(skin.State(ButtonPicture::Normal), rect.left, rect.top, rect.right,
                                            rect.bottom, normal);
    looks_.SetWaiting(std::move(normal), skin.States(), rect);
    Redraw();
}

bool RegionButton::InHitRegion(POINT client) const {
    return hitRegion_ && PtInRegion(hitRegion_.Get(), client.x, client.y) != FALSE;
}

const Picture& RegionButton::PictureFor(ButtonPicture which) const { return looks_.For(which); }

void RegionButton::Redraw() const {
    // Nothing to invalidate on a window not on the screen (see BitmapButton::Redraw).
    if (Handle() != nullptr && IsWindowVisible(Handle())) InvalidateRect(Handle(), nullptr, FALSE);
}

std::wstring RegionButton::AccessibleName() const {
    if (!GivenAccessibleName().empty()) return GivenAccessibleName();
    wchar_t title[256]{};
    GetWindowTextW(Handle(), title, 256);
    return title;
}

LRESULT RegionButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressed_ = true;
        SetCapture(Handle());
        inside_ = InHitRegion(point);
        Redraw();
        return 0;
    case WM_MOUSEMOVE:
        if (pressed_ && inside_ != InHitRegion(point)) {
            inside_ = !inside_;
            Redraw();
        }
        return 0;
    case WM_LBUTTONUP:
        pressed_ = false;
        ReleaseCapture();
        inside_ = false;
        Redraw();
        return 0;
    case WM_NCPAINT:
        // Nothing to draw outside a button without frame; the default painting would still take
        // a device context of the window for it (round trips to the window server each).
        if (!HasNonClientArea(Handle())) return 0;
        return Default(message, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PaintDc paint(Handle());
        const Picture& picture =
            PictureFor(pressed_ && inside_ ? ButtonPicture::Down : ButtonPicture::Normal);
        if (picture && paint.Get() != nullptr) {
            MemoryDc dc(paint.Get());
            Selection selected(dc.Get(), picture.bitmap.Get());
            const int area = Context().scale.Px(200);
            BitBlt(paint.Get(), 0, 0, area, area, dc.Get(), 0, 0, SRCCOPY);  // the shape clips it
        }
        return 0;
    }
    default: return Default(message, wParam, lParam);
    }
}

void CaptionedRegionButton::SetCaption(std::u16string caption, const RECT& rectangle) {
    const bool renamed = caption != caption_;
    caption_ = std::move(caption);
    captionRect_ = rectangle;
    Redraw();
    if (renamed) NotifyAccessibleNameChanged(Handle());
}

void CaptionedRegionButton::SetColours(COLORREF normal, COLORREF over, COLORREF down, COLORREF disabled) {
    colourNormal_ = normal;
    colourOver_ = over;
    colourDown_ = down;
    colourDisabled_ = disabled;
}

void CaptionedRegionButton::SetFont(int height, int width) {
    fontHeight_ = height;
    fontWidth_ = width;
}

void CaptionedRegionButton::SetOnState(bool on) {
    choice_ = true;
    const bool changed = on != onState_;
    onState_ = on;
    Redraw();
    if (changed && Handle() != nullptr) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void CaptionedRegionButton::Notify(bool hovered) {
    if (HWND parent = GetParent(Handle()))
        PostMessageW(parent, kMsgButtonHover, hovered ? 1 : 0, hintNumber_);
}

LONG CaptionedRegionButton::AccessibleRole() const {
    if (toggleMode_) return ROLE_SYSTEM_CHECKBUTTON;
    return choice_ ? ROLE_SYSTEM_RADIOBUTTON : ROLE_SYSTEM_PUSHBUTTON;
}

std::wstring CaptionedRegionButton::AccessibleName() const {
    return caption_.empty() ? RegionButton::AccessibleName() : ToWide(caption_);
}

LONG CaptionedRegionButton::AccessibleState() const { return onState_ ? STATE_SYSTEM_CHECKED : 0; }

LRESULT CaptionedRegionButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetPressed(true);
        SetCapture(Handle());
        if (InHitRegion(point)) lookState_ = 2;
        Redraw();
        return 0;
    case WM_MOUSEMOVE:
        if (Pressed()) {
            if (Inside() != InHitRegion(point)) {
                SetInside(!Inside());
                Redraw();
            }
        } else if (GetCapture() != Handle()) {
            if (GetActiveWindow() != nullptr && GetParent(Handle()) != nullptr) {
                lookState_ = 1;
                Notify(true);
                SetCapture(Handle());
                Redraw();
            }
        } else {
            POINT screen = point;
            ClientToScreen(Handle(), &screen);
            if (WindowFromPoint(screen) != Handle()) {
                lookState_ = 0;
                Notify(false);
                Redraw();
                ReleaseCapture();
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        if (toggleMode_ && lookState_ == 2) onState_ = !onState_;
        SetPressed(false);
        SetInside(false);
        lookState_ = 0;
        Notify(false);
        ReleaseCapture();
        Redraw();
        if (InHitRegion(point)) {
            SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), 0),
                         reinterpret_cast<LPARAM>(Handle()));
        }
        return 0;
    }
    case WM_ENABLE:
        lookState_ = wParam != 0 ? 0 : 3;
        Redraw();
        return 0;
    case WM_PAINT: Paint(); return 0;
    default: return RegionButton::OnMessage(message, wParam, lParam);
    }
}

void CaptionedRegionButton::Paint() {
    PaintDc paint(Handle());
    if (paint.Get() == nullptr) return;
    if (!IsWindowEnabled(Handle()))
        lookState_ = 3;
    else if (lookState_ == 3)
        lookState_ = 0;
    const ButtonPicture which = ChooseRegionButtonPicture(onState_, lookState_);
    const Picture& picture = PictureFor(which);
    MemoryDc pictureDc(paint.Get());
    if (caption_.empty()) {
        if (picture) {
            Selection selected(pictureDc.Get(), picture.bitmap.Get());
            BitBlt(paint.Get(), 0, 0, picture.width, picture.height, pictureDc.Get(), 0, 0, SRCCOPY);
        }
        return;
    }
    RECT client{};
    GetClientRect(Handle(), &client);
    const int width = picture ? picture.width : client.right;
    const int height = picture ? picture.height : client.bottom;
    BackBuffer back(paint.Get(), width, height);
    if (!back) return;
    if (picture) {
        Selection selected(pictureDc.Get(), picture.bitmap.Get());
        BitBlt(back.Get(), 0, 0, width, height, pictureDc.Get(), 0, 0, SRCCOPY);
    }
    COLORREF colour = colourNormal_;
    if (which == ButtonPicture::Down)
        colour = colourDown_;
    else if (which == ButtonPicture::Over)
        colour = colourOver_;
    else if (which == ButtonPicture::Disabled)
        colour = colourDisabled_;
    SetBkMode(back.Get(), TRANSPARENT);
    SetTextColor(back.Get(), colour);
    const DisplayScale scale = Context().scale;
    Font font(CreateArialFont(scale.Px(fontHeight_), scale.Px(fontWidth_), DEFAULT_CHARSET));
    Selection fontSelected(back.Get(), font.Get());
    CaptionLayout layout;
    layout.box = ToSkinRect(captionRect_);
    layout.align = CaptionLayout::Align::Centre;
    layout.wrap = layout.centreWrapped = true;
    DrawCaption(back.Get(), ToWide(caption_), layout);
    back.Show();
}

}  // namespace tavrin
