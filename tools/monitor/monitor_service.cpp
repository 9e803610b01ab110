#include "tools/monitor/monitor_service.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/trace.h"
#include "option/device/device_channel.h"
#include "option/device/win32/monitor_names.h"
#include "tools/monitor/apply_log.h"
#include "tools/monitor/device_edits.h"
#include "tools/monitor/image_fill.h"

namespace tavrin::monitor {
namespace {

constexpr wchar_t kWindowClass[] = L"TavrinVx60MonitorStandIn";
constexpr wchar_t kOsdWindowTitle[] = L"TAVRIN_VX60_Gaming_Keyboard_OSD";
constexpr UINT kOsdShowRequest = WM_USER + 300;
constexpr UINT kOsdAppearanceRequest = WM_USER + 302;
constexpr WPARAM kOsdClear = 10;
constexpr WPARAM kOsdClose = 30;
constexpr WPARAM kOsdProfile = 40;
constexpr WPARAM kOsdMessage = 50;
constexpr WPARAM kOsdMacro = 70;
// Waits of the stand-in are bounded, so that a program under test that keeps the mutex shows
// up as a logged timeout instead of a hung Monitor.
constexpr DWORD kLockTimeoutMs = 5000;
constexpr UINT_PTR kFirstReplyTimer = 100;

enum ButtonId : int {
    kProfileButton = 1001,  // .. 1005
    kLightingButton = 1010,
    kReloadButton,
    kChangedButton,
    kMessageButton,
    kMacroButton,
    kAbandonButton,
    kDropMutexButton,
    kRestoreMutexButton,
    kShortMappingButton,
    kFullMappingButton,
    kQuitButton,
};

std::wstring ModuleFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L".\\";
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    std::wstring full(path.data());
    return full.substr(0, full.find_last_of(L"\\/") + 1);
}

std::wstring FullFolder(const std::wstring& folder) {
    std::wstring result = folder;
    const DWORD n = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
    if (n != 0) {
        std::vector<wchar_t> buffer(n);
        if (GetFullPathNameW(folder.c_str(), n, buffer.data(), nullptr) != 0) result = buffer.data();
    }
    if (!result.empty() && result.back() != L'\\' && result.back() != L'/') result += L'\\';
    return result;
}

DWORD WINAPI AbandonThread(void* mutex) {
    // Takes the mutex and ends holding it: the system marks it abandoned.
    const DWORD result = WaitForSingleObject(static_cast<HANDLE>(mutex), kLockTimeoutMs);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED ? 1 : 0;
}

}  // namespace

MonitorService::MonitorService(const ServeOptions& options)
    : options_(options), replyDelay_(options.replyDelay), image_(std::make_unique<SettingsBlock>()) {
    folder_ = FullFolder(options.folder.empty() ? ModuleFolder() : ToWide(options.folder));
    ClearSettingsBlock(*image_);
}

MonitorService::~MonitorService() {
    EndOsd();
    if (window_) DestroyWindow(window_);
}

int MonitorService::Start(HINSTANCE instance) {
    mutex_.Reset(CreateMutexW(nullptr, FALSE, kSettingsMutexName));
    if (!mutex_) {
        TraceFailure(L"CreateMutexW");
        return kVerbFailed;
    }
    FillImageFromFolder(*image_, Files(), language_);
    if (!CreateArea(sizeof(SettingsBlock))) {
        OutputDebugStringW(L"Monitor: a settings area exists already; another Monitor runs\n");
        return kVerbFailed;
    }
    PublishImage();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass)) {
        TraceFailure(L"RegisterClassExW");
        return kVerbFailed;
    }
    window_ = CreateWindowExW(0, kWindowClass, kMonitorWindowTitle,
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              CW_USEDEFAULT, CW_USEDEFAULT, 470, 250, nullptr, nullptr, instance,
                              this);
    if (!window_) {
        TraceFailure(L"CreateWindowExW");
        return kVerbFailed;
    }

    struct Button {
        int id;
        const wchar_t* text;
    };
    const Button buttons[] = {
        {kProfileButton, L"Profile 1"},     {kProfileButton + 1, L"Profile 2"},
        {kProfileButton + 2, L"Profile 3"}, {kProfileButton + 3, L"Profile 4"},
        {kProfileButton + 4, L"Profile 5"}, {kLightingButton, L"Lighting mode"},
        {kReloadButton, L"Reload image"},   {kChangedButton, L"Image changed"},
        {kMessageButton, L"OSD message"},   {kMacroButton, L"OSD macro"},
        {kAbandonButton, L"Abandon mutex"}, {kDropMutexButton, L"Drop mutex"},
        {kRestoreMutexButton, L"Restore mutex"}, {kShortMappingButton, L"Short mapping"},
        {kFullMappingButton, L"Full mapping"},   {kQuitButton, L"Quit"},
    };
    int index = 0;
    for (const auto& button : buttons) {
        const int column = index % 5, row = index / 5;
        CreateWindowExW(0, L"BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        8 + column * 90, 8 + row * 34, 86, 28, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance, nullptr);
        ++index;
    }
    status_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                              8, 150, 440, 60, window_, nullptr, instance, nullptr);
    ShowStatus(L"Serving " + folder_);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    StartOsd();
    return 0;
}

