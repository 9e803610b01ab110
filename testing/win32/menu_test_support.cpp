#include "testing/win32/menu_test_support.h"

#include <cwchar>

namespace tavrin::test {

bool ScriptWindow::Open(int x, int y, int width, int height) {
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(18, 18, 18));
    windowClass.lpszClassName = L"TavrinMenuTestHost";
    if (!RegisterWindowClass(windowClass)) return false;
    if (!Create(0, L"TavrinMenuTestHost", L"menu test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                RECT{x, y, x + width, y + height}, nullptr, 0)) {
        return false;
    }
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
    PumpFor(50);
    return true;
}

void ScriptWindow::Script(std::vector<std::function<void()>> steps, UINT intervalMs) {
    steps_ = std::move(steps);
    next_ = 0;
    SetTimer(Handle(), 1, intervalMs, nullptr);
}

LRESULT ScriptWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == 1) {
        if (next_ < steps_.size()) {
            const std::size_t step = next_++;
            steps_[step]();
        }
        if (next_ >= steps_.size()) KillTimer(Handle(), 1);
        return 0;
    }
    if (message == WM_COMMAND) {
        commands.push_back(wParam);
        if (onCommand) onCommand(wParam, lParam);
        return 0;
    }
    return Default(message, wParam, lParam);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (done()) return true;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

namespace {

void SendMouse(POINT screen, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

}  // namespace

void MoveTo(POINT screen) { SendMouse(screen, MOUSEEVENTF_MOVE); }

void ClickAt(POINT screen) {
    SendMouse(screen, MOUSEEVENTF_MOVE);
    SendMouse(screen, MOUSEEVENTF_LEFTDOWN);
    SendMouse(screen, MOUSEEVENTF_LEFTUP);
}

namespace {

BOOL CALLBACK CollectMenuWindow(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 &&
        std::wcscmp(name, L"#32768") == 0) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> MenuWindows() {
    std::vector<HWND> windows;
    EnumWindows(&CollectMenuWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace tavrin::test
