#pragma once
// Failures that the programs keep silent to the user still leave a line in the debug output:
// the function that failed and the thread's last error, read before anything can change it.
#include <windows.h>

#include "option/app/win32/debug_trace.h"

namespace tavrin {

// Writes "<function> failed, error <GetLastError()>\n" to the debug output and leaves the last
// error as it was, for a caller that still looks at it.
inline void TraceFailure(const wchar_t* function) noexcept {
    const DWORD error = GetLastError();
    TraceLastError(function, error);
    SetLastError(error);
}

}  // namespace tavrin
