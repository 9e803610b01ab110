#pragma once
// The frame of every popup menu window of the thread in the skin's colours. A hook on the
// thread's calls to window procedures sees each menu window ("#32768") being created (or sized)
// and wraps its procedure with one that paints the frame; the window is given back its own
// procedure when it hides or is destroyed. The items themselves are SkinMenu's.
//
// A hook procedure gets no context of its own, so the hook reaches its owner through one
// thread-local pointer: the single piece of state here that is not held by the owner object.
// The wrapped windows find their previous procedure in their "CoolMenu_oldProc" property.
#include <windows.h>

#include <cstddef>
#include <unordered_map>

#include "common/win32/user_handles.h"

namespace tavrin {

class MenuFrameHook {
public:
    static constexpr wchar_t kOldProcProperty[] = L"CoolMenu_oldProc";
    static constexpr wchar_t kMenuClass[] = L"#32768";
    static constexpr UINT kMenuSizeMessage = 0x1E2;

    MenuFrameHook() = default;
    MenuFrameHook(const MenuFrameHook&) = delete;
    MenuFrameHook& operator=(const MenuFrameHook&) = delete;
    ~MenuFrameHook();

    // Hooks the calling thread. Once per thread: while a hook is installed there (by this owner
    // or another) the call returns that hook. Null when the hook could not be installed.
    HHOOK Install() noexcept;
    // Gives every menu window still wrapped its own procedure back, then unhooks.
    void Uninstall() noexcept;

    bool Installed() const noexcept { return static_cast<bool>(hook_); }
    std::size_t TakenOver() const noexcept { return menus_.size(); }
    bool IsTakenOver(HWND window) const noexcept { return menus_.count(window) != 0; }

    // The frame on the window rectangle moved to 0,0: one pixel in 53,95,119, then two in 18,18,18.
    static void PaintFrame(HWND window, HDC dc) noexcept;

private:
    struct Record {
        WNDPROC previous;
    };

    static LRESULT CALLBACK HookProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void TakeOver(HWND window) noexcept;
    static void GiveBack(HWND window) noexcept;

    Hook hook_;
    std::unordered_map<HWND, Record> menus_;
};

// Takes the thread's hook away for the life of the object and puts it back at its end, for a
// window being made and first painted, when no menu opens: the hook is called for every message
// sent in the thread (under Wine three server round trips each), and making and painting a
// window sends dozens. Nothing happens while a menu window is wrapped, when no hook is installed,
// or inside another pause; a menu about to open ends the pause early (Resume).
class MenuFrameHookPause {
public:
    MenuFrameHookPause() noexcept;
    MenuFrameHookPause(const MenuFrameHookPause&) = delete;
    MenuFrameHookPause& operator=(const MenuFrameHookPause&) = delete;
    ~MenuFrameHookPause();

    // The hook was taken away by this pause and is not back yet.
    bool Pausing() const noexcept;
    // Puts back the hook that a pause of the calling thread holds, before a menu opens.
    static void Resume() noexcept;

private:
    friend class MenuFrameHook;
    MenuFrameHook* paused_ = nullptr;
};

}  // namespace tavrin
