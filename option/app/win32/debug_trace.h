#pragma once
// Failures that the programs keep from the user still leave a trace in the debug output, with
// the function that failed and the system's error code.
#include <windows.h>

#include <cwchar>

namespace tavrin {

inline void TraceLastError(const wchar_t* function, DWORD error = GetLastError()) {
    wchar_t line[160];
    std::swprintf(line, sizeof line / sizeof line[0], L"%ls failed, error %lu\n", function,
                  static_cast<unsigned long>(error));
    OutputDebugStringW(line);
}

}  // namespace tavrin
