#pragma once
// The base of every panel of the key function dialog: a skinned child window of the "Button\"
// folder that lies on the dialog's panel rectangle, hidden until the dialog shows it. A press on
// its background moves the dialog, as the skinned window base sends it to the parent.
#include <windows.h>

#include <memory>
#include <utility>

#include "option/keys/win32/key_function_panel.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {

class KeyPanelWindow : public SkinnedWindow, public KeyFunctionPanel {
public:
    explicit KeyPanelWindow(const KeyFunctionPanelSite& site) : SkinnedWindow(site.skin), site_(site) {}

    HWND Handle() const override { return SkinnedWindow::Handle(); }
    // Creates the panel on the site's rectangle; false when it could not be made.
    bool CreatePanel();

protected:
    SkinFolderKind SkinFolder() const override { return SkinFolderKind::Button; }
    // Made again at every opening of the dialog that shows the panel's kind.
    bool KeepsPictures() const override { return true; }
    // The panels of the dialog's own records are child dialogs sized to the panel rectangle; a
    // panel that names a window class here is a window of that class at the rectangle's corner,
    // with its picture's size.
    virtual const wchar_t* PanelClassName() const { return nullptr; }
    const KeyFunctionPanelSite& Site() const { return site_; }

    // The panels that reach the dialog through a factory read the site as their member.
    KeyFunctionPanelSite site_;
};

// A panel of type `Panel` made from `site` and `args`, created on the site; null when its
// window could not be made (the dialog then goes on without it).
template <class Panel, class... Args>
std::unique_ptr<KeyFunctionPanel> MakeKeyPanel(const KeyFunctionPanelSite& site, Args&&... args) {
    auto panel = std::make_unique<Panel>(site, std::forward<Args>(args)...);
    if (!panel->CreatePanel()) return nullptr;
    return panel;
}

}  // namespace tavrin
