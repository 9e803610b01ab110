#include "option/keys/win32/key_cap_button.h"

#include <commctrl.h>

#include <algorithm>

#include "common/wide_text.h"
#include "common/win32/back_buffer.h"
#include "common/win32/late_library.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace {

constexpr COLORREF kLegendColour = RGB(255, 255, 255);
constexpr COLORREF kSecondLineColour = RGB(68, 191, 255);
// The lengths of a cap's face at 100 %, taken to the page's scale.
constexpr int kCapMargin = 2;
// The second line stays inside the face of a pressed cap, the look of every key with a second
// line: above the face's lower border (the skirt, then the border, 4 pixels) and clear of its
// rounded lower corners, a pixel further in.
constexpr int kSecondLineInset = 5;
constexpr int kSecondLineHeight = 7;
// The second line's fonts, largest first. The top row of a font's cell is its internal leading,
// so a cell one pixel higher than the box still draws inside it.
constexpr int kSecondLineFonts[] = {8, 7};
// Between the caps of two rows.
constexpr int kRowGap = 2;
constexpr UINT kOneLine = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

std::wstring WindowTextOf(const KeyFace& face) {
    std::u16string text = face.legend;
    if (!face.doesNow.empty()) text += u"\n" + face.doesNow;
    return ToWide(text);
}

// Setting a window's text is a round trip to the window system; reading its own is not.
void ShowWindowText(HWND window, const std::wstring& text) {
    const int length = GetWindowTextLengthW(window);
    if (length == static_cast<int>(text.size())) {
        std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
        shown.resize(static_cast<std::size_t>(GetWindowTextW(window, shown.data(), length + 1)));
        if (shown == text) return;
    }
    SetWindowTextW(window, text.c_str());
}

// An assigned key shows its pressed picture where it would show the normal one.
ButtonPicture InRole(ButtonPicture which, bool assigned) {
    return assigned && which == ButtonPicture::Normal ? ButtonPicture::Down : which;
}

// A cap not on the screen (its page or the window hidden, or not shown yet) is painted with its
// new face when it shows; drawing it now would cost a hundred redraws at the start.
void RedrawCap(HWND cap) {
    if (!IsWindowVisible(cap)) return;
    InvalidateRect(cap, nullptr, TRUE);
    UpdateWindow(cap);
}

void DrawLine(HDC dc, const std::u16string& text, RECT box, UINT flags) {
    const std::wstring wide = ToWide(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, flags);
}

}  // namespace

HFONT LegendFonts::Get(int height) {
    const int largest = std::min(scale_.Px(kLegendLargestFont), static_cast<int>(fonts_.size()) - 1);
    if (height < 1 || height > largest) height = largest;
    Font& font = fonts_[height];
    // Caps name keys of any layout: the default character set reaches past ANSI.
    if (!font) font.Reset(CreateArialFont(height, 0, DEFAULT_CHARSET));
    return font.Get();
}

HDC LegendFonts::MeasuringDc() {
    if (!measuring_) measuring_ = MemoryDc(nullptr);
    return measuring_.Get();
}

const Picture& KeyPictures::For(ButtonPicture which) const {
    static const Picture kNone;
    if (which == ButtonPicture::Normal) return normal != nullptr ? *normal : kNone;
    return states != nullptr ? states->Whole(which) : kNone;
}

KeyToolTips::Tool* KeyToolTips::Find(HWND cap) {
    const auto found = std::find_if(tools_.begin(), tools_.end(), [cap](const Tool& tool) { return tool.cap == cap; });
    return found != tools_.end() ? &*found : nullptr;
}

namespace {

TTTOOLINFOW CapTool(HWND cap, std::wstring& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool tip watches the cap's mouse messages itself: no cap relays them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(cap);
    tool.uId = reinterpret_cast<UINT_PTR>(cap);
    tool.lpszText = text.data();
    return tool;
}

}  // namespace

