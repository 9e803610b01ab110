#include "tools/monitor/monitor_window.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/trace.h"
#include "option/device/device_channel.h"
#include "option/device/win32/monitor_names.h"
#include "option/settings/settings_block.h"

namespace tavrin::monitor {
namespace {

constexpr wchar_t kWindowClass[] = L"TavrinVx60MonitorStandIn";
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

}  // namespace

MonitorWindow::~MonitorWindow() {
    if (window_) DestroyWindow(window_);
}

bool MonitorWindow::Create(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass)) {
        TraceFailure(L"RegisterClassExW");
        return false;
    }
    window_ = CreateWindowExW(0, kWindowClass, kMonitorWindowTitle,
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                              CW_USEDEFAULT, 470, 250, nullptr, nullptr, instance, this);
    if (!window_) {
        TraceFailure(L"CreateWindowExW");
        return false;
    }
    AddButtons(instance);
    status_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 8, 150, 440,
                              60, window_, nullptr, instance, nullptr);
    return true;
}

void MonitorWindow::AddButtons(HINSTANCE instance) {
    struct Button {
        int id;
        const wchar_t* text;
    };
    const Button buttons[] = {
        {kProfileButton, L"Profile 1"},          {kProfileButton + 1, L"Profile 2"},
        {kProfileButton + 2, L"Profile 3"},      {kProfileButton + 3, L"Profile 4"},
        {kProfileButton + 4, L"Profile 5"},      {kLightingButton, L"Lighting mode"},
        {kReloadButton, L"Reload image"},        {kChangedButton, L"Image changed"},
        {kMessageButton, L"OSD message"},        {kMacroButton, L"OSD macro"},
        {kAbandonButton, L"Abandon mutex"},      {kDropMutexButton, L"Drop mutex"},
        {kRestoreMutexButton, L"Restore mutex"}, {kShortMappingButton, L"Short mapping"},
        {kFullMappingButton, L"Full mapping"},   {kQuitButton, L"Quit"},
    };
    int index = 0;
    for (const auto& button : buttons) {
        const int column = index % 5, row = index / 5;
        CreateWindowExW(0, L"BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8 + column * 90,
                        8 + row * 34, 86, 28, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance, nullptr);
        ++index;
    }
}

void MonitorWindow::Show() { ShowWindow(window_, SW_SHOWNOACTIVATE); }

void MonitorWindow::ShowStatus(const std::wstring& text) {
    if (status_) SetWindowTextW(status_, text.c_str());
}

void MonitorWindow::Close() { PostMessageW(window_, WM_CLOSE, 0, 0); }

void MonitorWindow::StartReplyTimer(int delayMs) {
    if (!SetTimer(window_, nextTimer_++, static_cast<UINT>(delayMs), nullptr)) TraceFailure(L"SetTimer");
}

LRESULT CALLBACK MonitorWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MonitorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
        TraceLine(L"Monitor: an exception stopped at the window procedure\n");
        return 0;
    }
}

LRESULT MonitorWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_APPLY_SETTINGS: events_.OnApply(static_cast<int>(wParam)); return 0;
    case WM_COPYDATA: return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) OnButton(LOWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam >= kFirstReplyTimer) {
            KillTimer(window_, wParam);
            events_.OnReplyDue();
            return 0;
        }
        break;
    case WM_CLOSE:
        events_.OnClosing();
        DestroyWindow(window_);
        return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

int MonitorWindow::OnCopyData(const COPYDATASTRUCT& data) {
    if (data.dwData != kVerbCopyDataTag || (data.cbData % sizeof(char16_t)) != 0) return kVerbRejected;
    const std::u16string_view payload(static_cast<const char16_t*>(data.lpData),
                                      data.cbData / sizeof(char16_t));
    std::string error;
    const auto command = ParseVerb(DecodeVerb(payload), error);
    if (!command) return kVerbRejected;
    return events_.OnVerb(*command);
}

void MonitorWindow::OnButton(int id) {
    std::vector<std::u16string> args;
    if (id >= kProfileButton && id < kProfileButton + kProfileCount) {
        args = {u"profile", FromWide(std::to_wstring(id - kProfileButton))};
    } else if (id == kLightingButton) {
        args = {u"keyboard", u"LtSwitch", FromWide(std::to_wstring(events_.NextLightingMode()))};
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
        const int result = events_.OnVerb(*command);
        ShowStatus(ToWide(args[0]) + (result == kVerbDone ? L": done" : L": failed"));
    }
}

}  // namespace tavrin::monitor
