#pragma once
// A number field with up and down arrows: a BitmapEdit (id 401) and two BitmapButtons inside a
// child window of the owner. Every change of the text is snapped to the step and the range and
// posted to the owner as kMsgSpinChanged (value, notification id).
#include <windows.h>

#include <string>

#include "common/win32/accessible.h"
#include "common/win32/window.h"
#include "option/skin/number_spin_model.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/bitmap_edit.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/skin_context.h"

namespace tavrin {

inline constexpr UINT kMsgSpinChanged = WM_USER + 90;

// Accessibility tools read it as a spin button named by the window that places it, with its
// value.
class NumberSpin final : public Window, public AccessibleSource {
public:
    static constexpr int kEditId = 401;
    static constexpr int kUpId = 1;
    static constexpr int kDownId = 2;

    explicit NumberSpin(SkinContext& context) : context_(context), up_(context), down_(context) {}

    // A visible child window of `owner` at the rectangle.
    bool Create(int left, int top, int right, int bottom, HWND owner, int notificationId);
    // The spin's picture cut from the owner's normal state picture at x, y, right, bottom, and
    // the arrows placed at their rectangles (spin coordinates) with their pieces of the states.
    void SetArrowPictures(int x, int y, int right, int bottom, const Picture& normal, const Picture& over,
                          const Picture& down, const Picture& disabled, const RECT& upArrow,
                          const RECT& downArrow);
    // The same with the cutter of a batch of controls.
    void SetArrowPictures(PictureCutter& cutter, int x, int y, int right, int bottom, const Picture& normal,
                          const Picture& over, const Picture& down, const Picture& disabled,
                          const RECT& upArrow, const RECT& downArrow);
    // Also limits the text to the characters the range needs.
    void SetRange(int minimum, int maximum);
    void SetValue(int value);
    void SetStep(int step) { range_.step = step; }
    void SetHintText(std::u16string text) { hintText_ = std::move(text); }
    void SetFilters(bool decimal, bool hex);

    int Value() const { return value_; }
    const SpinRange& Range() const { return range_; }
    BitmapEdit& Edit() { return edit_; }
    BitmapButton& UpArrow() { return up_; }
    BitmapButton& DownArrow() { return down_; }

    LONG AccessibleRole() const override { return ROLE_SYSTEM_SPINBUTTON; }
    std::optional<std::wstring> AccessibleValue() const override { return std::to_wstring(value_); }

protected:
    bool OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Arrow(bool up);
    void TextChanged();
    void ShowValue(int value);
    void PointerOver();
    void Paint();

    SkinContext& context_;
    BitmapEdit edit_;
    BitmapButton up_;
    BitmapButton down_;
    Picture normal_;
    SpinRange range_;
    int value_ = 0;
    HWND owner_ = nullptr;
    int notificationId_ = 0;
    bool decimal_ = false;
    bool hex_ = false;
    bool tracking_ = false;
    std::u16string hintText_;
};

}  // namespace tavrin