void KeyToolTips::Set(HWND cap, const std::u16string& text) {
    if (cap == nullptr) return;
    Tool* tool = Find(cap);
    if (tool == nullptr) tool = &tools_.emplace_back(Tool{cap, {}, false});
    tool->text = ToWide(text);
    if (!tool->added || !window_) return;  // the tool is made with this text when it is first needed
    TTTOOLINFOW info = CapTool(cap, tool->text);
    SendMessageW(window_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void KeyToolTips::OnMouse(HWND cap, UINT message, WPARAM wParam, LPARAM lParam) {
    Tool* tool = Find(cap);
    if (tool == nullptr || tool->added) return;
    if (!window_) {
        InitCommonControlsLate(ICC_WIN95_CLASSES);
        HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(cap),
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
        if (tip == nullptr) {
            TraceFailure(L"CreateWindowExW(tooltip)");
            return;
        }
        window_.Reset(tip);
    }
    tool->added = true;
    TTTOOLINFOW info = CapTool(cap, tool->text);
    SendMessageW(window_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    // The message that brought the pointer: the tip's own watch starts with the next one.
    MSG relayed{cap, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&relayed.pt);
    SendMessageW(window_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

CapLayout LayOutCap(const KeyFace& face, const RECT& cap, LegendFonts& fonts) {
    CapLayout layout;
    const DisplayScale scale = fonts.Scale();
    RECT inner = cap;
    InflateRect(&inner, -scale.Px(kCapMargin), -scale.Px(kCapMargin));
    layout.legendBox = inner;
    if (!face.doesNow.empty()) {
        const int inset = scale.Px(kSecondLineInset);
        const LONG bottom = cap.bottom - inset;
        layout.secondLineBox =
            RECT{cap.left + inset, bottom - scale.Px(kSecondLineHeight), cap.right - inset, bottom};
        layout.legendBox.bottom = layout.secondLineBox.top;
    }
    const HDC dc = fonts.MeasuringDc();
    const MeasureLegend measure = [&](std::u16string_view text, int height) {
        Selection selected(dc, fonts.Get(height));
        const std::wstring wide = ToWide(text);
        SIZE size{};
        if (dc == nullptr || !GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size))
            return 1 << 20;  // unmeasured: never taken for fitting
        return static_cast<int>(size.cx);
    };
    layout.legend = FitLegend(face.legend, layout.legendBox.right - layout.legendBox.left,
                              layout.legendBox.bottom - layout.legendBox.top, measure, scale);
    // The second line keeps its start when even the smallest font is too wide: the tool tip has
    // the whole text.
    const int width = layout.secondLineBox.right - layout.secondLineBox.left;
    for (const int font : kSecondLineFonts) {
        layout.secondLineFont = scale.Px(font);
        if (face.doesNow.empty() || measure(face.doesNow, layout.secondLineFont) <= width) break;
    }
    return layout;
}

void DrawCapFace(HDC dc, const KeyFace& face, const CapLayout& layout, LegendFonts& fonts) {
    SetBkMode(dc, TRANSPARENT);
    const LegendFit& legend = layout.legend;
    if (!legend.lines.empty()) {
        Selection selected(dc, fonts.Get(legend.fontHeight));
        SetTextColor(dc, kLegendColour);
        const RECT& box = layout.legendBox;
        const int block = static_cast<int>(legend.lines.size()) * legend.fontHeight;
        int top = box.top + (box.bottom - box.top - block) / 2;
        for (const std::u16string& line : legend.lines) {
            DrawLine(dc, line, RECT{box.left, top, box.right, top + legend.fontHeight}, kOneLine);
            top += legend.fontHeight;
        }
    }
    if (!face.doesNow.empty()) {
        Selection selected(dc, fonts.Get(layout.secondLineFont));
        SetTextColor(dc, kSecondLineColour);
        // At the foot of its box, so that a smaller font keeps the gap to the legend.
        RECT box = layout.secondLineBox;
        box.top = std::min(box.top, box.bottom - layout.secondLineFont);
        DrawLine(dc, face.doesNow, box, DT_CENTER | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

bool KeyCapButton::Create(HWND parent, const RECT& rectangle, int controlId, const std::u16string& text) {
    return CreateSubclassed(0, L"BUTTON", ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rectangle,
                            parent, controlId);
}

void KeyCapButton::ShowFace(const KeyFace& face) {
    face_ = face;
    RECT client{};
    GetClientRect(Handle(), &client);
    layout_ = LayOutCap(face_, client, fonts_);
    ShowWindowText(Handle(), WindowTextOf(face_));
    toolTips_.Set(Handle(), face_.toolTip);
    RedrawCap(Handle());
    NotifyAccessibleNameChanged(Handle());
}

std::wstring KeyCapButton::AccessibleName() const { return ToWide(SpokenName(face_)); }
std::wstring KeyCapButton::AccessibleDescription() const { return ToWide(face_.toolTip); }

BitmapButtonLook KeyCapButton::CapLook(bool pressed, bool disabled) const {
    BitmapButtonLook look;
    look.toggleMode = ToggleMode();
    look.onState = OnState();
    look.hovered = Hovered();
    look.pressed = pressed;
    look.disabled = disabled;
    look.lit = Lit();
    return look;  // parentActive and normalLookWhenInactive stay true
}

ButtonPicture KeyCapButton::ShownPicture() const {
    const bool pressed = (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    return InRole(ChooseBitmapButtonPicture(CapLook(pressed, !IsWindowEnabled(Handle()))), face_.assigned);
}

void KeyCapButton::Draw(const DRAWITEMSTRUCT& item) {
    const BitmapButtonLook look =
        CapLook((item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_DISABLED) != 0);
    const Picture& picture = pictures_.For(InRole(ChooseBitmapButtonPicture(look), face_.assigned));
    RECT client{};
    GetClientRect(Handle(), &client);
    BackBuffer back(item.hDC, client.right, client.bottom);
    if (!back) return;
    if (picture) {
        // The cap's part of the page's picture: where the cap sits on the page.
        POINT origin{0, 0};
        MapWindowPoints(Handle(), GetParent(Handle()), &origin, 1);
        MemoryDc pictureDc(item.hDC);
        Selection selected(pictureDc.Get(), picture.bitmap.Get());
        BitBlt(back.Get(), 0, 0, client.right, client.bottom, pictureDc.Get(), origin.x, origin.y, SRCCOPY);
    }
    DrawCapFace(back.Get(), face_, layout_, fonts_);
    back.Show();
}

LRESULT KeyCapButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) toolTips_.OnMouse(Handle(), message, wParam, lParam);
    return BitmapButton::OnMessage(message, wParam, lParam);
}

void EnterKeyButton::ShowFace(const KeyFace& face) {
    face_ = face;
    RECT client{};
    GetClientRect(Handle(), &client);
    // The legend goes on the wide upper part of the cap, where the other keys of its row have
    // theirs: the cap spans two rows of caps and the gap between them.
    client.bottom = (client.bottom - fonts_.Scale().Px(kRowGap)) / 2;
    layout_ = LayOutCap(face_, client, fonts_);
    ShowWindowText(Handle(), WindowTextOf(face_));
    toolTips_.Set(Handle(), face_.toolTip);
    RedrawCap(Handle());
    NotifyAccessibleNameChanged(Handle());
}

std::wstring EnterKeyButton::AccessibleName() const { return ToWide(SpokenName(face_)); }
std::wstring EnterKeyButton::AccessibleDescription() const { return ToWide(face_.toolTip); }

ButtonPicture EnterKeyButton::ShownPicture() const {
    const ButtonPicture which = IsWindowEnabled(Handle()) ? ChooseRegionButtonPicture(OnState(), LookState())
                                                          : ButtonPicture::Disabled;
    return InRole(which, face_.assigned);
}

void EnterKeyButton::Paint() {
    PaintDc paint(Handle());
    if (paint.Get() == nullptr) return;
    RECT client{};
    GetClientRect(Handle(), &client);
    BackBuffer back(paint.Get(), client.right, client.bottom);
    if (!back) return;
    if (const Picture& picture = PictureFor(ShownPicture())) {
        MemoryDc pictureDc(paint.Get());
        Selection selected(pictureDc.Get(), picture.bitmap.Get());
        BitBlt(back.Get(), 0, 0, client.right, client.bottom, pictureDc.Get(), 0, 0, SRCCOPY);
    }
    DrawCapFace(back.Get(), face_, layout_, fonts_);
    back.Show();  // the window's shape clips the corners outside the outline
}

LRESULT EnterKeyButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) toolTips_.OnMouse(Handle(), message, wParam, lParam);
    if (message == WM_PAINT) {
        Paint();
        return 0;
    }
    return CaptionedRegionButton::OnMessage(message, wParam, lParam);
}

}  // namespace tavrin
