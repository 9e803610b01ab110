// Monitor.exe: serves a program folder as the device service would, or hands a verb to the
// stand-in that runs.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "option/device/win32/monitor_names.h"
#include "tools/monitor/monitor_command.h"
#include "tools/monitor/monitor_service.h"

namespace {

using namespace tavrin::monitor;

// A GUI program has no console of its own; it writes to the one it was started from, if any.
void Print(const std::string& text, DWORD stream) {
    HANDLE out = GetStdHandle(stream);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        if (AttachConsole(ATTACH_PARENT_PROCESS)) out = GetStdHandle(stream);
    }
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int SendVerb(const std::vector<std::u16string>& args) {
    std::string error;
    if (!ParseVerb(args, error)) {
        Print(error + "\n", STD_ERROR_HANDLE);
        return kVerbRejected;
    }
    HWND monitor = FindWindowW(nullptr, tavrin::kMonitorWindowTitle);
    if (!monitor) {
        Print("no running Monitor stand-in\n", STD_ERROR_HANDLE);
        return kNoStandIn;
    }
    std::u16string payload = EncodeVerb(args);
    COPYDATASTRUCT data{};
    data.dwData = kVerbCopyDataTag;
    data.cbData = static_cast<DWORD>(payload.size() * sizeof(char16_t));
    data.lpData = payload.data();
    DWORD_PTR result = kVerbFailed;
    if (!SendMessageTimeoutW(monitor, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 60000,
                             &result)) {
        Print("the Monitor stand-in did not answer\n", STD_ERROR_HANDLE);
        return kVerbFailed;
    }
    return static_cast<int>(result);
}

// Why it does not serve, where its user sees it: into the standard error it was given (a
// shell, a script, a test), otherwise, started from the Start menu, in a message box.
void Refuse(const std::wstring& reason) {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE) {
        const std::string text(reason.begin(), reason.end());  // the reasons are ASCII
        DWORD written = 0;
        WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        WriteFile(error, "\n", 1, &written, nullptr);
        return;
    }
    MessageBoxW(nullptr, reason.c_str(), L"TAVRIN VX60 Device Simulator", MB_OK | MB_ICONSTOP);
}

int Serve(HINSTANCE instance, const ServeOptions& options) {
    MonitorService service(options);
    if (const int failed = service.Start(instance)) {
        Refuse(service.Refusal());
        return failed;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::u16string> args;
    for (int i = 1; words && i < count; ++i) {
        const std::wstring word(words[i]);
        args.emplace_back(word.begin(), word.end());
    }
    if (words) LocalFree(words);

    const Invocation invocation = ParseInvocation(args);
    switch (invocation.kind) {
    case Invocation::Kind::Help: Print(HelpText(), STD_OUTPUT_HANDLE); return kVerbDone;
    case Invocation::Kind::Error: Print(invocation.error + "\n", STD_ERROR_HANDLE); return kVerbRejected;
    case Invocation::Kind::Send: return SendVerb(invocation.verbArgs);
    case Invocation::Kind::Serve: break;
    }
    try {
        return Serve(instance, invocation.serve);
    } catch (...) {
        return kVerbFailed;
    }
}
