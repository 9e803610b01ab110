#pragma once
// The program's one system-wide keyboard hook (WH_KEYBOARD_LL, the program's module, every
// thread of the desktop). The hook procedure does no work of its own: it posts each key to a
// message-only window of this object and swallows it, so no window sees the key and a slow
// target cannot hold up the desktop's input. The window's handler then hands the key to the
// target, on the thread that installed the hook.
#include <windows.h>

#include <memory>

#include "common/win32/user_handles.h"
#include "option/keys/keyboard_hook.h"

namespace tavrin {

// What the hook procedure posts: wParam the virtual key, lParam the flag word masked to
// kHookedKeyFlagMask. The receiver takes the key from the hook's own queue, not from the
// message: any process can post to the receiver.
inline constexpr UINT kMsgHookedKey = WM_USER + 10;

class LowLevelKeyboardHook final : public KeyboardHook {
public:
    LowLevelKeyboardHook() noexcept;
    ~LowLevelKeyboardHook() override;
    LowLevelKeyboardHook(const LowLevelKeyboardHook&) = delete;
    LowLevelKeyboardHook& operator=(const LowLevelKeyboardHook&) = delete;

    // One target at a time: installing while installed keeps the one hook and moves the keys to
    // `target`. Keys already posted but not yet handled go to whoever is the target when they are.
    bool InstallKeyHook(KeyHookTarget& target) override;
    void RemoveKeyHook() override;
    bool IsInstalled() const override;

    // The window that receives the posted keys; null before the first install.
    HWND MessageWindow() const noexcept;

private:
    class Receiver;
    static LRESULT CALLBACK HookProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept;

    std::unique_ptr<Receiver> receiver_;
    Hook hook_;
    KeyHookTarget* target_ = nullptr;
};

}  // namespace tavrin
