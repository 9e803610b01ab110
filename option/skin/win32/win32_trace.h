#pragma once
// Failures that the programs keep silent to the user still leave a line in the debug output:
// the function that failed and the thread's last error, read before anything can change it.
#include <windows.h>

namespace tavrin {

// Writes "<function> failed, error <GetLastError()>\n" to the debug output.
void TraceFailure(const wchar_t* function) noexcept;

}  // namespace tavrin
