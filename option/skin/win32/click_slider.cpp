#include "option/skin/win32/click_slider.h"

#include <windowsx.h>

#include "common/win32/back_buffer.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace {

constexpr wchar_t kTrackClass[] = L"Tavrin Click Slider";
constexpr wchar_t kThumbClass[] = L"Tavrin Slider Thumb";

bool RegisterPlainClass(const wchar_t* name) {
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return Window::RegisterWindowClass(windowClass);
}

void BlitPicture(HDC target, const Picture& picture) {
    if (!picture) return;
    MemoryDc source(target);
    Selection selected(source.Get(), picture.bitmap.Get());
    BitBlt(target, 0, 0, picture.width, picture.height, source.Get(), 0, 0, SRCCOPY);
}

}  // namespace

// --- SliderThumb

bool SliderThumb::Create(const wchar_t* pictureFile, const SliderTravel& travel, int trackHeight) {
    picture_ = LoadPicture(pictureFile);
    if (!picture_ || !RegisterPlainClass(kThumbClass)) return false;
    travel_ = travel;
    travel_.thumbWidth = picture_.width;
    top_ = (trackHeight - picture_.height) / 2;
    const int left = SliderThumbLeft(value_, scale_, travel_);
    return Window::Create(0, kThumbClass, L"", WS_CHILD | WS_VISIBLE,
                          RECT{left, top_, left + picture_.width, top_ + picture_.height}, track_.Handle(),
                          0);
}

bool SliderThumb::OnCreate() {
    OutlineByCornerColour(Handle(), picture_);
    return true;
}

int SliderThumb::Left() const {
    RECT place{};
    GetWindowRect(Handle(), &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(Handle()), reinterpret_cast<POINT*>(&place), 2);
    return place.left;
}

void SliderThumb::MoveTo(int left) {
    SetWindowPos(Handle(), nullptr, left, top_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SliderThumb::SetValue(int value) {
    value_ = ClampToScale(value, scale_);
    if (Handle() == nullptr) return;
    MoveTo(SliderThumbLeft(value_, scale_, travel_));
    InvalidateRect(Handle(), nullptr, FALSE);
}

void SliderThumb::Paint() {
    PaintDc paint(Handle());
    BackBuffer back(paint.Get(), picture_.width, picture_.height);
    if (!back) return;
    BlitPicture(back.Get(), picture_);
    back.Show();
}

std::wstring SliderThumb::AccessibleName() const { return track_.AccessibleName(); }

LRESULT SliderThumb::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    }
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        if (!enabled_) return 0;
        SetCapture(Handle());
        grab_ = point;
        dragging_ = true;
        return 0;
    case WM_MOUSEMOVE: {
        if (!dragging_) return Default(message, wParam, lParam);
        const int left = SliderDragLeft(Left() + point.x, grab_.x, travel_);
        MoveTo(left);
        value_ = SliderDragValue(left, scale_, travel_);
        track_.ThumbMoved(value_, 0);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!dragging_) return 0;
        dragging_ = false;
        ReleaseCapture();
        const SliderRelease release = SliderReleaseValue(Left(), scale_, travel_, snap_);
        value_ = release.value;
        track_.ThumbMoved(value_, 0);
        if (release.snapped) {
            value_ = *release.snapped;
            MoveTo(SliderThumbLeft(value_, scale_, travel_));
            InvalidateRect(Handle(), nullptr, FALSE);
            track_.ThumbMoved(value_, kSliderSnappedId);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        dragging_ = false;  // taken away mid-drag: the thumb stays where it was last reported
        return 0;
    default: return Default(message, wParam, lParam);
    }
}

// --- ClickSlider

bool ClickSlider::Create(const wchar_t* thumbFile, int left, int top, int right, int bottom, HWND parent,
                         int notificationId) {
    // Only the size is wanted here; the thumb loads its own copy.
    if (!LoadPicture(thumbFile) || !RegisterPlainClass(kTrackClass)) return false;
    thumbFile_ = thumbFile;
    notificationId_ = notificationId;
    return Window::Create(0, kTrackClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                          RECT{left, top, right, bottom}, parent, notificationId);
}

