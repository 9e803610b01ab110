#pragma once
// Failures that the programs keep silent to the user still leave a line in the debug output:
// the function that failed and the system's error code, read before anything can change it.
#include <windows.h>

#include <cwchar>

namespace tavrin {

// Writes "<function> failed, error <code>\n" to the debug output (the thread's last error
// unless the caller read it earlier) and leaves the last error as it was, for a caller that
// still looks at it.
inline void TraceFailure(const wchar_t* function, DWORD error = GetLastError()) noexcept {
    wchar_t line[160];
    std::swprintf(line, sizeof line / sizeof line[0], L"%ls failed, error %lu\n", function,
                  static_cast<unsigned long>(error));
    OutputDebugStringW(line);
    SetLastError(error);
}

// The same with what the function was working on (a path, an entry), as
// "<function> failed, error <code>: <detail>\n".
inline void TraceFailure(const wchar_t* function, DWORD error, const wchar_t* detail) noexcept {
    wchar_t line[600];
    std::swprintf(line, sizeof line / sizeof line[0], L"%ls failed, error %lu: %ls\n", function,
                  static_cast<unsigned long>(error), detail);
    OutputDebugStringW(line);
    SetLastError(error);
}

// A line of its own, for what is not a failed call (an exception stopped at a window procedure,
// an abandoned mutex); `text` ends with its line break.
inline void TraceLine(const wchar_t* text) noexcept { OutputDebugStringW(text); }

}  // namespace tavrin
