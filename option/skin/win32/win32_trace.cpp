#include "option/skin/win32/win32_trace.h"

#include <cwchar>

namespace tavrin {

void TraceFailure(const wchar_t* function) noexcept {
    const DWORD error = GetLastError();
    wchar_t line[160];
    std::swprintf(line, sizeof line / sizeof line[0], L"%ls failed, error %lu\n", function,
                  static_cast<unsigned long>(error));
    OutputDebugStringW(line);
    SetLastError(error);
}

}  // namespace tavrin
