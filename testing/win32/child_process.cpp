#include "testing/win32/child_process.h"

#include "common/win32/handles.h"

namespace tavrin::test {

namespace {

constexpr DWORD kEndWaitMs = 10000;

// The job lives as long as the test program; when the system closes it, at the program's end
// or crash, it ends every process still in it.
HANDLE TestJob() {
    static const JobHandle job = [] {
        JobHandle created(CreateJobObjectW(nullptr, nullptr));
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!created) {
            TraceFailure(L"CreateJobObjectW");
        } else if (!SetInformationJobObject(created.Get(), JobObjectExtendedLimitInformation, &limits,
                                            sizeof limits)) {
            TraceFailure(L"SetInformationJobObject");
        }
        return created;
    }();
    return job.Get();
}

void AppendQuoted(std::wstring& line, const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += word;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal except before a quote, where each must be doubled.
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    // The closing quote follows: trailing backslashes are doubled so that it stays a quote.
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

}  // namespace

std::wstring CommandLine(const std::filesystem::path& program, const std::vector<std::wstring>& arguments) {
    // The program's name ends at the next quote whatever comes before it; it never holds one.
    std::wstring line = L"\"" + program.wstring() + L"\"";
    for (const std::wstring& argument : arguments) {
        line += L' ';
        AppendQuoted(line, argument);
    }
    return line;
}

bool ChildProcess::Start(const Launch& launch) {
    End();
    std::wstring commandLine = CommandLine(launch.program, launch.arguments);
    const std::wstring program = launch.program.wstring();
    const std::wstring folder = launch.workingFolder.wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    FileHandle nowhere;
    if (launch.silent) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        nowhere.Reset(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                  OPEN_EXISTING, 0, nullptr));
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = nowhere.Get();
        startup.hStdError = nowhere.Get();
    }
    // Suspended until it is in the job, so that nothing it starts escapes the job.
    const DWORD flags = launch.inTestJob ? CREATE_SUSPENDED : 0;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, launch.silent ? TRUE : FALSE,
                        flags, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        TraceFailure(L"CreateProcessW");
        return false;
    }
    const ThreadHandle thread(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
    if (launch.inTestJob) {
        if (!AssignProcessToJobObject(TestJob(), info.hProcess)) {
            TraceFailure(L"AssignProcessToJobObject");
        }
        ResumeThread(info.hThread);
    }
    return true;
}

std::optional<DWORD> ChildProcess::WaitExit(DWORD timeoutMs) const {
    if (!process_ || WaitForSingleObject(process_.Get(), timeoutMs) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return code;
}

void ChildProcess::End() {
    if (!process_) return;
    if (WaitForSingleObject(process_.Get(), 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_.Get(), 99);
        WaitForSingleObject(process_.Get(), kEndWaitMs);
    }
    process_.Reset();
}

}  // namespace tavrin::test