bool ClickSlider::OnCreate() {
    RECT client{};
    GetClientRect(Handle(), &client);
    thumb_.SetScale(scale_);
    thumb_.SetSnap(toNearest_);
    if (!thumb_.Create(thumbFile_.c_str(), SliderTravel{0, client.right, 0}, client.bottom)) return false;
    thumb_.SetEnabled(true);
    return true;
}

void ClickSlider::SetTrackPicture(int x, int y, int right, int bottom, const Picture& statePicture) {
    WindowDc reference(Handle());
    CutPicture(reference.Get(), statePicture, x, y, right, bottom, track_);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ClickSlider::SetValue(int value) {
    stored_ = value;
    thumb_.SetValue(value);
    InvalidateRect(Handle(), nullptr, FALSE);
    NotifyAccessibleValueChanged(Handle());
}

void ClickSlider::SetRange(int minimum, int maximum) {
    scale_.minimum = minimum;
    scale_.maximum = maximum;
    thumb_.SetScale(scale_);
    thumb_.SetValue(thumb_.Value());
}

void ClickSlider::SetToNearest(bool toNearest) {
    toNearest_ = toNearest;
    thumb_.SetSnap(toNearest);
}

void ClickSlider::SetStep(int step) {
    scale_.step = step;
    thumb_.SetScale(scale_);
}

void ClickSlider::Post(int value, LPARAM notification) const {
    PostMessageW(GetParent(Handle()), kMsgSliderMoved, static_cast<WPARAM>(value), notification);
    NotifyAccessibleValueChanged(Handle());
}

void ClickSlider::ThumbMoved(int value, LPARAM notification) {
    stored_ = value;
    Post(value, notification == kSliderSnappedId ? kSliderSnappedId : notificationId_);
}

void ClickSlider::Click(POINT client) {
    HWND parent = GetParent(Handle());
    RECT edges{};
    GetWindowRect(Handle(), &edges);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&edges), 2);
    MapWindowPoints(Handle(), parent, &client, 1);
    const SliderClick click = SliderClickValue(client.x, edges.left, edges.right, scale_, toNearest_);
    stored_ = click.stored;
    thumb_.SetValue(click.reported);
    Post(click.reported, notificationId_);
}

void ClickSlider::PointerOver() {
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_HOVER, Handle(), 1};
        if (TrackMouseEvent(&track)) tracking_ = true;
    }
    wheelEnabled_ = true;
    // Wheel messages go to the focus window.
    if (GetFocus() != Handle()) SetFocus(Handle());
    if (hintText_ != context_.hintText) {
        context_.hintText = hintText_;
        if (context_.mainWindow != nullptr) PostMessageW(context_.mainWindow, kMsgHintChanged, 1, 0);
    }
}

void ClickSlider::PointerLeft() {
    tracking_ = false;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT place{};
    GetWindowRect(Handle(), &place);
    // Onto the thumb is still over the track.
    if (PtInRect(&place, cursor)) return;
    SendMessageW(GetParent(Handle()), WM_KILLFOCUS, static_cast<WPARAM>(-1), 0);
    wheelEnabled_ = false;
}

void ClickSlider::Paint() {
    PaintDc paint(Handle());
    BlitPicture(paint.Get(), track_);
}

LRESULT ClickSlider::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONUP: Click(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_MOUSEMOVE: PointerOver(); return 0;
    case WM_MOUSELEAVE: PointerLeft(); return 0;
    case WM_MOUSEHOVER: return 0;
    case WM_MOUSEWHEEL: {
        if (!wheelEnabled_) return Default(message, wParam, lParam);
        const auto next = SliderWheelValue(stored_, GET_WHEEL_DELTA_WPARAM(wParam), wheelStep_, scale_);
        if (next) {
            stored_ = *next;
            thumb_.SetValue(*next);
            Post(*next, notificationId_);
        }
        return 0;
    }
    case WM_ENABLE: thumb_.SetEnabled(wParam != FALSE); return Default(message, wParam, lParam);
    default: return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
