#pragma once
// The strip of the colour picker that sets the third component of the colour model. It shows
// the gradient of that component for the plane's current point, with a small arrow on each side
// at the value. User changes are sent (kMsgColourChanged, value = the bar's value) to the linked
// control, or to the parent without one; a change notification from the plane makes the bar
// take the plane's fixed component and point.
#include <windows.h>

#include "common/display_scale.h"
#include "common/win32/accessible.h"
#include "common/win32/window.h"
#include "option/skin/colour_bar_model.h"
#include "option/skin/colour_mode.h"
#include "option/skin/colour_plane_model.h"

namespace tavrin {

// Style flag of a horizontal bar (without it the bar is vertical).
inline constexpr DWORD kColourBarHorizontal = 0x0001;

// Accessibility tools read it as a slider named by the window that places it, with its value.
class ColourBar : public Window, public AccessibleSource {
public:
    static constexpr wchar_t kClassName[] = L"Tavrin Colour Bar";

    // A visible child window; `style` may add kColourBarHorizontal.
    bool Create(const RECT& rectangle, HWND parent, int controlId, DWORD style = 0);
    // The skin's scale, at which the value arrows are drawn.
    void SetScale(DisplayScale scale) { scale_ = scale; }
    // Modes 0..5, optionally with kColourModeReversed; false, and nothing changes, for others.
    // Sets range and steps; the value starts at the range's first end (its last when reversed).
    bool SetMode(int mode);
    // The component value `value`, shown mirrored on a reversed bar. Not sent on.
    void SetValue(int value);
    void Link(HWND control) { link_ = control; }

    // The bar's own value (mirrored on a reversed bar).
    int Value() const { return value_; }
    const BarRange& Range() const { return range_; }
    BarLayout Layout() const;

    LONG AccessibleRole() const override { return ROLE_SYSTEM_SLIDER; }
    // The letter of the component it sets ("H").
    std::wstring AccessibleName() const override;
    std::optional<std::wstring> AccessibleValue() const override { return std::to_wstring(value_); }
    bool Dragging() const { return dragging_; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    bool Change(int value);
    void Notify();
    void Redraw() { InvalidateRect(Handle(), nullptr, FALSE); }
    int Along(LPARAM lParam) const;

    ColourMode mode_;
    BarRange range_ = BarRangeFor(0);
    int value_ = 0;
    DisplayScale scale_;
    PlaneXY planePoint_{255, 255};
    bool dragging_ = false;
    HWND link_ = nullptr;
};

}  // namespace tavrin
