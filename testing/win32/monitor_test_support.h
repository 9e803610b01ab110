#pragma once
// Helpers of the Windows tests that run the Monitor stand-in as a process: temp folders, the
// stand-in itself (in a job that ends it with the test program, however that ends), its verbs
// and log, and a window that plays Option's main window and records what reaches it.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/win32/handles.h"
#include "common/osd_protocol.h"
#include "option/device/device_channel.h"
#include "option/device/notice_port.h"
#include "option/device/win32/monitor_names.h"
#include "tools/monitor/monitor_command.h"

namespace tavrin::monitor_testing {

namespace fs = std::filesystem;

inline constexpr DWORD kWaitMs = 5000;

inline fs::path BinFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

class RecordingNotices final : public NoticePort {
public:
    void ShowNotice(std::u16string_view text) override { shown.emplace_back(text); }
    std::vector<std::u16string> shown;
};

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                (L"tavrin-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++counter));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A hidden top-level window with a given title that records the messages the Monitor posts.
class RecordingWindow {
public:
    struct Message {
        UINT number;
        WPARAM wParam;
        LPARAM lParam;
    };

    explicit RecordingWindow(const wchar_t* title) {
        static const ATOM windowClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = Procedure;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"TavrinDeviceTestWindow";
            return RegisterClassW(&wc);
        }();
        window_.Reset(CreateWindowExW(0, MAKEINTATOM(windowClass), title, WS_OVERLAPPEDWINDOW, 0,
                                      0, 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                                      this));
    }
    bool Exists() const { return static_cast<bool>(window_); }

    // Pumps until a message with `number` has arrived; takes it out of the record.
    std::optional<Message> WaitFor(UINT number, DWORD timeoutMs = kWaitMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Pump();
            for (auto it = received_.begin(); it != received_.end(); ++it) {
                if (it->number == number) {
                    Message found = *it;
                    received_.erase(it);
                    return found;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()),
                                      QS_ALLINPUT);
        }
    }
    std::vector<Message> Drain(DWORD forMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(forMs);
        while (std::chrono::steady_clock::now() < end) {
            Pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        Pump();
        return std::exchange(received_, {});
    }

private:
    static void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    static LRESULT CALLBACK Procedure(HWND window, UINT number, WPARAM wParam, LPARAM lParam) {
        if (number == WM_NCCREATE) {
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const bool fromMonitor = number >= MSG_SETTINGS_RELOAD && number <= MSG_MONITOR_IGNORED;
        const bool toOsd = number == kOsdShowRequest || number == kOsdAppearanceRequest;
        if (self && (fromMonitor || toOsd)) {
            self->received_.push_back({number, wParam, lParam});
            return 0;
        }
        return DefWindowProcW(window, number, wParam, lParam);
    }

    WindowHandle window_;
    std::vector<Message> received_;
};

inline std::wstring Quoted(const std::wstring& word) { return L"\"" + word + L"\""; }

// Every process this program starts joins one job that ends them all when this program ends,
// even by a crash, so that no stand-in outlives a failed run holding the test's output open.
inline HANDLE ChildJob() {
    static const JobHandle job = [] {
        JobHandle created(CreateJobObjectW(nullptr, nullptr));
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (created) {
            SetInformationJobObject(created.Get(), JobObjectExtendedLimitInformation, &limits,
                                    sizeof limits);
        }
        return created;
    }();
    return job.Get();
}

// Starts Monitor.exe with its output sent nowhere; false when it could not be started.
inline bool StartMonitorProcess(const std::wstring& arguments, ProcessHandle& process,
                                DWORD* id = nullptr) {
    const std::wstring program = (BinFolder() / L"Monitor.exe").wstring();
    std::wstring commandLine = Quoted(program) + L" " + arguments;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    FileHandle nowhere(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inherit, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = nowhere.Get();
    startup.hStdError = nowhere.Get();
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &info))
        return false;
    process.Reset(info.hProcess);
    ThreadHandle thread(info.hThread);
    AssignProcessToJobObject(ChildJob(), info.hProcess);
    ResumeThread(info.hThread);
    if (id) *id = info.dwProcessId;
    return true;
}

// Runs Monitor.exe with `args` as a process of its own and returns its exit code.
inline int RunMonitor(const std::vector<std::wstring>& args, DWORD timeoutMs = 20000) {
    std::wstring arguments;
    for (const auto& arg : args) arguments += L" " + Quoted(arg);
    ProcessHandle process;
    if (!StartMonitorProcess(arguments, process)) return -1;
    if (WaitForSingleObject(process.Get(), timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 99);
        WaitForSingleObject(process.Get(), kWaitMs);
        return -2;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    return static_cast<int>(code);
}

// The stand-in process serving one folder; ended by its id when the case ends, however it ends.
class StandIn {
public:
    bool Start(const fs::path& folder, const std::vector<std::wstring>& options = {L"--no-osd"}) {
        // No trailing backslash: before a closing quote it would escape the quote.
        std::wstring arguments;
        for (const auto& option : options) arguments += option + L" ";
        arguments += Quoted(folder.wstring());
        DWORD id = 0;
        if (!StartMonitorProcess(arguments, process_, &id)) return false;
        for (int tries = 0; tries < 200; ++tries) {
            HWND window = FindWindowW(nullptr, kMonitorWindowTitle);
            DWORD owner = 0;
            if (window) GetWindowThreadProcessId(window, &owner);
            if (window && owner == id) {
                window_ = window;
                return true;
            }
            if (WaitForSingleObject(process_.Get(), 50) == WAIT_OBJECT_0) return false;
        }
        return false;
    }

    // Sends a verb as a second Monitor.exe would, and returns its result.
    int Verb(const std::vector<std::u16string>& args) {
        std::u16string payload = monitor::EncodeVerb(args);
        COPYDATASTRUCT data{};
        data.dwData = monitor::kVerbCopyDataTag;
        data.cbData = static_cast<DWORD>(payload.size() * sizeof(char16_t));
        data.lpData = payload.data();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_NORMAL, 20000, &result))
            return -1;
        return static_cast<int>(result);
    }

    ~StandIn() {
        if (!process_) return;
        if (window_) Verb({u"quit"});
        if (WaitForSingleObject(process_.Get(), kWaitMs) != WAIT_OBJECT_0) {
            TerminateProcess(process_.Get(), 99);
            WaitForSingleObject(process_.Get(), kWaitMs);
        }
    }

private:
    ProcessHandle process_;
    HWND window_ = nullptr;
};

inline std::vector<std::string> LogLines(const fs::path& folder) {
    std::ifstream in(folder / L"monitor.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace tavrin::monitor_testing
