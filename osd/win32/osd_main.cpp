// OSD.exe: waits for the device service's requests and shows the overlays.
#include <windows.h>

#include "common/osd_protocol.h"
#include "common/win32/display_awareness.h"
#include "common/win32/handles.h"
#include "common/win32/trace.h"
#include "osd/win32/osd_config.h"
#include "osd/win32/osd_window.h"

namespace tavrin::osd {
namespace {

int RunOsd(HINSTANCE instance) {
    // Before any window and before the task bar is measured, so that both are in the screen's
    // own pixels, not in the stretched ones of a program unaware of the display scale.
    DeclareDisplayScaleAwareness();
    MutexHandle mutex(CreateMutexW(nullptr, FALSE, kOsdMutexName));
    if (!mutex) {
        TraceFailure(L"CreateMutexW");
    } else if (GetLastError() == ERROR_ALREADY_EXISTS) {
        return 1;
    }

    OsdWindow window(instance, OsdConfigFile::BesideProgram(), MeasureTaskBarHeight());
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
