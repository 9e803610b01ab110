// Monitor.exe started as the Start menu starts it, with no standard handles, while a device
// service already owns the shared settings area or its mutex: it tells its user why in a
// message box, serves nothing and ends with its failure code.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win32/handles.h"
#include "option/device/win32/monitor_names.h"
#include "testing/scratch_folder.h"
#include "testing/win32/message_box_wait.h"
#include "testing/win32/monitor_test_support.h"
#include "tools/monitor/monitor_command.h"

namespace tavrin {
namespace {

using namespace monitor_testing;

// A started process that is ended by its handle if it still runs when the case ends.
struct Started {
    ProcessHandle process;
    ~Started() {
        if (process && WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) TerminateProcess(process.Get(), 99);
    }
};

// Monitor.exe with no standard handles at all, as a shortcut starts it.
ProcessHandle StartWithoutHandles(const fs::path& folder) {
    const fs::path program = BinFolder() / L"Monitor.exe";
    std::wstring commandLine = L"\"" + program.wstring() + L"\" --no-osd \"" + folder.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &info))
        return ProcessHandle();
    CloseHandle(info.hThread);
    return ProcessHandle(info.hProcess);
}

struct Owner {
    const char* what;
    std::function<bool(std::vector<HANDLE>&, StandIn&, const fs::path&)> take;
    const wchar_t* named;  // the object the refusal names
};

TEST(MonitorRefusalTest, ShowsWhyAndServesNothingWhileADeviceServiceOwnsTheAreaOrItsMutex) {
    const Owner owners[] = {
        {"the mutex alone",
         [](std::vector<HANDLE>& held, StandIn&, const fs::path&) {
             held.push_back(CreateMutexW(nullptr, FALSE, kSettingsMutexName));
             return held.back() != nullptr;
         },
         kSettingsMutexName},
        {"the area alone",
         [](std::vector<HANDLE>& held, StandIn&, const fs::path&) {
             held.push_back(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                               kSharedAreaName));
             return held.back() != nullptr;
         },
         kSharedAreaName},
        {"another simulator",
         [](std::vector<HANDLE>&, StandIn& running, const fs::path& folder) { return running.Start(folder); },
         kSettingsMutexName},
    };
    for (const Owner& owner : owners) {
        SCOPED_TRACE(owner.what);
        ASSERT_EQ(FindWindowW(nullptr, kMonitorWindowTitle), nullptr) << "a Monitor runs on this desktop";
        testing::ScratchFolder ownerFolder;
        testing::ScratchFolder folder;
        std::vector<HANDLE> held;
        struct Release {
            std::vector<HANDLE>& handles;
            ~Release() {
                for (HANDLE handle : handles) CloseHandle(handle);
            }
        } release{held};
        {
            StandIn running;
            ASSERT_TRUE(owner.take(held, running, ownerFolder.Path()));
            const HWND runningWindow = FindWindowW(nullptr, kMonitorWindowTitle);

            const Started started{StartWithoutHandles(folder.Path())};
            const ProcessHandle& refused = started.process;
            ASSERT_TRUE(refused);
            const HWND box = test::WaitMessageBox(refused.Get());
            ASSERT_NE(box, nullptr) << "no message box";
            const std::wstring text = test::MessageBoxText(box);
            EXPECT_NE(text.find(L"does not start"), std::wstring::npos) << std::string(text.begin(), text.end());
            EXPECT_NE(text.find(owner.named), std::wstring::npos) << std::string(text.begin(), text.end());

            // While it says so, it serves nothing: no window of its own, no log in its folder.
            EXPECT_EQ(FindWindowW(nullptr, kMonitorWindowTitle), runningWindow);
            EXPECT_FALSE(fs::exists(folder.Path() / L"monitor.log"));

            PostMessageW(box, WM_COMMAND, IDOK, 0);
            ASSERT_EQ(WaitForSingleObject(refused.Get(), 10000), WAIT_OBJECT_0);
            DWORD code = 0;
            GetExitCodeProcess(refused.Get(), &code);
            EXPECT_EQ(code, static_cast<DWORD>(monitor::kVerbFailed));
        }
    }
    // Once nothing owns them, it serves.
    testing::ScratchFolder folder;
    StandIn alone;
    EXPECT_TRUE(alone.Start(folder.Path()));
}

}  // namespace
}  // namespace tavrin
