#include "option/skin/win32/menu_frame_hook.h"

#include <cwchar>
#include <vector>

#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace {

thread_local MenuFrameHook* threadHook = nullptr;
// The pause that holds the thread's hook; its owner is cleared when the owner goes first.
thread_local MenuFrameHookPause* activePause = nullptr;

constexpr std::size_t kTableBuckets = 1000;

bool IsMenuWindow(HWND window) {
    wchar_t name[16] = {};
    return GetClassNameW(window, name, 16) > 0 && std::wcscmp(name, MenuFrameHook::kMenuClass) == 0;
}

}  // namespace

MenuFrameHook::~MenuFrameHook() {
    Uninstall();
    if (activePause != nullptr && activePause->paused_ == this) {
        activePause->paused_ = nullptr;
        activePause = nullptr;
    }
}

HHOOK MenuFrameHook::Install() noexcept {
    if (threadHook != nullptr) return threadHook->hook_.Get();
    try {
        menus_.rehash(kTableBuckets);
    } catch (...) {
        return nullptr;
    }
    hook_.Reset(
        SetWindowsHookExW(WH_CALLWNDPROC, &MenuFrameHook::HookProcedure, nullptr, GetCurrentThreadId()));
    if (!hook_) {
        TraceFailure(L"SetWindowsHookExW");
        return nullptr;
    }
    threadHook = this;
    return hook_.Get();
}

void MenuFrameHook::Uninstall() noexcept {
    if (!hook_) return;
    for (const auto& [window, record] : menus_) {
        if (IsWindow(window) && GetWindowLongPtrW(window, GWLP_WNDPROC) ==
                                    reinterpret_cast<LONG_PTR>(&MenuFrameHook::FrameProcedure)) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record.previous));
        }
        if (IsWindow(window)) RemovePropW(window, kOldProcProperty);
    }
    menus_.clear();
    hook_.Reset();
    if (threadHook == this) threadHook = nullptr;
}

void MenuFrameHook::TakeOver(HWND window) noexcept {
    if (GetPropW(window, kOldProcProperty) != nullptr || !IsMenuWindow(window)) return;
    const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    try {
        menus_[window] = Record{previous};
    } catch (...) {
        return;
    }
    if (!SetPropW(window, kOldProcProperty, reinterpret_cast<HANDLE>(previous))) {
        TraceFailure(L"SetPropW");
        menus_.erase(window);
        return;
    }
    SetLastError(0);
    if (SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuFrameHook::FrameProcedure)) ==
            0 &&
        GetLastError() != 0) {
        // The window keeps the system's frame; its items are still ours.
        TraceFailure(L"SetWindowLongPtrW");
        RemovePropW(window, kOldProcProperty);
        menus_.erase(window);
    }
}

void MenuFrameHook::GiveBack(HWND window) noexcept {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kOldProcProperty));
    if (previous != nullptr && GetWindowLongPtrW(window, GWLP_WNDPROC) ==
                                   reinterpret_cast<LONG_PTR>(&MenuFrameHook::FrameProcedure)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    RemovePropW(window, kOldProcProperty);
    if (threadHook != nullptr) threadHook->menus_.erase(window);
}

LRESULT CALLBACK MenuFrameHook::HookProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (code == HC_ACTION && threadHook != nullptr) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == WM_CREATE || call->message == kMenuSizeMessage) threadHook->TakeOver(call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MenuFrameHook::PaintFrame(HWND window, HDC dc) noexcept {
    if (dc == nullptr) return;
    RECT frame{};
    GetWindowRect(window, &frame);
    OffsetRect(&frame, -frame.left, -frame.top);
    Brush accent(CreateSolidBrush(RGB(53, 95, 119)));
    Brush dark(CreateSolidBrush(RGB(18, 18, 18)));
    FrameRect(dc, &frame, accent.Get());
    for (int i = 0; i < 2; ++i) {
        InflateRect(&frame, -1, -1);
        FrameRect(dc, &frame, dark.Get());
    }
}

LRESULT CALLBACK MenuFrameHook::FrameProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) noexcept {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kOldProcProperty));
    if (previous == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam == FALSE) GiveBack(window);
        break;
    case WM_NCDESTROY: GiveBack(window); break;
    case WM_NCPAINT: {
        WholeWindowDc dc(window);
        PaintFrame(window, dc.Get());
        return 0;
    }
    case WM_PRINT: {
        const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        PaintFrame(window, reinterpret_cast<HDC>(wParam));
        return result;
    }
    case WM_PAINT: {
        // A menu window without a non-client frame (Wine's) draws its border inside the client
        // area; the skin's frame then goes over it once the window has painted itself.
        const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        RECT outer{}, client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        if (outer.right - outer.left == client.right && outer.bottom - outer.top == client.bottom) {
            WholeWindowDc dc(window);
            PaintFrame(window, dc.Get());
        }
        return result;
    }
    default: break;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

MenuFrameHookPause::MenuFrameHookPause() noexcept {
    if (threadHook == nullptr || activePause != nullptr || threadHook->TakenOver() != 0) return;
    paused_ = threadHook;
    activePause = this;
    paused_->Uninstall();
}

MenuFrameHookPause::~MenuFrameHookPause() {
    if (activePause == this) Resume();
}

bool MenuFrameHookPause::Pausing() const noexcept { return activePause == this && paused_ != nullptr; }

void MenuFrameHookPause::Resume() noexcept {
    if (activePause == nullptr) return;
    MenuFrameHook* owner = activePause->paused_;
    activePause->paused_ = nullptr;
    activePause = nullptr;
    // Someone else may have hooked the thread meanwhile; Install then leaves that hook alone.
    if (owner != nullptr && owner->Install() == nullptr) TraceFailure(L"SetWindowsHookExW(menu frame, after a pause)");
}

}  // namespace tavrin
