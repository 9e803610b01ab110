#include "option/keys/win32/key_panel_window.h"

#include "common/win32/trace.h"

namespace tavrin {

bool KeyPanelWindow::CreatePanel() {
    const RECT& area = site_.area;
    if (const wchar_t* className = PanelClassName()) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className;
        if (!RegisterWindowClass(windowClass)) return false;
        if (!Create(0, className, L"", WS_CHILD | WS_CLIPCHILDREN, area, site_.dialog, 0)) return false;
        // Loading the skin put the panel at 0,0 with the picture's size; the dialog decides where.
        SetWindowPos(Handle(), nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    // A control parent, so the dialog manager's focus moves reach into the panel's fields.
    if (!CreateModeless(site_.dialog, WS_CHILD | WS_CLIPCHILDREN | DS_CONTROL, WS_EX_CONTROLPARENT))
        return false;
    // Skin loading sized the panel to its picture; the dialog's rectangle places it.
    if (!SetWindowPos(Handle(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                      SWP_NOZORDER | SWP_NOACTIVATE)) {
        TraceFailure(L"SetWindowPos");
    }
    return true;
}

}  // namespace tavrin
