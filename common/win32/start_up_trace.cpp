#include "common/win32/start_up_trace.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace tavrin {
namespace {

// Opened at the first mark; the process's end closes it.
HANDLE TraceFile() noexcept {
    static const HANDLE file = [] {
        wchar_t path[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(kStartUpTraceVariable, path, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return INVALID_HANDLE_VALUE;
        return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }();
    return file;
}

double MsSinceCreation() noexcept {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;  // 100 ns units
}

}  // namespace

void MarkStartUp(const wchar_t* phase) noexcept {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    wchar_t line[160];
    std::swprintf(line, sizeof line / sizeof line[0], L"start-up: %ls at %.1f ms\n", phase, MsSinceCreation());
    OutputDebugStringW(line);
    const HANDLE file = TraceFile();
    if (file == INVALID_HANDLE_VALUE) return;
    char record[160];
    const int length = std::snprintf(record, sizeof record, "%ls\t%lld\n", phase,
                                     static_cast<long long>(counter.QuadPart));
    DWORD written = 0;
    if (length > 0) WriteFile(file, record, static_cast<DWORD>(length), &written, nullptr);
}

}  // namespace tavrin
