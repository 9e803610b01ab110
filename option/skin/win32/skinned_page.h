#pragma once
// A page of the main window's page area: a skinned child window that the main window creates
// once at start-up, shows while its page button is chosen, and refreshes whenever the current
// profile or the working settings change.
//
// The base registers the page's class, creates the page hidden and places it exactly on the page
// area (skin loading sizes a window to its picture; the main window's area rules), and keeps the
// host for the page's requests. A page names its class and skin file, creates its controls in
// CreateControls, and shows the current profile in Refresh.
#include <windows.h>

#include "option/skin/page_host.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {

class SkinnedPage : public SkinnedWindow {
public:
    explicit SkinnedPage(SkinContext& context) : SkinnedWindow(context) {}

    // The page as a hidden child of `mainWindow`, placed exactly on `pageArea` (client
    // coordinates of the main window); `host` takes the page's requests from then on. False when
    // the window could not be made. `inSteps`: only the page's first step of controls now, the
    // others at CreateNextControls (a page that has no steps is whole at once).
    bool CreatePage(HWND mainWindow, const RECT& pageArea, PageHost& host, bool inSteps = false);
    HWND PageWindow() const { return Handle(); }
    // Shows the current profile of the working settings again.
    virtual void Refresh() = 0;
    // The user can no longer see the page: another page was chosen, or the main window was
    // minimised or is closing. Work that takes the whole keyboard ends here.
    virtual void OnPageHidden() {}

protected:
    // The page's own window class, registered on its first creation.
    virtual const wchar_t* PageClassName() const = 0;
    // Only after CreatePage has begun: a page's messages all come later.
    PageHost& Host() const { return *host_; }

private:
    PageHost* host_ = nullptr;
};

}  // namespace tavrin
