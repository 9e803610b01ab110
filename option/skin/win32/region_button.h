#pragma once
// Buttons of any shape: the outline and hit area come from a mask bitmap file (white is
// outside). The plain RegionButton only shows its press; the captioned variant also hovers,
// toggles, draws a caption and reports a release inside its shape as WM_COMMAND (id, 0) to its
// parent, with kMsgButtonHover posted on hover changes and on every release.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "common/win32/accessible.h"
#include "common/win32/window.h"
#include "option/skin/button_look.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/skin_context.h"
#include "option/skin/win32/state_pictures.h"

namespace tavrin {

class SkinSource;

// The outlines of mask files for a batch of buttons, each file read once: a window's buttons
// share a few masks, and reading one and building its outline costs more than the button's
// window.
class MaskOutlines {
public:
    // A copy of the outline of the mask file at `path`, read at the first asking; no region
    // without one (as OutlineFromMaskFile).
    Region Outline(const std::u16string& path);

private:
    std::vector<std::pair<std::u16string, Region>> read_;
};

class RegionButton : public Window, public AccessibleSource {
public:
    static constexpr wchar_t kClassName[] = L"Rgn Button";

    explicit RegionButton(SkinContext& context) : context_(context) {}

    // Registers "Rgn Button" (redraw on resize, double clicks, arrow cursor, no background).
    static bool RegisterClass();
    // A visible child window with tab stop; the mask is loaded while it is created.
    bool Create(const wchar_t* title, const RECT& rectangle, HWND parent, int controlId);
    // The mask file, its outline taken from `outlines` when given (used only while the button
    // is created).
    void SetMaskFile(std::u16string path, MaskOutlines* outlines = nullptr) {
        maskPath_ = std::move(path);
        outlines_ = outlines;
    }
    void SetPicturesFromStates(int x, int y, int right, int bottom, const Picture& normal,
                               const Picture& over, const Picture& down, const Picture& disabled);
    // From the skin's pictures at `rect`: the normal one now, the others when first shown; by
    // `cutter` when given, for a batch of controls.
    void SetPicturesFromStates(const SkinSource& skin, const SkinRect& rect, PictureCutter* cutter = nullptr);

    bool Pressed() const { return pressed_; }
    bool Inside() const { return inside_; }
    bool HasShape() const { return hasShape_; }
    // True when the client point lies in the button's shape.
    bool InHitRegion(POINT client) const;

    // A push button named by its window's title.
    LONG AccessibleRole() const override { return ROLE_SYSTEM_PUSHBUTTON; }
    std::wstring AccessibleName() const override;

protected:
    bool OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    const Picture& PictureFor(ButtonPicture which) const;
    SkinContext& Context() const { return context_; }
    void Redraw() const;
    void SetPressed(bool pressed) { pressed_ = pressed; }
    void SetInside(bool inside) { inside_ = inside; }

private:
    SkinContext& context_;
    std::u16string maskPath_;
    MaskOutlines* outlines_ = nullptr;
    Region hitRegion_;
    bool hasShape_ = false;
    ControlPictures looks_;
    bool pressed_ = false;
    bool inside_ = false;
};

class CaptionedRegionButton : public RegionButton {
public:
    using RegionButton::RegionButton;

    // The caption's rectangle in the button's pixels (from its skin place); the font in the
    // pixels of 100 %, taken to the skin's scale when drawn.
    void SetCaption(std::u16string caption, const RECT& rectangle);
    void SetColours(COLORREF normal, COLORREF over, COLORREF down, COLORREF disabled);
    void SetFont(int height, int width);
    void SetToggleMode(bool toggle) { toggleMode_ = toggle; }
    void SetOnState(bool on);
    void SetHintNumber(int number) { hintNumber_ = number; }

    bool OnState() const { return onState_; }
    int LookState() const { return lookState_; }

    // Named by its caption; a check box in toggle mode, a radio button once its on-state is set.
    LONG AccessibleRole() const override;
    std::wstring AccessibleName() const override;
    LONG AccessibleState() const override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Notify(bool hovered);
    void Paint();

    std::u16string caption_;
    RECT captionRect_{};
    int lookState_ = 0;  // 0 normal, 1 over, 2 down, 3 disabled
    bool toggleMode_ = false;
    bool onState_ = false;
    bool choice_ = false;
    int hintNumber_ = 342;
    COLORREF colourNormal_ = RGB(245, 245, 245);
    COLORREF colourOver_ = RGB(255, 0, 0);
    COLORREF colourDown_ = RGB(255, 0, 0);
    COLORREF colourDisabled_ = RGB(150, 150, 150);
    int fontHeight_ = 14;
    int fontWidth_ = 6;
};

}  // namespace tavrin