LRESULT CALLBACK MonitorService::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MonitorService*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    try {
        if (self->window_ == nullptr) self->window_ = window;
        if (message == WM_DESTROY) {
            self->window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        }
        return self->Handle(message, wParam, lParam);
    } catch (...) {
        OutputDebugStringW(L"Monitor: an exception stopped at the window procedure\n");
        return 0;
    }
}

LRESULT MonitorService::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_APPLY_SETTINGS:
        OnApply(static_cast<int>(wParam));
        return 0;
    case WM_COPYDATA:
        return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) OnButton(LOWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam >= kFirstReplyTimer) {
            KillTimer(window_, wParam);
            PostToOption(MSG_APPLY_DONE);
            return 0;
        }
        break;
    case WM_CLOSE:
        EndOsd();
        DestroyWindow(window_);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

int MonitorService::OnCopyData(const COPYDATASTRUCT& data) {
    if (data.dwData != kVerbCopyDataTag || (data.cbData % sizeof(char16_t)) != 0) return kVerbRejected;
    const std::u16string_view payload(static_cast<const char16_t*>(data.lpData),
                                      data.cbData / sizeof(char16_t));
    std::string error;
    const auto command = ParseVerb(DecodeVerb(payload), error);
    if (!command) return kVerbRejected;
    return RunVerb(*command);
}

void MonitorService::OnButton(int id) {
    std::vector<std::u16string> args;
    if (id >= kProfileButton && id < kProfileButton + kProfileCount) {
        args = {u"profile", FromWide(std::to_wstring(id - kProfileButton))};
    } else if (id == kLightingButton) {
        int mode = 0;
        if (image_->CurrentProfile >= 0 && image_->CurrentProfile < kProfileCount)
            mode = (image_->profiles[image_->CurrentProfile].LtSwitch + 1) % 7;
        args = {u"keyboard", u"LtSwitch", FromWide(std::to_wstring(mode))};
    } else {
        switch (id) {
        case kReloadButton: args = {u"reload"}; break;
        case kChangedButton: args = {u"changed"}; break;
        case kMessageButton: args = {u"message", u"Message from the Monitor"}; break;
        case kMacroButton: args = {u"macro", u"0", u"Macro"}; break;
        case kAbandonButton: args = {u"abandon-mutex"}; break;
        case kDropMutexButton: args = {u"drop-mutex"}; break;
        case kRestoreMutexButton: args = {u"restore-mutex"}; break;
        case kShortMappingButton: args = {u"short-mapping"}; break;
        case kFullMappingButton: args = {u"full-mapping"}; break;
        case kQuitButton: args = {u"quit"}; break;
        default: return;
        }
    }
    std::string error;
    if (const auto command = ParseVerb(args, error)) {
        const int result = RunVerb(*command);
        ShowStatus(ToWide(args[0]) + (result == kVerbDone ? L": done" : L": failed"));
    }
}

void MonitorService::OnApply(int applyKind) {
    if (!Lock()) {
        AppendLog("apply kind=" + std::to_string(applyKind) + " mutex-timeout");
        ShowStatus(L"apply: the mutex could not be taken");
        return;
    }
    TakeArea();
    Unlock();
    const std::string line = FormatApplyLine(applyKind, *image_);
    AppendLog(line);
    ShowStatus(std::wstring(line.begin(), line.end()));
    if (!replyDelay_) return;
    if (*replyDelay_ == 0) {
        PostToOption(MSG_APPLY_DONE);
    } else if (!SetTimer(window_, nextTimer_++, static_cast<UINT>(*replyDelay_), nullptr)) {
        TraceFailure(L"SetTimer");
    }
}

