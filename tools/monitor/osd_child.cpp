#include "tools/monitor/osd_child.h"

#include "common/osd_protocol.h"
#include "common/win32/trace.h"

namespace tavrin::monitor {

void OsdChild::Start(const std::wstring& folder) {
    const std::wstring program = folder + L"OSD.exe";
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, folder.c_str(), &startup, &process)) {
        TraceFailure(L"CreateProcessW");
        return;
    }
    ThreadHandle thread(process.hThread);
    process_.Reset(process.hProcess);
    job_.Reset(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job_ ||
        !SetInformationJobObject(job_.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !AssignProcessToJobObject(job_.Get(), process_.Get()))
        TraceFailure(L"AssignProcessToJobObject");
    if (ResumeThread(thread.Get()) == static_cast<DWORD>(-1)) TraceFailure(L"ResumeThread");
}

void OsdChild::End() {
    if (!process_) return;
    if (WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
        Post(kOsdShowRequest, kOsdClose, 0);
        if (WaitForSingleObject(process_.Get(), 3000) == WAIT_TIMEOUT && !TerminateProcess(process_.Get(), 1))
            TraceFailure(L"TerminateProcess");
    }
    process_.Reset();
}

void OsdChild::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND osd = FindWindowW(nullptr, kOsdWindowName);
    if (osd && !PostMessageW(osd, message, wParam, lParam)) TraceFailure(L"PostMessageW");
}

}  // namespace tavrin::monitor
