#include "common/win32/display_awareness.h"

#include "common/win32/handles.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace {

// The awareness contexts as the system defines them (pseudo-handles).
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));
constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE
constexpr int kMonitorEffectiveDpi = 0;        // MDT_EFFECTIVE_DPI

using SetAwarenessContextFunction = BOOL(WINAPI*)(HANDLE);
using SetAwarenessFunction = HRESULT(WINAPI*)(int);
using DpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using DpiForWindowFunction = UINT(WINAPI*)(HWND);
using DialogDpiBehaviourFunction = BOOL(WINAPI*)(HWND, int, int);
constexpr int kDialogDpiChangeDisableAll = 1;  // DDC_DISABLEALL

template <typename Function>
Function Lookup(HMODULE module, const char* name) noexcept {
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// shcore.dll from the system folder only: a copy beside the program must not be taken instead.
ModuleHandle LoadShcore() noexcept {
    return ModuleHandle(LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

unsigned ScreenDpi() noexcept {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return 96;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : 96;
}

}  // namespace

DisplayAwareness DeclareDisplayScaleAwareness() noexcept {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (const auto setContext = Lookup<SetAwarenessContextFunction>(user32, "SetProcessDpiAwarenessContext")) {
        if (setContext(kPerMonitorAwareV2)) return DisplayAwareness::PerMonitorV2;
        // Systems before the second version know the context but refuse it as a parameter.
        if (setContext(kPerMonitorAware)) return DisplayAwareness::PerMonitor;
        TraceFailure(L"SetProcessDpiAwarenessContext");
    }
    if (const ModuleHandle shcore = LoadShcore()) {
        if (const auto setAwareness = Lookup<SetAwarenessFunction>(shcore.Get(), "SetProcessDpiAwareness")) {
            if (SUCCEEDED(setAwareness(kProcessPerMonitorDpiAware))) return DisplayAwareness::PerMonitor;
        }
    }
    if (SetProcessDPIAware()) return DisplayAwareness::System;
    TraceFailure(L"SetProcessDPIAware");
    return DisplayAwareness::None;
}

unsigned MonitorDpi(HMONITOR monitor) noexcept {
    if (monitor != nullptr) {
        if (const ModuleHandle shcore = LoadShcore()) {
            if (const auto dpiFor = Lookup<DpiForMonitorFunction>(shcore.Get(), "GetDpiForMonitor")) {
                UINT x = 0;
                UINT y = 0;
                if (SUCCEEDED(dpiFor(monitor, kMonitorEffectiveDpi, &x, &y)) && y != 0) return y;
            }
        }
    }
    return ScreenDpi();
}

unsigned DpiAtPoint(POINT point) noexcept { return MonitorDpi(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY)); }

unsigned WindowDpi(HWND window) noexcept {
    if (const auto dpiFor = Lookup<DpiForWindowFunction>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")) {
        if (const UINT dpi = dpiFor(window); dpi != 0) return dpi;
    }
    return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

unsigned WorkAreaDpi() noexcept {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return DpiAtPoint(POINT{0, 0});
    return MonitorDpi(MonitorFromRect(&area, MONITOR_DEFAULTTOPRIMARY));
}

void KeepOwnLayoutAtScaleChange(HWND dialog) noexcept {
    const auto setBehaviour =
        Lookup<DialogDpiBehaviourFunction>(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior");
    if (setBehaviour != nullptr && !setBehaviour(dialog, kDialogDpiChangeDisableAll, kDialogDpiChangeDisableAll))
        TraceFailure(L"SetDialogDpiChangeBehavior");
}

}  // namespace tavrin