int MonitorService::RunVerb(const VerbCommand& command) {
    switch (command.verb) {
    case Verb::Quit:
        PostMessageW(window_, WM_CLOSE, 0, 0);
        return kVerbDone;
    case Verb::Ping:
        return kVerbDone;
    case Verb::Profile: {
        if (!Lock()) return kVerbFailed;
        TakeArea();
        SwitchDeviceProfile(*image_, command.number);
        PutArea();
        Unlock();
        PostToOption(MSG_DEVICE_CHANGED);
        PostToOsd(kOsdShowRequest, kOsdProfile, MAKELPARAM(0, command.number));
        return kVerbDone;
    }
    case Verb::Keyboard: {
        if (!Lock()) return kVerbFailed;
        TakeArea();
        bool ok = true;
        for (const auto& [field, value] : command.fields) ok = SetDeviceValue(*image_, field, value) && ok;
        PutArea();
        Unlock();
        if (!ok) return kVerbFailed;
        PostToOption(MSG_DEVICE_CHANGED);
        return kVerbDone;
    }
    case Verb::Reload:
    case Verb::Changed: {
        if (command.text.empty()) {
            FillImageFromFolder(*image_, Files(), language_);
        } else if (!LoadImageFile(command.text)) {
            return kVerbFailed;
        }
        if (!PublishImage()) return kVerbFailed;
        PostToOption(command.verb == Verb::Reload ? MSG_SETTINGS_RELOAD : MSG_SETTINGS_CHANGED);
        return kVerbDone;
    }
    case Verb::Message:
        if (!WriteConfig(L"OSDData", L"Message", ToWide(command.text))) return kVerbFailed;
        PostToOsd(kOsdShowRequest, kOsdMessage, 0);
        return kVerbDone;
    case Verb::Macro:
        if (!WriteConfig(L"MacroOSD", L"Number", std::to_wstring(command.number)) ||
            !WriteConfig(L"MacroOSD", L"MacroName", ToWide(command.text)))
            return kVerbFailed;
        PostToOsd(kOsdShowRequest, kOsdMacro, 0);
        return kVerbDone;
    case Verb::OsdAppearance:
        PostToOsd(kOsdAppearanceRequest, 0,
                  MAKELPARAM(static_cast<WORD>(command.second), static_cast<WORD>(command.number)));
        return kVerbDone;
    case Verb::OsdClear:
        PostToOsd(kOsdShowRequest, kOsdClear, 0);
        return kVerbDone;
    case Verb::OsdClose:
        PostToOsd(kOsdShowRequest, kOsdClose, 0);
        return kVerbDone;
    case Verb::OsdSetting: {
        OsdRecord record = MakeOsdRecord(command.number, command.second);
        const std::wstring path = folder_ + L"config.ini";
        if (!WritePrivateProfileStructW(L"OSDSetting", L"config", record.data(),
                                        static_cast<UINT>(record.size()), path.c_str())) {
            TraceFailure(L"WritePrivateProfileStructW");
            return kVerbFailed;
        }
        return kVerbDone;
    }
    case Verb::AbandonMutex: {
        if (!mutex_) return kVerbFailed;
        ThreadHandle thread(CreateThread(nullptr, 0, AbandonThread, mutex_.Get(), 0, nullptr));
        if (!thread) {
            TraceFailure(L"CreateThread");
            return kVerbFailed;
        }
        DWORD took = 0;
        if (WaitForSingleObject(thread.Get(), 2 * kLockTimeoutMs) != WAIT_OBJECT_0 ||
            !GetExitCodeThread(thread.Get(), &took) || took != 1)
            return kVerbFailed;
        return kVerbDone;
    }
    case Verb::DropMutex:
        mutex_.Reset();
        return kVerbDone;
    case Verb::RestoreMutex:
        if (!mutex_) mutex_.Reset(CreateMutexW(nullptr, FALSE, kSettingsMutexName));
        return mutex_ ? kVerbDone : kVerbFailed;
    case Verb::ShortMapping:
    case Verb::FullMapping: {
        const DWORD bytes = command.verb == Verb::FullMapping
                                ? static_cast<DWORD>(sizeof(SettingsBlock))
                                : static_cast<DWORD>(command.number);
        const bool fresh = CreateArea(bytes);
        const bool published = PublishImage();
        return fresh && published ? kVerbDone : kVerbFailed;
    }
    case Verb::ReplyDelay:
        replyDelay_ = command.replyDelay;
        return kVerbDone;
    }
    return kVerbRejected;
}

