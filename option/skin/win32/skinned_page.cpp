#include "option/skin/win32/skinned_page.h"

#include "common/win32/trace.h"

namespace tavrin {

bool SkinnedPage::CreatePage(HWND mainWindow, const RECT& pageArea, PageHost& host, bool inSteps) {
    host_ = &host;  // before creation: the controls made at WM_CREATE may already ask for it
    SetControlsInSteps(inSteps);
    WNDCLASSEXW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = PageClassName();
    if (!RegisterWindowClass(windowClass)) return false;
    if (!Create(0, windowClass.lpszClassName, L"", WS_CHILD | WS_CLIPCHILDREN, pageArea, mainWindow, 0))
        return false;
    // Skin loading put the page at 0,0 with its picture's size; the main window's page area rules.
    if (!SetWindowPos(Handle(), nullptr, pageArea.left, pageArea.top, pageArea.right - pageArea.left,
                      pageArea.bottom - pageArea.top, SWP_NOZORDER | SWP_NOACTIVATE)) {
        TraceFailure(L"SetWindowPos");
    }
    return true;
}

}  // namespace tavrin
