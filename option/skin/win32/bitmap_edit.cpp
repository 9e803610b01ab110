#include "option/skin/win32/bitmap_edit.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/trace.h"
#include "option/skin/win32/bitmap_button.h"

namespace tavrin {
namespace {

// Messages after which the text cannot have changed; everything else is followed by a look at
// the text, because an edit control tells only its parent (EN_CHANGE), and a parent may not
// pass that on.
bool LeavesTextAlone(UINT message) {
    switch (message) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_TIMER:
    case WM_GETDLGCODE:
    case WM_GETFONT:
    case EM_GETSEL:
    case EM_GETRECT:
    case EM_GETLIMITTEXT:
    // Placing, sizing, styling and selecting: a field is made and laid out with dozens of these,
    // and each look at the text is two more messages.
    case WM_NCCALCSIZE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_MOVE:
    case WM_SIZE:
    case WM_SHOWWINDOW:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_SETFONT:
    case EM_SETLIMITTEXT:  // a lower limit keeps the longer text there is
    case EM_SETSEL:
    case EM_SCROLLCARET:
    case EM_SETRECTNP:
    case WM_NCDESTROY:
    case WM_DESTROY: return true;
    default: return message >= kReflectedBase && message < kReflectedBase + WM_USER;
    }
}

}  // namespace

BitmapEditMessages BitmapEditMessages::Register() noexcept {
    BitmapEditMessages messages;
    messages.killFocus = RegisterWindowMessageW(L"BitmapEdit_KillFocus");
    messages.change = RegisterWindowMessageW(L"BitmapEdit_Change");
    if (messages.killFocus == 0 || messages.change == 0) TraceFailure(L"RegisterWindowMessageW");
    return messages;
}

bool BitmapEdit::Create(HWND parent, const RECT& rectangle, int controlId, DWORD style) {
    return CreateSubclassed(0, L"EDIT", L"", style, rectangle, parent, controlId);
}

bool BitmapEdit::OnCreate() {
    lastText_ = Text();
    // A font chosen before creation arrives now; measuring for the font of the creation first
    // would lay the frame out twice.
    if (font_) {
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    } else {
        MeasureLine();
    }
    return true;
}

void BitmapEdit::SetColours(COLORREF text, COLORREF background) {
    textColour_ = text;
    backgroundColour_ = background;
    if (Handle() != nullptr) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

bool BitmapEdit::SingleLine() const { return (GetWindowLongW(Handle(), GWL_STYLE) & ES_MULTILINE) == 0; }

void BitmapEdit::MeasureLine() {
    HWND window = Handle();
    if (!SingleLine()) return;
    {
        WindowDc dc(window);
        // Without a font of its own the field writes in the system font, which a fresh context
        // holds as well.
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        Selection selected(dc.Get(), font);
        TEXTMETRICW metrics{};
        if (!GetTextMetricsW(dc.Get(), &metrics)) return;
        line_.cellHeight = metrics.tmHeight + metrics.tmExternalLeading;
        // The ink of a digit, as high as the capitals: what the fields hold. A font without
        // outlines has no such measure, and its cell is centred instead.
        GLYPHMETRICS glyph{};
        const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        if (GetGlyphOutlineW(dc.Get(), L'0', GGO_METRICS, &glyph, 0, nullptr, &identity) != GDI_ERROR &&
            glyph.gmBlackBoxY > 0) {
            line_.inkTop = metrics.tmAscent - glyph.gmptGlyphOrigin.y;
            line_.inkHeight = static_cast<int>(glyph.gmBlackBoxY);
        } else {
            line_.inkTop = 0;
            line_.inkHeight = line_.cellHeight;
        }
    }
    // The frame is asked for again, so the client area follows the new font.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BitmapEdit::CentreClientArea(RECT& client) {
    stripAbove_ = stripBelow_ = 0;
    if (line_.cellHeight <= 0 || !SingleLine()) return;
    const int height = client.bottom - client.top;
    // The ink sits in the middle; the whole cell stays inside the field, so nothing is cut off
    // below, and a line taller than the field stays at its top, as it would without strips.
    const int centred = (height - line_.inkHeight) / 2 - line_.inkTop;
    stripAbove_ = std::clamp(centred, 0, std::max(height - line_.cellHeight, 0));
    stripBelow_ = std::max(height - stripAbove_ - line_.cellHeight, 0);
    client.top += stripAbove_;
    client.bottom -= stripBelow_;
}

void BitmapEdit::PaintStrips() {
    if (stripAbove_ == 0 && stripBelow_ == 0) return;
    HWND window = Handle();
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x - frame.left, origin.y - frame.top);
    const RECT strips[] = {{client.left, client.top - stripAbove_, client.right, client.top},
                           {client.left, client.bottom, client.right, client.bottom + stripBelow_}};
    WholeWindowDc dc(window);
    Brush fill(CreateSolidBrush(backgroundColour_));
    for (const RECT& strip : strips) FillRect(dc.Get(), &strip, fill.Get());
}

bool BitmapEdit::InStrip(POINT screen) const {
    if (stripAbove_ == 0 && stripBelow_ == 0) return false;
    RECT client{};
    GetClientRect(Handle(), &client);
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    return screen.x >= client.left && screen.x < client.right && screen.y >= client.top - stripAbove_ &&
           screen.y < client.bottom + stripBelow_;
}

