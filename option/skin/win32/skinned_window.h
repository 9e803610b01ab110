#pragma once
// The behaviour every window of Option shares: a background picture fills the window, its
// outline follows a mask picture, labels are painted over the picture in one off-screen pass,
// buttons are cut from the same pictures, and a press on the picture moves the window.
//
// A window derives from SkinnedWindow, names its skin file and creates its controls in
// CreateControls; the base runs the steps at creation in this order: load the skin (pictures,
// size), CreateControls, then the outline. Any creation route of Window works: a child window
// (pages), or a dialog through RunModal (the skin is loaded at WM_INITDIALOG, before centring).
//
// A window with many controls may make them in steps (SetControlsInSteps before creation): the
// first at creation, each later one at CreateNextControls, so that input waits for one step at
// most. State pictures read while controls are made stay until the last step.
//
// From creation until its first paint is over, a window keeps the thread's menu frame hook away
// (MenuFrameHookPause): no menu opens meanwhile, and the hook would see every message sent.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/window.h"
#include "option/skin/button_look.h"
#include "option/skin/skin_ini.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/skin_context.h"
#include "option/skin/win32/state_pictures.h"

namespace tavrin {

struct LabelFont {
    int height = 15;
    int width = 0;
    int weight = FW_NORMAL;
    const wchar_t* face = L"Arial";
};

// Which point of a label's text x names: its left end, its right end or its middle.
enum class LabelAlign { Left, Right, Centre };

// A label's place and font are carried in code, in the pixels of 100 %; the window draws it at its
// skin's scale.
struct SkinLabel {
    unsigned textId = 0;
    int x = 0;
    int y = 0;
    LabelFont font;
    COLORREF colour = RGB(255, 255, 255);
    LabelAlign align = LabelAlign::Left;
};

// The skin while controls are being created: the file for positions, the window's background
// and its state pictures. Controls that take their looks from States() have them cut when they
// first show them; State() reads a window-sized picture now, and it stays until the last control
// is made.
class SkinSource {
public:
    SkinSource(const SkinIni& ini, const Picture& normal, std::shared_ptr<StatePictures> states)
        : ini_(ini), normal_(normal), states_(std::move(states)) {}

    const SkinIni& Ini() const { return ini_; }
    PositionEntry ButtonPosition(int number) const { return ini_.ButtonPosition(number); }
    const Picture& State(ButtonPicture which) const;
    const std::shared_ptr<StatePictures>& States() const { return states_; }

private:
    const SkinIni& ini_;
    const Picture& normal_;  // the window's background
    std::shared_ptr<StatePictures> states_;
};

class SkinnedWindow : public Window {
public:
    explicit SkinnedWindow(SkinContext& context);
    ~SkinnedWindow() override;

    void AddLabel(const SkinLabel& label) { labels_.push_back(label); }
    const std::vector<SkinLabel>& Labels() const { return labels_; }
    // Where a press on the picture moves: by default the window itself when top-level, its
    // parent when it is a child (a page moves the main window).
    void SetDragTarget(HWND target) { dragTarget_ = target; }

    const Picture& Background() const { return background_; }
    bool HasOutline() const { return hasOutline_; }
    SkinContext& Context() const { return context_; }

    // Before creation: the controls come in the window's steps rather than all at creation.
    void SetControlsInSteps(bool inSteps) { inSteps_ = inSteps; }
    // The next step of the controls; false when a control could not be made. Nothing to do once
    // every control is made.
    bool CreateNextControls();
    // Every control has been made (a window made in one go has them from its creation).
    bool ControlsComplete() const { return pending_ == nullptr; }

protected:
    // The skin file and its folder kind.
    virtual SkinFolderKind SkinFolder() const { return SkinFolderKind::Skin; }
    virtual std::u16string SkinFileName() const = 0;
    // A window opened again and again keeps its decoded pictures and outline for the next
    // opening (KeptPictures), as long as their files stay unchanged.
    virtual bool KeepsPictures() const { return false; }
    // The window's controls, in its own order, from the skin's positions and state pictures.
    virtual bool CreateControls(const SkinSource&) { return true; }
    // A window that makes its controls in steps: CreateControls makes the first, each call here
    // the next while MoreControlsToCreate holds. Always called until the last, at once unless the
    // window was made with SetControlsInSteps.
    virtual bool CreateMoreControls(const SkinSource&) { return true; }
    virtual bool MoreControlsToCreate() const { return false; }
    // Paint draws background and labels; a window adds its own drawing onto the back buffer here.
    virtual void PaintExtra(HDC) {}

    bool OnCreate() final;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The skin file and its state pictures while controls remain to be made.
    struct PendingSkin;

    void Paint();
    HWND DragTarget() const;

    SkinContext& context_;
    Picture background_;
    Picture mask_;
    bool hasOutline_ = false;
    std::vector<SkinLabel> labels_;
    HWND dragTarget_ = nullptr;
    bool inSteps_ = false;
    std::unique_ptr<PendingSkin> pending_;
    // The thread's menu frame hook, away from creation until the first paint is over.
    std::optional<MenuFrameHookPause> unhooked_;
};

}  // namespace tavrin
