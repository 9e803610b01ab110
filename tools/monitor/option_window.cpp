#include "tools/monitor/option_window.h"

#include "common/win32/trace.h"
#include "option/device/win32/monitor_names.h"

namespace tavrin::monitor {

void PostToOption(UINT message) {
    HWND option = FindWindowW(nullptr, kOptionWindowTitle);
    if (option && !PostMessageW(option, message, 0, 0)) TraceFailure(L"PostMessageW");
}

}  // namespace tavrin::monitor