void BitmapEdit::ApplyFont(DisplayScale scale) {
    scale_ = scale;
    font_.Reset(CreateArialFont(scale.Px(14), 0, DEFAULT_CHARSET));
    if (Handle() != nullptr) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

std::optional<std::wstring> BitmapEdit::AccessibleValue() const { return ToWide(Text()); }

std::wstring BitmapEdit::AccessibleName() const {
    if (!GivenAccessibleName().empty() || Handle() == nullptr) return GivenAccessibleName();
    const auto* around = dynamic_cast<const AccessibleSource*>(Window::FromHandle(GetParent(Handle())));
    return around != nullptr ? around->AccessibleName() : std::wstring();
}

std::u16string BitmapEdit::Text() const {
    HWND window = Handle();
    if (window == nullptr) return {};
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, buffer.data(), length + 1);
    return std::u16string(buffer.begin(), buffer.begin() + std::max(got, 0));
}

void BitmapEdit::SetEditText(std::u16string_view text) {
    HWND window = Handle();
    const std::wstring wide(text.begin(), text.end());
    SendMessageW(window, EM_SETSEL, 0, -1);
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
    SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
}

void BitmapEdit::Post(UINT message, WPARAM wParam) const {
    HWND parent = GetParent(Handle());
    if (parent != nullptr) PostMessageW(parent, message, wParam, 0);
}

void BitmapEdit::CheckText() {
    if (checking_) return;
    std::u16string text = Text();
    if (text == lastText_) return;
    checking_ = true;
    if (auto kept = FilterEditText(text, filters_)) {
        // The caret stays behind the characters it followed.
        DWORD caret = 0;
        SendMessageW(Handle(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        const std::size_t before = std::min<std::size_t>(caret, text.size());
        const std::size_t removedBefore =
            before - FilterEditText(std::u16string_view(text).substr(0, before), filters_)
                         .value_or(text.substr(0, before))
                         .size();
        const std::wstring wide(kept->begin(), kept->end());
        SetWindowTextW(Handle(), wide.c_str());
        const auto place = static_cast<WPARAM>(before - removedBefore);
        SendMessageW(Handle(), EM_SETSEL, place, static_cast<LPARAM>(place));
        text = std::move(*kept);
    }
    lastText_ = text;
    checking_ = false;
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Post(messages_.killFocus, 0);
}

void BitmapEdit::EraseAndCentre(HDC dc) {
    HWND window = Handle();
    RECT client{};
    GetClientRect(window, &client);
    Brush fill(CreateSolidBrush(backgroundColour_));
    FillRect(dc, &client, fill.Get());
    if (SingleLine()) return;  // centred by its strips instead

    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    Selection selected(dc, font);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics)) return;
    const RECT wanted = ToRect(
        CentredFormattingRect(ToSkinRect(client), metrics.tmExternalLeading, metrics.tmHeight, scale_));
    RECT current{};
    SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&current));
    // Only a change is set, and without redraw: setting it redraws, which erases again.
    if (!EqualRect(&current, &wanted))
        SendMessageW(window, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&wanted));
}

LRESULT BitmapEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    ++depth_;
    const LRESULT result = Respond(message, wParam, lParam);
    --depth_;
    if (depth_ == 0 && !LeavesTextAlone(message) && Handle() != nullptr) CheckText();
    return result;
}

LRESULT BitmapEdit::Respond(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case kReflectedBase + WM_CTLCOLOREDIT:
    case kReflectedBase + WM_CTLCOLORSTATIC: {
        background_.Reset(CreateSolidBrush(backgroundColour_));
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, textColour_);
        SetBkColor(dc, backgroundColour_);
        return reinterpret_cast<LRESULT>(background_.Get());
    }
    case WM_ERASEBKGND: EraseAndCentre(reinterpret_cast<HDC>(wParam)); return 1;
    case WM_NCCALCSIZE: {
        LRESULT result = Default(message, wParam, lParam);
        if (wParam != 0) {
            CentreClientArea(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
            result = WVR_REDRAW;  // the text moves with the client area
        } else {
            CentreClientArea(*reinterpret_cast<RECT*>(lParam));
        }
        return result;
    }
    case WM_NCPAINT: {
        const LRESULT result = Default(message, wParam, lParam);
        PaintStrips();
        return result;
    }
    case WM_NCHITTEST:
        // A click on a strip is a click in the field.
        if (InStrip(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) return HTCLIENT;
        return Default(message, wParam, lParam);
    case WM_SETFONT: {
        const LRESULT result = Default(message, wParam, lParam);
        MeasureLine();
        return result;
    }
    case WM_GETDLGCODE: {
        LRESULT code = Default(message, wParam, lParam);
        const auto* pending = reinterpret_cast<const MSG*>(lParam);
        if (pending != nullptr && (pending->message == WM_KEYDOWN || pending->message == WM_CHAR) &&
            IsEnterOrEscape(pending->wParam)) {
            code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_KEYDOWN:
        if (IsEnterOrEscape(wParam)) return 0;
        return Default(message, wParam, lParam);
    case WM_CHAR:
        if (IsEnterOrEscapeChar(wParam)) return 0;
        return Default(message, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_RETURN) Post(kMsgEditFocus, kEditEnterReleased);
        return Default(message, wParam, lParam);
    case WM_KILLFOCUS: {
        const LRESULT result = Default(message, wParam, lParam);
        // Once for the focus change and once for the field's own kill-focus notification, as
        // the owners count on.
        Post(kMsgEditFocus, 0);
        Post(kMsgEditFocus, 0);
        return result;
    }
    case WM_VSCROLL: {
        const LRESULT result = Default(message, wParam, lParam);
        InvalidateRect(Handle(), nullptr, TRUE);
        return result;
    }
    default: return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
