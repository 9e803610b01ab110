// slow_painter.exe PAINT-MS: the slow windows of slow_window.h in a process of their own, until
// the top-level window is closed.
#include <windows.h>

#include <cwchar>

#include "testing/win32/slow_window.h"

int wmain(int argc, wchar_t** argv) {
    tavrin::test::SlowWindows windows;
    if (!windows.Create(argc > 1 ? _wtoi(argv[1]) : 0)) return 1;
    MSG message;
    while (IsWindow(windows.window) && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    windows.window = nullptr;
    return 0;
}
