#pragma once
// A picture slider: a track cut from its parent's picture and a shaped thumb that is dragged,
// clicked to, or moved with the wheel while the pointer is over the track. Every move is
// posted to the track's parent as kMsgSliderMoved (value, notification id); a release with
// snapping on also posts the snapped value with kSliderSnappedId instead of the id.
#include <windows.h>

#include <string>

#include "common/win32/accessible.h"
#include "common/win32/window.h"
#include "option/skin/slider_model.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/skin_context.h"

namespace tavrin {

inline constexpr UINT kMsgSliderMoved = WM_USER + 70;
inline constexpr LPARAM kSliderSnappedId = 8000;

class ClickSlider;

// The thumb, a child window of its track, shaped by the colour of its picture's top-left pixel;
// accessibility tools read it as the slider's indicator, named as its track.
class SliderThumb final : public Window, public AccessibleSource {
public:
    explicit SliderThumb(ClickSlider& track) : track_(track) {}

    bool Create(const wchar_t* pictureFile, const SliderTravel& travel, int trackHeight);
    // Moves the thumb to the place of `value` (clamped) and redraws it.
    void SetValue(int value);
    void SetScale(const SliderScale& scale) { scale_ = scale; }
    void SetSnap(bool snap) { snap_ = snap; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    int Value() const { return value_; }
    int Left() const;
    bool Dragging() const { return dragging_; }
    const Picture& Look() const { return picture_; }

    LONG AccessibleRole() const override { return ROLE_SYSTEM_INDICATOR; }
    std::wstring AccessibleName() const override;
    std::optional<std::wstring> AccessibleValue() const override { return std::to_wstring(value_); }

protected:
    bool OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void MoveTo(int left);
    void Paint();

    ClickSlider& track_;
    Picture picture_;
    SliderTravel travel_;
    int top_ = 0;
    SliderScale scale_;
    int value_ = 0;
    bool snap_ = false;
    bool dragging_ = false;
    POINT grab_{};
    bool enabled_ = false;
};

// Accessibility tools read it as a slider named by the window that places it, with the thumb's
// value.
class ClickSlider final : public Window, public AccessibleSource {
public:
    explicit ClickSlider(SkinContext& context) : context_(context), thumb_(*this) {}

    // A visible child window at the rectangle (parent coordinates) with its thumb. False, and no
    // window, when the thumb file cannot be loaded.
    bool Create(const wchar_t* thumbFile, int left, int top, int right, int bottom, HWND parent,
                int notificationId);
    // The track picture, cut from a window-sized state picture at the rectangle.
    void SetTrackPicture(int x, int y, int right, int bottom, const Picture& statePicture);
    void SetValue(int value);
    void SetRange(int minimum, int maximum);
    void SetToNearest(bool toNearest);
    void SetStep(int step);
    void SetWheelStep(int step) { wheelStep_ = step; }
    void SetHintText(std::u16string text) { hintText_ = std::move(text); }

    int StoredValue() const { return stored_; }
    bool WheelEnabled() const { return wheelEnabled_; }
    const SliderScale& Scale() const { return scale_; }
    SliderThumb& Thumb() { return thumb_; }

    LONG AccessibleRole() const override { return ROLE_SYSTEM_SLIDER; }
    std::optional<std::wstring> AccessibleValue() const override { return std::to_wstring(thumb_.Value()); }

    // From the thumb: a value reached by dragging. The wheel goes on from it.
    void ThumbMoved(int value, LPARAM notification);

protected:
    bool OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Post(int value, LPARAM notification) const;
    void Click(POINT client);
    void PointerOver();
    void PointerLeft();
    void Paint();

    SkinContext& context_;
    SliderThumb thumb_;
    std::wstring thumbFile_;
    Picture track_;
    SliderScale scale_;
    bool toNearest_ = false;
    int wheelStep_ = 1;
    bool wheelEnabled_ = true;
    bool tracking_ = false;
    int stored_ = 0;
    int notificationId_ = 0;
    std::u16string hintText_;
};

}  // namespace tavrin
