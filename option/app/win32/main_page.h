#pragma once
// A page of the main window's page area, as the main window sees it. Each page's own window
// class implements it; the main window creates the four at start-up, shows one at a time and
// refreshes them all from the current profile.
#include <windows.h>

namespace tavrin {

class MainPage {
public:
    virtual ~MainPage() = default;
    // A child window of `parent`, hidden, exactly on `area`.
    virtual bool CreatePage(HWND parent, const RECT& area) = 0;
    virtual HWND PageWindow() const = 0;
    // Shows the current profile of WorkingSettings again.
    virtual void Refresh() = 0;
};

}  // namespace tavrin
