#include "osd/win32/win32_handle.h"

#include <cwchar>

namespace tavrin::osd {

void TraceFailure(const wchar_t* function) {
  const DWORD error = GetLastError();
  wchar_t line[160];
  std::swprintf(line, sizeof line / sizeof line[0], L"%ls failed, error %lu\n", function,
                static_cast<unsigned long>(error));
  OutputDebugStringW(line);
  SetLastError(error);
}

}  // namespace tavrin::osd
