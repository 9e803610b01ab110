#pragma once
// The base of the key function dialog's own panels: a skinned child dialog of the "Button\"
// folder that lies on the dialog's panel rectangle, hidden until the dialog shows it. A press on
// its background moves the dialog, as the skinned window base sends it to the parent.
#include <windows.h>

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
    const KeyFunctionPanelSite& Site() const { return site_; }

private:
    KeyFunctionPanelSite site_;
};

}  // namespace tavrin
