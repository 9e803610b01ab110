#pragma once
// The two-dimensional field of the colour picker: a point on it picks the two components of
// the colour model that the bar does not set. The field is rendered once per mode and fixed
// component into an off-screen picture; each paint adds the frame and the point's marker.
// Every change of the point is sent (kMsgColourChanged, value = the colour) to the two linked
// controls and to the parent; a change notification received from the bar sets the fixed
// component.
#include <windows.h>

#include "common/display_scale.h"
#include "common/win32/accessible.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/window.h"
#include "option/skin/colour_mode.h"
#include "option/skin/colour_plane_model.h"

namespace tavrin {

// Accessibility tools read it as a picture named by the window that places it, its value the
// colour it points at, "#RRGGBB".
class ColourPlane : public Window, public AccessibleSource {
public:
    static constexpr wchar_t kClassName[] = L"Tavrin Colour Plane";

    // A visible child window.
    bool Create(const RECT& rectangle, HWND parent, int controlId);
    // The skin's scale, at which the point's marker is drawn.
    void SetScale(DisplayScale scale) { scale_ = scale; }
    // Modes 0..5, optionally with kColourModeReversed; false, and nothing changes, for others.
    // The colour stays; the point follows it into the new model.
    bool SetMode(int mode);
    // The point of `colour` in the current model; sent on like every change.
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return colour_; }
    // Either may be null.
    void Link(HWND first, HWND second) {
        links_[0] = first;
        links_[1] = second;
    }

    int Mode() const { return rawMode_; }
    const ColourMode& Model() const { return mode_; }
    ColourPoint Point() const { return point_; }
    PlaneGeometry Geometry() const;

    LONG AccessibleRole() const override { return ROLE_SYSTEM_GRAPHIC; }
    // The letters of the two components it sets, across first ("S, V").
    std::wstring AccessibleName() const override;
    std::optional<std::wstring> AccessibleValue() const override { return ColourName(colour_); }
    bool Dragging() const { return dragging_; }

protected:
    bool OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Resize();
    void Paint();
    // Moves the point; true when it changed (the colour then follows).
    bool MoveTo(PlaneXY point);
    void Notify();
    void Redraw() { InvalidateRect(Handle(), nullptr, FALSE); }

    int rawMode_ = 0;
    ColourMode mode_;
    ColourPoint point_;
    COLORREF colour_ = RGB(0, 0, 0);
    DisplayScale scale_;
    Bitmap picture_;  // 32-bit section of the client size
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool stale_ = true;
    bool dragging_ = false;
    HWND links_[2] = {nullptr, nullptr};
};

}  // namespace tavrin
