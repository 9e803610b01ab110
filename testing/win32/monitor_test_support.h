#pragma once
// Helpers of the Windows tests that run the Monitor stand-in as a process: the stand-in itself
// (in the tests' job, so it ends with the test program however that ends), its verbs and log,
// and a window that plays Option's main window and records what reaches it.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/osd_protocol.h"
#include "common/win32/handles.h"
#include "option/device/device_channel.h"
#include "option/device/notice_port.h"
#include "option/device/win32/monitor_names.h"
#include "testing/win32/child_process.h"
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
        window_.Reset(CreateWindowExW(0, MAKEINTATOM(windowClass), title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), this));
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
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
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
            SetWindowLongPtrW(
                window, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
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

// Monitor.exe of the build with `arguments`, its output sent nowhere.
inline test::Launch MonitorLaunch(std::vector<std::wstring> arguments) {
    test::Launch launch;
    launch.program = BinFolder() / L"Monitor.exe";
    launch.arguments = std::move(arguments);
    launch.silent = true;
    return launch;
}

// Runs Monitor.exe with `args` as a process of its own and returns its exit code (-1: it did
// not start, -2: it did not end in time and was ended).
inline int RunMonitor(const std::vector<std::wstring>& args, DWORD timeoutMs = 20000) {
    test::ChildProcess process;
    if (!process.Start(MonitorLaunch(args))) return -1;
    const std::optional<DWORD> code = process.WaitExit(timeoutMs);
    return code ? static_cast<int>(*code) : -2;
}

// The stand-in process serving one folder; ended by its id when the case ends, however it ends.
class StandIn {
public:
    bool Start(const fs::path& folder, const std::vector<std::wstring>& options = {L"--no-osd"}) {
        std::vector<std::wstring> arguments = options;
        arguments.push_back(folder.wstring());
        if (!process_.Start(MonitorLaunch(std::move(arguments)))) return false;
        for (int tries = 0; tries < 200; ++tries) {
            HWND window = FindWindowW(nullptr, kMonitorWindowTitle);
            DWORD owner = 0;
            if (window) GetWindowThreadProcessId(window, &owner);
            if (window && owner == process_.Id()) {
                window_ = window;
                return true;
            }
            if (process_.WaitExit(50)) return false;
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
        if (!SendMessageTimeoutW(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 20000,
                                 &result))
            return -1;
        return static_cast<int>(result);
    }

    ~StandIn() {
        if (!process_.Started()) return;
        if (window_) Verb({u"quit"});
        process_.WaitExit(kWaitMs);  // the child process ends it if the quit did not
    }

private:
    test::ChildProcess process_;
    HWND window_ = nullptr;
};

inline std::vector<std::string> LogLines(const fs::path& folder) {
    std::ifstream in(folder / L"monitor.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace tavrin::monitor_testing
