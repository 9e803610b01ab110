#include "tools/monitor/monitor_log.h"

#include <windows.h>

#include "common/win32/handles.h"
#include "common/win32/trace.h"
#include "tools/monitor/apply_log.h"

namespace tavrin::monitor {

std::string MonitorLog::AppendApply(int applyKind, const SettingsBlock& image) const {
    std::string line = FormatApplyLine(applyKind, image);
    Append(line);
    return line;
}

void MonitorLog::AppendMutexTimeout(int applyKind) const {
    Append("apply kind=" + std::to_string(applyKind) + " mutex-timeout");
}

void MonitorLog::Append(const std::string& line) const {
    FileHandle file(CreateFileW(path_.c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        TraceFailure(L"CreateFileW");
        return;
    }
    const std::string text = line + "\r\n";
    DWORD written = 0;
    if (!WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        TraceFailure(L"WriteFile");
}

}  // namespace tavrin::monitor
