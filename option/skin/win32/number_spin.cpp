#include "option/skin/win32/number_spin.h"

#include "common/win32/trace.h"

namespace tavrin {
namespace {

constexpr wchar_t kSpinClass[] = L"Tavrin Number Spin";

}  // namespace

bool NumberSpin::Create(int left, int top, int right, int bottom, HWND owner, int notificationId) {
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kSpinClass;
    if (!RegisterWindowClass(windowClass)) return false;
    owner_ = owner;
    notificationId_ = notificationId;
    return Window::Create(0, kSpinClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                          RECT{left, top, right, bottom}, owner, notificationId);
}

bool NumberSpin::OnCreate() {
    if (!up_.Create(Handle(), RECT{0, 0, 0, 0}, kUpId) ||
        !down_.Create(Handle(), RECT{0, 0, 0, 0}, kDownId)) {
        return false;
    }
    up_.SetTooltip(u"", false);
    down_.SetTooltip(u"", false);
    // What the arrows do to the number.
    up_.SetAccessibleName(L"+");
    down_.SetAccessibleName(L"-");
    edit_.SetColours(RGB(255, 255, 255), RGB(0, 0, 0));
    edit_.ApplyFont(context_.scale);
    if (!edit_.Create(Handle(), ScaledRect(RECT{0, 0, 57, 17}, context_.scale), kEditId,
                      BitmapEdit::kDefaultStyle | ES_CENTER))
        return false;
    edit_.SetDecimalFilter(decimal_);
    edit_.SetHexFilter(hex_);
    SendMessageW(edit_.Handle(), EM_LIMITTEXT,
                 static_cast<WPARAM>(SpinTextLimit(range_.minimum, range_.maximum)), 0);
    return true;
}

void NumberSpin::SetArrowPictures(int x, int y, int right, int bottom, const Picture& normal,
                                  const Picture& over, const Picture& down, const Picture& disabled,
                                  const RECT& upArrow, const RECT& downArrow) {
    WindowDc reference(Handle());
    PictureCutter cutter(reference.Get());
    SetArrowPictures(cutter, x, y, right, bottom, normal, over, down, disabled, upArrow, downArrow);
}

void NumberSpin::SetArrowPictures(PictureCutter& cutter, int x, int y, int right, int bottom,
                                  const Picture& normal, const Picture& over, const Picture& down,
                                  const Picture& disabled, const RECT& upArrow, const RECT& downArrow) {
    // Only the gaps between the field and the arrows show the spin itself, always as normal.
    cutter.Cut(normal, x, y, right, bottom, normal_);
    const std::pair<BitmapButton*, RECT> arrows[] = {{&up_, upArrow}, {&down_, downArrow}};
    for (const auto& [button, place] : arrows) {
        MoveWindow(button->Handle(), place.left, place.top, place.right - place.left,
                   place.bottom - place.top, TRUE);
        button->SetPicturesFromStates(cutter, x + place.left, y + place.top, x + place.right,
                                      y + place.bottom, normal, over, down, disabled);
    }
    InvalidateRect(Handle(), nullptr, FALSE);
}

void NumberSpin::SetRange(int minimum, int maximum) {
    range_.minimum = minimum;
    range_.maximum = maximum;
    if (edit_.Handle() != nullptr) {
        SendMessageW(edit_.Handle(), EM_LIMITTEXT, static_cast<WPARAM>(SpinTextLimit(minimum, maximum)), 0);
    }
}

void NumberSpin::SetFilters(bool decimal, bool hex) {
    decimal_ = decimal;
    hex_ = hex;
    edit_.SetDecimalFilter(decimal);
    edit_.SetHexFilter(hex);
}

void NumberSpin::ShowValue(int value) {
    const std::u16string text = FormatInt(value);
    if (!SameTextIgnoringCase(edit_.Text(), text)) edit_.SetEditText(text);
}

void NumberSpin::SetValue(int value) {
    value_ = value;
    ShowValue(value);
}

void NumberSpin::Arrow(bool up) {
    const int current = ReadLeadingInt(edit_.Text());
    const auto next = up ? SpinUp(current, range_) : SpinDown(current, range_);
    if (!next) return;
    value_ = *next;
    // The same text again changes nothing, so an arrow at its end of the range stays silent.
    ShowValue(*next);
}

void NumberSpin::TextChanged() {
    const int typed = ReadLeadingInt(edit_.Text());
    value_ = typed;
    const int snapped = SpinSnap(typed, range_);
    if (snapped != typed) {
        value_ = snapped;
        edit_.SetEditText(FormatInt(snapped));  // comes back here and then passes unchanged
    }
    if (owner_ != nullptr)
        PostMessageW(owner_, kMsgSpinChanged, static_cast<WPARAM>(value_), notificationId_);
    NotifyAccessibleValueChanged(Handle());
}

void NumberSpin::PointerOver() {
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_HOVER, Handle(), 1};
        if (TrackMouseEvent(&track)) tracking_ = true;
    }
    if (hintText_ != context_.hintText) {
        context_.hintText = hintText_;
        if (context_.mainWindow != nullptr) PostMessageW(context_.mainWindow, kMsgHintChanged, 1, 0);
    }
}

void NumberSpin::Paint() {
    PaintDc paint(Handle());
    if (!normal_) {
        FillRect(paint.Get(), &paint.Paint().rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    DrawPicture(paint.Get(), 0, 0, normal_.width, normal_.height, normal_);
}

LRESULT NumberSpin::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == edit_.Messages().killFocus && message != 0) {
        if (wParam == 0) TextChanged();
        return 0;
    }
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kUpId || LOWORD(wParam) == kDownId)) {
            Arrow(LOWORD(wParam) == kUpId);
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: PointerOver(); return 0;
    case WM_MOUSELEAVE: tracking_ = false; return 0;
    case WM_MOUSEHOVER: return 0;
    default: return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
