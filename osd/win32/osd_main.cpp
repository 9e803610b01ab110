// OSD.exe: waits for the device service's requests and shows the overlays.
#include <windows.h>

#include "common/osd_protocol.h"
#include "common/win32/handles.h"
#include "common/win32/trace.h"
#include "osd/win32/osd_config.h"
#include "osd/win32/osd_window.h"

namespace tavrin::osd {
namespace {

// The task bar is taken to lie along the bottom edge; measured once.
int TaskBarHeight() {
    HWND taskBar = FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT rect{};
    if (taskBar == nullptr || !GetWindowRect(taskBar, &rect)) return 0;
    return rect.bottom - rect.top;
}

int RunOsd(HINSTANCE instance) {
    MutexHandle mutex(CreateMutexW(nullptr, FALSE, kOsdMutexName));
    if (!mutex) {
        TraceFailure(L"CreateMutexW");
    } else if (GetLastError() == ERROR_ALREADY_EXISTS) {
        return 1;
    }

    OsdWindow window(instance, OsdConfigFile::BesideProgram(), TaskBarHeight());
    if (!window.Create()) return 0;

    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) {
            TraceFailure(L"GetMessageW");
            return 0;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace
}  // namespace tavrin::osd

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        return tavrin::osd::RunOsd(instance);
    } catch (...) {
        tavrin::TraceLine(L"OSD: ended by an unexpected failure\n");
        return 0;
    }
}
