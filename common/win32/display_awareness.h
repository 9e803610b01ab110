#pragma once
// Per-monitor display-scale awareness and the scale of a monitor or window. The newer calls are
// looked up at run time, so the programs still start on systems that lack them, with the best
// awareness those systems have.
#include <windows.h>

#include "common/display_scale.h"

namespace tavrin {

enum class DisplayAwareness {
    PerMonitorV2,  // scaled non-client area and dialogs, WM_DPICHANGED for every window
    PerMonitor,    // WM_DPICHANGED for top-level windows
    System,        // the scale of the primary monitor at log-on, fixed
    None,          // stretched by the system
};

// Declares the best awareness the system has; call it before the process makes any window.
DisplayAwareness DeclareDisplayScaleAwareness() noexcept;

// The dots per inch of a monitor, of the monitor nearest a point, or of a window's monitor;
// the screen's logical dots per inch on systems without per-monitor figures.
unsigned MonitorDpi(HMONITOR monitor) noexcept;
unsigned DpiAtPoint(POINT point) noexcept;
unsigned WindowDpi(HWND window) noexcept;
// The dots per inch of the monitor whose work area a window without owner opens centred in.
unsigned WorkAreaDpi() noexcept;

// A dialog-made window that lays itself out for each scale: the system's own rescaling of the
// dialog and its controls at a change of scale is turned off (systems without it have none).
void KeepOwnLayoutAtScaleChange(HWND dialog) noexcept;

}  // namespace tavrin
