#pragma once
// Test support: OSD.exe copies in folders of their own, the running program as a process, the
// screen as a user sees it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/win32/handles.h"
#include "testing/win32/child_process.h"

namespace tavrin::osdtest {

// The folder of the test program (build/win32/bin), with a trailing backslash.
std::wstring TestFolder();

// Copies OSD.exe into `folder` (with a trailing backslash) and, when given, writes config.ini
// there with exactly these bytes; false when either failed.
bool PrepareCase(const std::wstring& folder, const std::optional<std::string>& configIni);
std::vector<std::wstring> FilesIn(const std::wstring& folder);
std::string ReadFileBytes(const std::wstring& path);

// Value of a profile-struct key: two upper-case hex digits a byte, then the byte sum.
std::string StructValue(const std::vector<std::uint8_t>& bytes);
// A record of `size` bytes with the two indices at the offsets OSD reads them from.
std::vector<std::uint8_t> SettingRecord(std::size_t size, std::int32_t colour, std::int32_t transparency);
// UTF-16LE file bytes with a byte-order mark.
std::string Utf16File(std::u16string_view text);

// Waits while dispatching this thread's messages, so that the test's own windows paint.
void Pump(DWORD milliseconds);

// A running OSD.exe, in the tests' job. Whatever happens in the test, it is ended when this
// object goes.
class OsdProcess {
public:
    explicit OsdProcess(const std::wstring& exe);
    OsdProcess(const OsdProcess&) = delete;
    OsdProcess& operator=(const OsdProcess&) = delete;

    bool Started() const { return process_.Started(); }
    DWORD Id() const { return process_.Id(); }
    // The hidden window of this process, found by its title; nullptr when none came up in time.
    HWND WaitForWindow(DWORD timeoutMs = 10000);
    // The exit code, or nothing while it still runs after the timeout.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = 10000);

private:
    test::ChildProcess process_;
};

// Top-level windows of a class that belong to a process.
std::vector<HWND> WindowsOf(DWORD processId, const wchar_t* className);
// The process's visible overlay window, waited for; nullptr when none.
HWND WaitForOverlay(DWORD processId, DWORD timeoutMs = 5000);
// True once the process has no overlay window left.
bool WaitForNoOverlay(DWORD processId, DWORD timeoutMs);

RECT WindowRect(HWND window);
// Screen reads, once the windows over the point or rectangle have painted.
COLORREF ScreenPixel(int x, int y);
// True when some pixel of the rectangle is this colour.
bool ScreenHasColour(const RECT& area, COLORREF colour);
// The size of a text in the overlay's font (system default face, cell height 25).
SIZE OverlayTextSize(std::wstring_view text);

// A stand-in for the shell's task bar along the bottom edge of the screen.
class TaskBarStandIn {
public:
    explicit TaskBarStandIn(int height);
    TaskBarStandIn(const TaskBarStandIn&) = delete;
    TaskBarStandIn& operator=(const TaskBarStandIn&) = delete;
    HWND Get() const { return window_.Get(); }

private:
    WindowHandle window_;
};

}  // namespace tavrin::osdtest
