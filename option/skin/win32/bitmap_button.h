#pragma once
// The common picture button: an owner-drawn push button that shows one of four pictures, an
// optional caption and three-bar indicator, lights up under the pointer (telling its parent
// and the main window), and reports clicks as WM_COMMAND. In toggle mode a release flips its
// on-state instead.
//
// Notifications: WM_COMMAND (id, BN_CLICKED; lparam the button) to the parent on a click or a
// toggle release; kMsgButtonHover (1 / 0, hint number) posted to the parent and
// kMsgHintChanged (1 / 0) posted to the main window when hovering starts or ends and once when
// the button is created; every mouse move is posted on to the parent in screen coordinates.
//
// Accessibility tools read it as a push button named by its caption, or by its tool tip when it
// shows no caption; in toggle mode as a check box, and once its window sets its on-state (one lit
// choice of a group) as a radio button, checked while on.
#include <windows.h>

#include <optional>
#include <string>

#include "common/win32/accessible.h"
#include "common/win32/handles.h"
#include "common/win32/window.h"
#include "option/skin/button_look.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/skin_context.h"
#include "option/skin/win32/state_pictures.h"

namespace tavrin {

class SkinSource;

class BitmapButton : public Window, public AccessibleSource {
public:
    explicit BitmapButton(SkinContext& context) : context_(context) {}

    // A visible owner-drawn child button without tab stop.
    bool Create(HWND parent, const RECT& rectangle, int controlId);
    // Create at a position entry ("name,x,y,w,h,tip") carried in code, so in the pixels of 100 %
    // (its place is taken to the skin's scale), with the size of the normal picture, the four
    // pictures, the entry's tip as an active tooltip and the toggle mode.
    bool CreateFromPictures(HWND parent, int controlId, std::u16string_view position, Picture normal,
                            Picture over, Picture down, Picture disabled, bool toggleMode);
    // The four pictures cut from a window's state pictures at x, y, right, bottom.
    void SetPicturesFromStates(int x, int y, int right, int bottom, const Picture& normal,
                               const Picture& over, const Picture& down, const Picture& disabled);
    // The same with the cutter of a batch of controls.
    void SetPicturesFromStates(PictureCutter& cutter, int x, int y, int right, int bottom,
                               const Picture& normal, const Picture& over, const Picture& down,
                               const Picture& disabled);
    // From the skin's pictures at `rect`: the normal one now, the others when first shown.
    void SetPicturesFromStates(const SkinSource& skin, const SkinRect& rect, PictureCutter* cutter = nullptr);
    void SetPictures(Picture normal, Picture over, Picture down, Picture disabled);

    void SetCaption(std::u16string caption);
    // The font, layout lengths and caption rectangle below are in the pixels of 100 %; the button
    // takes them to its skin's scale when it draws.
    void SetFont(int height, int width);
    void SetPlacement(int mode);
    void SetColours(COLORREF normal, COLORREF over, COLORREF down, COLORREF disabled);
    void SetLayout(int leftIndent, bool multiLine, int indicatorMode, int hoverStartX);
    void SetCaptionRect(std::optional<SkinRect> rect);
    void SetToggleMode(bool toggle) { toggleMode_ = toggle; }
    void SetOnState(bool on);
    // Also sends the hover notifications.
    void SetHovered(bool hovered);
    void SetNormalLookWhenInactive(bool normal) { normalLookWhenInactive_ = normal; }
    // Lit: the over look at rest, for a button that has something to do.
    void SetLit(bool lit);
    void SetHint(int number, std::u16string text);
    // The tip window itself is made when the pointer first moves over an active tip.
    void SetTooltip(std::u16string text, bool active);

    const std::u16string& Caption() const { return caption_; }
    DisplayScale Scale() const { return context_.scale; }
    bool OnState() const { return onState_; }
    bool Lit() const { return lit_; }
    bool Hovered() const { return hovered_; }
    bool ToggleMode() const { return toggleMode_; }
    // The picture the button would draw now (for tests and for look-alike controls).
    ButtonPicture CurrentPicture() const;
    // Whether a look's picture is still to be cut from the window's (for tests).
    bool PictureWaiting(ButtonPicture which) const { return looks_.Waiting(which); }

    LONG AccessibleRole() const override;
    std::wstring AccessibleName() const override;
    std::wstring AccessibleDescription() const override;
    LONG AccessibleState() const override;

protected:
    bool OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void Draw(const DRAWITEMSTRUCT& item);
    BitmapButtonLook Look(bool pressed, bool disabled) const;
    const Picture& PictureFor(ButtonPicture which) const;
    SkinContext& Context() const { return context_; }
    void Redraw() const;

private:
    void PicturesChanged();
    void Notify(bool hovered);
    void Paint();
    bool HasNonClientArea() const;
    // Ends the hover unless the pointer (at `client`, or where it is now) is over the button from
    // the hover start on; lets the mouse go unless the left button is held.
    void EndHoverIfPointerGone(bool leftHeld);
    void EndHoverIfPointerGone(bool leftHeld, POINT client);
    void TrackHover(WPARAM keys, POINT client);
    void RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam);
    bool MakeTooltip();

    SkinContext& context_;
    ControlPictures looks_;
    std::u16string caption_;
    int fontHeight_ = 15;
    int fontWidth_ = 0;
    int placement_ = 1;
    int leftIndent_ = 0;
    bool multiLine_ = false;
    std::optional<SkinRect> captionRect_;
    COLORREF colourNormal_ = RGB(245, 245, 245);
    COLORREF colourOver_ = RGB(255, 0, 0);
    COLORREF colourDown_ = RGB(255, 0, 0);
    COLORREF colourDisabled_ = RGB(150, 150, 150);
    bool toggleMode_ = false;
    bool onState_ = false;
    bool choice_ = false;  // its on-state was set: one of a group of choices
    bool hovered_ = false;
    int hoverStartX_ = 0;
    bool normalLookWhenInactive_ = true;
    bool lit_ = false;
    int hintNumber_ = 0;
    std::u16string hintText_;
    OwnedWindow tooltip_;
    std::wstring tooltipText_;
    bool tooltipActive_ = false;
    int indicatorMode_ = -1;
};

// Draws `caption` into `dc` as `layout` says (the text colour and font are already chosen).
void DrawCaption(HDC dc, const std::wstring& caption, const CaptionLayout& layout);
RECT ToRect(const SkinRect& rect);
SkinRect ToSkinRect(const RECT& rect);
// A rectangle carried in code, in the pixels of 100 %, at `scale`.
RECT ScaledRect(const RECT& rect, DisplayScale scale);
HFONT CreateArialFont(int height, int width, BYTE charset);

}  // namespace tavrin
