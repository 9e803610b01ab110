#include "option/skin/win32/bitmap_button.h"

#include <commctrl.h>
#include <windowsx.h>

#include "common/wide_text.h"
#include "common/win32/back_buffer.h"
#include "common/win32/late_library.h"
#include "common/win32/trace.h"
#include "option/skin/position_entry.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {
namespace {

HWND RootOf(HWND window) { return window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr; }

// The button's one tool, the whole button, with the text it shows.
TTTOOLINFOW ToolInfo(HWND button, std::wstring& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = button;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = text.data();
    return tool;
}

}  // namespace

RECT ToRect(const SkinRect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }
SkinRect ToSkinRect(const RECT& rect) { return SkinRect{rect.left, rect.top, rect.right, rect.bottom}; }
RECT ScaledRect(const RECT& rect, DisplayScale scale) { return ToRect(Scaled(ToSkinRect(rect), scale)); }

HFONT CreateArialFont(int height, int width, BYTE charset) {
    return CreateFontW(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

void DrawCaption(HDC dc, const std::wstring& caption, const CaptionLayout& layout) {
    const int length = static_cast<int>(caption.size());
    if (layout.plainAt) {
        TextOutW(dc, layout.box.left, layout.box.top, caption.c_str(), length);
        return;
    }
    UINT flags = DT_NOPREFIX;
    switch (layout.align) {
    case CaptionLayout::Align::Left: flags |= DT_LEFT; break;
    case CaptionLayout::Align::Centre: flags |= DT_CENTER; break;
    case CaptionLayout::Align::Right: flags |= DT_RIGHT; break;
    }
    RECT box = ToRect(layout.box);
    if (layout.singleLine) {
        flags |= DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        if (layout.noClip) flags |= DT_NOCLIP;
        DrawTextW(dc, caption.c_str(), length, &box, flags);
        return;
    }
    flags |= DT_WORDBREAK;
    if (layout.editBreaks) flags |= DT_EDITCONTROL;
    if (layout.centreWrapped) {
        RECT measured = box;
        DrawTextW(dc, caption.c_str(), length, &measured, flags | DT_CALCRECT);
        const int freeHeight = (box.bottom - box.top) - (measured.bottom - measured.top);
        if (freeHeight > 0) box.top += freeHeight / 2;
    }
    DrawTextW(dc, caption.c_str(), length, &box, flags);
}

bool BitmapButton::Create(HWND parent, const RECT& rectangle, int controlId) {
    return CreateSubclassed(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rectangle, parent,
                            controlId);
}

bool BitmapButton::CreateFromPictures(HWND parent, int controlId, std::u16string_view position,
                                      Picture normal, Picture over, Picture down, Picture disabled,
                                      bool toggleMode) {
    const PositionEntry entry = ParsePositionEntry(position);
    const DisplayScale scale = context_.scale;
    const RECT rectangle{scale.Px(entry.rect.left), scale.Px(entry.rect.top),
                         scale.Px(entry.rect.left) + normal.width, scale.Px(entry.rect.top) + normal.height};
    if (!Create(parent, rectangle, controlId)) return false;
    SetPictures(std::move(normal), std::move(over), std::move(down), std::move(disabled));
    SetTooltip(entry.tip, true);
    SetToggleMode(toggleMode);
    return true;
}

bool BitmapButton::OnCreate() {
    Notify(false);
    return true;
}

void BitmapButton::SetPicturesFromStates(int x, int y, int right, int bottom, const Picture& normal,
                                         const Picture& over, const Picture& down, const Picture& disabled) {
    PictureCutter cutter(nullptr);  // the button's own context would cost more than its pieces
    SetPicturesFromStates(cutter, x, y, right, bottom, normal, over, down, disabled);
}

void BitmapButton::SetPicturesFromStates(PictureCutter& cutter, int x, int y, int right, int bottom,
                                         const Picture& normal, const Picture& over, const Picture& down,
                                         const Picture& disabled) {
    Picture pieces[4];
    const Picture* sources[4] = {&normal, &over, &down, &disabled};
    for (int i = 0; i < 4; ++i) cutter.Cut(*sources[i], x, y, right, bottom, pieces[i]);
    SetPictures(std::move(pieces[0]), std::move(pieces[1]), std::move(pieces[2]), std::move(pieces[3]));
}

void BitmapButton::SetPicturesFromStates(const SkinSource& skin, const SkinRect& rect, PictureCutter* cutter) {
    Picture normal;
    PictureCutter own(nullptr);
    (cutter != nullptr ? *cutter : own).Cut(skin.State(ButtonPicture::Normal), rect.left, rect.top, rect.right,
                                            rect.bottom, normal);
    looks_.SetWaiting(std::move(normal), skin.States(), rect);
    PicturesChanged();
}

void BitmapButton::SetPictures(Picture normal, Picture over, Picture down, Picture disabled) {
    looks_.Set(std::move(normal), std::move(over), std::move(down), std::move(disabled));
    PicturesChanged();
}

void BitmapButton::PicturesChanged() {
    if (Handle() != nullptr) {
        const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
        const LONG_PTR pictureStyle = style & ~static_cast<LONG_PTR>(WS_BORDER | WS_TABSTOP);
        // Setting the same style again still costs a round of style messages.
        if (pictureStyle != style) SetWindowLongPtrW(Handle(), GWL_STYLE, pictureStyle);
        Redraw();
    }
}

void BitmapButton::SetCaption(std::u16string caption) {
    const bool changed = caption != caption_;
    caption_ = std::move(caption);
    Redraw();
    if (changed) NotifyAccessibleNameChanged(Handle());
}

void BitmapButton::SetFont(int height, int width) {
    fontHeight_ = height;
    fontWidth_ = width;
}

void BitmapButton::SetPlacement(int mode) { placement_ = mode; }

void BitmapButton::SetColours(COLORREF normal, COLORREF over, COLORREF down, COLORREF disabled) {
    colourNormal_ = normal;
    colourOver_ = over;
    colourDown_ = down;
    colourDisabled_ = disabled;
}

void BitmapButton::SetLayout(int leftIndent, bool multiLine, int indicatorMode, int hoverStartX) {
    leftIndent_ = leftIndent;
    multiLine_ = multiLine;
    indicatorMode_ = indicatorMode;
    hoverStartX_ = hoverStartX;
}

void BitmapButton::SetCaptionRect(std::optional<SkinRect> rect) { captionRect_ = rect; }

void BitmapButton::SetOnState(bool on) {
    choice_ = true;
    if (on == onState_) return;
    onState_ = on;
    Redraw();
    if (Handle() != nullptr) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void BitmapButton::SetLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    Redraw();
}

void BitmapButton::SetHovered(bool hovered) {
    hovered_ = hovered;
    Notify(hovered);
    Redraw();
}

void BitmapButton::SetHint(int number, std::u16string text) {
    hintNumber_ = number;
    hintText_ = std::move(text);
}

void BitmapButton::SetTooltip(std::u16string text, bool active) {
    if (Handle() == nullptr) return;
    std::wstring wide = ToWide(text);
    // Without a caption the tip is the button's name.
    const bool renamed = caption_.empty() && wide != tooltipText_;
    tooltipText_ = std::move(wide);
    tooltipActive_ = active;
    if (renamed) NotifyAccessibleNameChanged(Handle());
    if (!tooltip_) return;  // made with what is set now once the pointer first comes by
    TTTOOLINFOW tool = ToolInfo(Handle(), tooltipText_);
    SendMessageW(tooltip_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tooltip_.Get(), TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

LONG BitmapButton::AccessibleRole() const {
    if (toggleMode_) return ROLE_SYSTEM_CHECKBUTTON;
    return choice_ ? ROLE_SYSTEM_RADIOBUTTON : ROLE_SYSTEM_PUSHBUTTON;
}

std::wstring BitmapButton::AccessibleName() const {
    if (!caption_.empty()) return ToWide(caption_);
    if (!tooltipText_.empty()) return tooltipText_;
    if (!GivenAccessibleName().empty()) return GivenAccessibleName();
    return ToWide(hintText_);
}

// The tip says more than the caption it is shown beside.
std::wstring BitmapButton::AccessibleDescription() const {
    return !caption_.empty() && tooltipText_ != ToWide(caption_) ? tooltipText_ : std::wstring();
}

LONG BitmapButton::AccessibleState() const { return onState_ ? STATE_SYSTEM_CHECKED : 0; }

// A tool tip window costs more than the button itself, and a window of buttons opens with
// many that the pointer never visits, or that have no tip to show.
bool BitmapButton::MakeTooltip() {
    if (tooltip_) return true;
    if (!tooltipActive_) return false;
    InitCommonControlsLate(ICC_WIN95_CLASSES);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (tip == nullptr) {
        TraceFailure(L"CreateWindowExW(tooltip)");
        tooltipActive_ = false;  // not tried again on every move
        return false;
    }
    tooltip_.Reset(tip);
    TTTOOLINFOW tool = ToolInfo(Handle(), tooltipText_);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
    return true;
}

void BitmapButton::Redraw() const {
    // A window not on the screen has nothing to invalidate (it is drawn whole when shown); asking
    // would still cost a round trip to the window server, for each button of a window being made.
    if (Handle() != nullptr && IsWindowVisible(Handle())) InvalidateRect(Handle(), nullptr, FALSE);
}

void BitmapButton::Notify(bool hovered) {
    HWND parent = Handle() != nullptr ? GetParent(Handle()) : nullptr;
    if (parent != nullptr) PostMessageW(parent, kMsgButtonHover, hovered ? 1 : 0, hintNumber_);
    context_.hintText = hintText_;
    if (context_.mainWindow != nullptr)
        PostMessageW(context_.mainWindow, kMsgHintChanged, hovered ? 1 : 0, 0);
}

BitmapButtonLook BitmapButton::Look(bool pressed, bool disabled) const {
    BitmapButtonLook look;
    look.toggleMode = toggleMode_;
    look.onState = onState_;
    look.hovered = hovered_;
    look.pressed = pressed;
    look.disabled = disabled;
    // Asking for the active window costs a round trip to the window server on every paint, and
    // only a button that rests while its window is inactive needs the answer.
    look.parentActive = normalLookWhenInactive_ || GetActiveWindow() == RootOf(Handle());
    look.normalLookWhenInactive = normalLookWhenInactive_;
    look.lit = lit_;
    return look;
}

ButtonPicture BitmapButton::CurrentPicture() const {
    const bool pressed = (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    return ChooseBitmapButtonPicture(Look(pressed, !IsWindowEnabled(Handle())));
}

const Picture& BitmapButton::PictureFor(ButtonPicture which) const { return looks_.For(which); }

void BitmapButton::Draw(const DRAWITEMSTRUCT& item) {
    const BitmapButtonLook look =
        Look((item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_DISABLED) != 0);
    const Picture& picture = PictureFor(ChooseBitmapButtonPicture(look));
    RECT client{};
    GetClientRect(Handle(), &client);
    if (caption_.empty() && indicatorMode_ == -1) {
        DrawPicture(item.hDC, 0, 0, client.right, client.bottom, picture);
        return;
    }
    BackBuffer back(item.hDC, client.right, client.bottom);
    if (!back) return;
    DrawPicture(back.Get(), 0, 0, client.right, client.bottom, picture);
    if (!caption_.empty()) {
        SetBkMode(back.Get(), TRANSPARENT);
        COLORREF colour = colourNormal_;
        switch (ChooseBitmapButtonCaptionColour(look)) {
        case ButtonPicture::Over: colour = colourOver_; break;
        case ButtonPicture::Disabled: colour = colourDisabled_; break;
        case ButtonPicture::Down: colour = colourDown_; break;
        default: break;
        }
        SetTextColor(back.Get(), colour);
        const DisplayScale scale = context_.scale;
        Font font(CreateArialFont(scale.Px(fontHeight_), scale.Px(fontWidth_), ANSI_CHARSET));
        Selection fontSelected(back.Get(), font.Get());
        DrawCaption(back.Get(), ToWide(caption_),
                    LayoutBitmapButtonCaption(placement_, ToSkinRect(client), leftIndent_, captionRect_,
                                              multiLine_, scale));
    }
    if (const auto indicator = IndicatorFor(indicatorMode_, ToSkinRect(client), context_.scale)) {
        for (int i = 0; i < 3; ++i) {
            const Rgb c = indicator->colours[i];
            Brush brush(CreateSolidBrush(RGB(c.red, c.green, c.blue)));
            const RECT bar = ToRect(indicator->bars[i]);
            FillRect(back.Get(), &bar, brush.Get());
        }
    }
    back.Show();
}

// An exposed button draws itself: the owner-drawn button's own paint asks the parent for its
// colours and the drawing, the parent reflects the drawing back, and a window of many buttons
// pays that on every button when it first shows. Presses and focus still come the long way.
void BitmapButton::Paint() {
    PaintDc paint(Handle());
    if (paint.Get() == nullptr) return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(Handle()));
    item.itemAction = ODA_DRAWENTIRE;
    const LRESULT state = SendMessageW(Handle(), BM_GETSTATE, 0, 0);
    if ((state & BST_PUSHED) != 0) item.itemState |= ODS_SELECTED;
    if ((state & BST_FOCUS) != 0) item.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(Handle())) item.itemState |= ODS_DISABLED;
    item.hwndItem = Handle();
    item.hDC = paint.Get();
    GetClientRect(Handle(), &item.rcItem);
    Draw(item);
}

bool BitmapButton::HasNonClientArea() const {
    RECT window{}, client{};
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

void BitmapButton::EndHoverIfPointerGone(bool leftHeld) {
    POINT client{};
    if (!GetCursorPos(&client)) return;
    ScreenToClient(Handle(), &client);
    EndHoverIfPointerGone(leftHeld, client);
}

void BitmapButton::EndHoverIfPointerGone(bool leftHeld, POINT client) {
    POINT screen = client;
    ClientToScreen(Handle(), &screen);
    if (WindowFromPoint(screen) == Handle() && client.x >= context_.scale.Px(hoverStartX_)) return;
    if (hovered_) {
        hovered_ = false;
        Notify(false);
        Redraw();
    }
    if (!leftHeld && GetCapture() == Handle()) ReleaseCapture();
}

void BitmapButton::TrackHover(WPARAM keys, POINT client) {
    const bool leftHeld = (keys & MK_LBUTTON) != 0;
    // A drag that started elsewhere does not light the button.
    if (leftHeld && !hovered_) return;
    HWND parent = GetParent(Handle());
    if (GetCapture() != Handle()) {
        if (GetActiveWindow() != nullptr && parent != nullptr && client.x >= context_.scale.Px(hoverStartX_)) {
            const bool changed = !hovered_;
            hovered_ = true;
            if (changed) Notify(true);
            SetCapture(Handle());
            Redraw();
        }
    } else {
        EndHoverIfPointerGone(leftHeld, client);
    }
    if (parent != nullptr) {
        POINT screen = client;
        ClientToScreen(Handle(), &screen);
        PostMessageW(parent, WM_MOUSEMOVE, keys, MAKELPARAM(screen.x, screen.y));
    }
}

void BitmapButton::RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!MakeTooltip()) return;
    MSG relayed{Handle(), message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&relayed.pt);
    SendMessageW(tooltip_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

LRESULT BitmapButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) RelayToTooltip(message, wParam, lParam);
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case kReflectedBase + WM_DRAWITEM: Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_PAINT: Paint(); return 0;
    case WM_NCPAINT:
        // Nothing to draw outside a button without frame or scroll bars.
        if (!HasNonClientArea()) return 0;
        return Default(message, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: {
        const LRESULT result = Default(message, wParam, lParam);
        TrackHover(wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (hovered_) {
            // A click gives the capture back to the system; the leave is then heard this way.
            TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, Handle(), 0};
            TrackMouseEvent(&leave);
        }
        return result;
    }
    case WM_MOUSELEAVE:
        // Holding the mouse does not bring every move here: while another program's window is in
        // the foreground, the moves over it go to it, and this notice is all the button hears.
        // A notice while the pointer is still over the button changes nothing.
        if (hovered_) EndHoverIfPointerGone((GetKeyState(VK_LBUTTON) & 0x8000) != 0);
        return 0;
    case WM_LBUTTONDBLCLK:  // a quick second click is a click, not a lost press
    case WM_LBUTTONDOWN: {
        HWND root = RootOf(Handle());
        if (GetActiveWindow() != root) SetActiveWindow(root);
        return Default(WM_LBUTTONDOWN, wParam, lParam);
    }
    case WM_LBUTTONUP:
        if (!toggleMode_) return Default(message, wParam, lParam);
        onState_ = !onState_;
        SendMessageW(Handle(), BM_SETSTATE, FALSE, 0);  // the press is over; its look must not stay
        Redraw();
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
        SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), BN_CLICKED),
                     reinterpret_cast<LPARAM>(Handle()));
        return 0;
    case WM_KILLFOCUS: {
        const LRESULT result = Default(message, wParam, lParam);
        hovered_ = false;
        Notify(false);
        Redraw();
        return result;
    }
    case WM_CAPTURECHANGED:
        if (hovered_ && GetCapture() == Handle()) ReleaseCapture();
        Redraw();
        return Default(message, wParam, lParam);
    default: return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