bool MonitorService::CreateArea(DWORD bytes) {
    view_.Reset();
    mapping_.Reset();
    viewBytes_ = 0;
    mapping_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes,
                                      kSharedAreaName));
    const DWORD error = GetLastError();
    if (!mapping_) {
        TraceFailure(L"CreateFileMappingW", error);
        return false;
    }
    view_.Reset(MapViewOfFile(mapping_.Get(), FILE_MAP_ALL_ACCESS, 0, 0, bytes));
    if (!view_) {
        TraceFailure(L"MapViewOfFile");
        return false;
    }
    viewBytes_ = bytes;
    return error != ERROR_ALREADY_EXISTS;
}

bool MonitorService::Lock() {
    if (!mutex_) return true;  // told to serve without a mutex
    const DWORD result = WaitForSingleObject(mutex_.Get(), kLockTimeoutMs);
    if (result == WAIT_ABANDONED) OutputDebugStringW(L"Monitor: the mutex was abandoned\n");
    locked_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return locked_;
}

void MonitorService::Unlock() {
    if (locked_ && mutex_ && !ReleaseMutex(mutex_.Get())) TraceFailure(L"ReleaseMutex");
    locked_ = false;
}

void MonitorService::TakeArea() {
    if (view_) std::memcpy(image_.get(), view_.Get(), std::min(viewBytes_, sizeof(SettingsBlock)));
}

void MonitorService::PutArea() {
    if (view_) std::memcpy(view_.Get(), image_.get(), std::min(viewBytes_, sizeof(SettingsBlock)));
}

bool MonitorService::PublishImage() {
    if (!Lock()) return false;
    PutArea();
    Unlock();
    return true;
}

bool MonitorService::LoadImageFile(const std::u16string& path) {
    FileHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        TraceFailure(L"CreateFileW");
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart != sizeof(SettingsBlock)) return false;
    auto loaded = std::make_unique<SettingsBlock>();
    DWORD read = 0;
    if (!ReadFile(file.Get(), loaded.get(), sizeof(SettingsBlock), &read, nullptr) ||
        read != sizeof(SettingsBlock))
        return false;
    image_ = std::move(loaded);
    return true;
}

bool MonitorService::WriteConfig(const wchar_t* section, const wchar_t* key,
                                 const std::wstring& value) {
    const std::wstring path = folder_ + L"config.ini";
    if (!WritePrivateProfileStringW(section, key, value.c_str(), path.c_str())) {
        TraceFailure(L"WritePrivateProfileStringW");
        return false;
    }
    return true;
}

void MonitorService::AppendLog(const std::string& line) {
    const std::wstring path = folder_ + L"monitor.log";
    FileHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        TraceFailure(L"CreateFileW");
        return;
    }
    const std::string text = line + "\r\n";
    DWORD written = 0;
    if (!WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        TraceFailure(L"WriteFile");
}

void MonitorService::PostToOption(UINT message) {
    HWND option = FindWindowW(nullptr, kOptionWindowTitle);
    if (option && !PostMessageW(option, message, 0, 0)) TraceFailure(L"PostMessageW");
}

void MonitorService::PostToOsd(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND osd = FindWindowW(nullptr, kOsdWindowTitle);
    if (osd && !PostMessageW(osd, message, wParam, lParam)) TraceFailure(L"PostMessageW");
}

void MonitorService::StartOsd() {
    if (!options_.startOsd) return;
    const std::wstring program = folder_ + L"OSD.exe";
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, folder_.c_str(), &startup, &process)) {
        TraceFailure(L"CreateProcessW");
        return;
    }
    ThreadHandle thread(process.hThread);
    osd_.Reset(process.hProcess);
    osdJob_.Reset(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!osdJob_ ||
        !SetInformationJobObject(osdJob_.Get(), JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits) ||
        !AssignProcessToJobObject(osdJob_.Get(), osd_.Get()))
        TraceFailure(L"AssignProcessToJobObject");
    if (ResumeThread(thread.Get()) == static_cast<DWORD>(-1)) TraceFailure(L"ResumeThread");
}

void MonitorService::EndOsd() {
    if (!osd_) return;
    if (WaitForSingleObject(osd_.Get(), 0) == WAIT_TIMEOUT) {
        PostToOsd(kOsdShowRequest, kOsdClose, 0);
        if (WaitForSingleObject(osd_.Get(), 3000) == WAIT_TIMEOUT &&
            !TerminateProcess(osd_.Get(), 1))
            TraceFailure(L"TerminateProcess");
    }
    osd_.Reset();
}

SettingsFiles MonitorService::Files() const {
    return SettingsFiles{std::filesystem::path(folder_), {codec_, store_}};
}

void MonitorService::ShowStatus(const std::wstring& text) {
    if (status_) SetWindowTextW(status_, text.c_str());
}

}  // namespace tavrin::monitor
