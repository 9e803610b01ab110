#pragma once
// The programs the tests start (Option.exe, OSD.exe, the Monitor stand-in) and the benchmarks
// time: one command line quoted the way the started program splits it, and a job that ends
// every such process with the test program, however that ends, so that none outlives a failed
// run holding its files or the display.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/handles.h"

namespace tavrin::test {

// A command line that gives `program` each of `arguments` unchanged, as the C runtime and
// CommandLineToArgvW split it: words with blanks or quotes, and empty words, in quotes; a
// quote inside a word, and the backslashes that come before a quote, escaped.
std::wstring CommandLine(const std::filesystem::path& program, const std::vector<std::wstring>& arguments);

struct Launch {
    std::filesystem::path program;
    std::vector<std::wstring> arguments;
    std::filesystem::path workingFolder;  // empty: the test program's own
    // In the tests' job. Off only for measurements, which start the process as a user would.
    bool inTestJob = true;
    // Standard output and error sent nowhere, for a program that would write into the test's
    // output.
    bool silent = false;
};

// One started process, ended when this object goes if it still runs.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { End(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the process could not be created (the failure is traced).
    bool Start(const Launch& launch);
    bool Started() const { return static_cast<bool>(process_); }
    DWORD Id() const { return id_; }
    HANDLE Process() const { return process_.Get(); }
    // Its exit code once it has ended; nothing while it still runs after `timeoutMs`.
    std::optional<DWORD> WaitExit(DWORD timeoutMs) const;
    // Ends this very process (through its own handle, never by a name) if it still runs,
    // waits for its end and lets go of it; Id() still names it.
    void End();

private:
    ProcessHandle process_;
    DWORD id_ = 0;
};

}  // namespace tavrin::test
