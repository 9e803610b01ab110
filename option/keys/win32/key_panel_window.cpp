#include "option/keys/win32/key_panel_window.h"

#include "common/win32/trace.h"

namespace tavrin {

bool KeyPanelWindow::CreatePanel() {
    // A control parent, so the dialog manager's focus moves reach into the panel's fields.
    if (!CreateModeless(site_.dialog, WS_CHILD | WS_CLIPCHILDREN | DS_CONTROL, WS_EX_CONTROLPARENT))
        return false;
    // Skin loading sized the panel to its picture; the dialog's rectangle places it.
    const RECT& area = site_.area;
    if (!SetWindowPos(Handle(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                      SWP_NOZORDER | SWP_NOACTIVATE)) {
        TraceFailure(L"SetWindowPos");
    }
    return true;
}

}  // namespace tavrin
