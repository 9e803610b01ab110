#include "option/skin/win32/bitmap_edit.h"

#include <algorithm>
#include <vector>

#include "option/skin/win32/bitmap_button.h"
#include "common/win32/trace.h"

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
    case WM_NCDESTROY:
    case WM_DESTROY:
        return true;
    default:
        return message >= kReflectedBase && message < kReflectedBase + WM_USER;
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
    return true;
}

void BitmapEdit::SetColours(COLORREF text, COLORREF background) {
    textColour_ = text;
    backgroundColour_ = background;
    if (Handle() != nullptr) InvalidateRect(Handle(), nullptr, TRUE);
}

void BitmapEdit::ApplyFont() {
    font_.Reset(CreateArialFont(14, 0, DEFAULT_CHARSET));
    if (Handle() != nullptr) SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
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

    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    Selection selected(dc, font);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics)) return;
    const RECT wanted = ToRect(CentredFormattingRect(ToSkinRect(client), metrics.tmExternalLeading, metrics.tmHeight));
    RECT current{};
    SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&current));
    // Only a change is set, and without redraw: setting it redraws, which erases again.
    if (!EqualRect(&current, &wanted)) SendMessageW(window, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&wanted));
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
    case kReflectedBase + WM_CTLCOLOREDIT:
    case kReflectedBase + WM_CTLCOLORSTATIC: {
        background_.Reset(CreateSolidBrush(backgroundColour_));
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, textColour_);
        SetBkColor(dc, backgroundColour_);
        return reinterpret_cast<LRESULT>(background_.Get());
    }
    case WM_ERASEBKGND:
        EraseAndCentre(reinterpret_cast<HDC>(wParam));
        return 1;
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
    default:
        return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
