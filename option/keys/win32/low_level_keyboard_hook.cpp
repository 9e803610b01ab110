#include "option/keys/win32/low_level_keyboard_hook.h"

#include <cwchar>
#include <optional>

#include "common/win32/trace.h"
#include "common/win32/window.h"
#include "option/keys/hooked_key_queue.h"

namespace tavrin {
namespace {

constexpr wchar_t kReceiverClass[] = L"TavrinKeyHookReceiver";

// A low-level hook procedure gets no context, and it runs on the thread that installed it; the
// window it posts to is the one piece of state kept outside the owner.
thread_local HWND hookReceiver = nullptr;
// The keys the procedure saw, for the receiver to take: the one place a key can come from.
thread_local HookedKeyQueue hookedKeys;

void TraceHookHandle(HHOOK hook) noexcept {
    wchar_t line[40];
    std::swprintf(line, sizeof line / sizeof line[0], L"Hhook: %x\r\n",
                  static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hook)));
    OutputDebugStringW(line);
}

}  // namespace

class LowLevelKeyboardHook::Receiver final : public Window {
public:
    explicit Receiver(LowLevelKeyboardHook& owner) noexcept : owner_(owner) {}

    bool Open() noexcept {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kReceiverClass;
        if (!RegisterWindowClass(windowClass)) return false;
        return Create(0, kReceiverClass, L"", 0, RECT{}, HWND_MESSAGE, 0);
    }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kMsgHookedKey) return Default(message, wParam, lParam);
        // One key per message, in the order the hook saw them; a message another process
        // posted takes a key that was waiting anyway, and the key's own message then finds
        // none. A key seen before the hook was removed finds no target and is dropped.
        const std::optional<HookedKey> key = hookedKeys.Pop();
        if (!key || owner_.target_ == nullptr) return 0;
        return owner_.target_->OnHookedKey(*key) ? 1 : 0;
    }

private:
    LowLevelKeyboardHook& owner_;
};

LowLevelKeyboardHook::LowLevelKeyboardHook() noexcept = default;

LowLevelKeyboardHook::~LowLevelKeyboardHook() { RemoveKeyHook(); }

HWND LowLevelKeyboardHook::MessageWindow() const noexcept { return receiver_ ? receiver_->Handle() : nullptr; }

bool LowLevelKeyboardHook::IsInstalled() const { return static_cast<bool>(hook_); }

bool LowLevelKeyboardHook::InstallKeyHook(KeyHookTarget& target) {
    if (!receiver_) {
        auto receiver = std::make_unique<Receiver>(*this);
        if (!receiver->Open()) return false;
        receiver_ = std::move(receiver);
    }
    if (!hook_) {
        hook_.Reset(
            SetWindowsHookExW(WH_KEYBOARD_LL, &LowLevelKeyboardHook::HookProcedure, GetModuleHandleW(nullptr), 0));
        TraceHookHandle(hook_.Get());
        if (!hook_) {
            TraceFailure(L"SetWindowsHookExW(WH_KEYBOARD_LL)");
            target_ = nullptr;
            return false;
        }
    }
    hookReceiver = receiver_->Handle();
    target_ = &target;
    return true;
}

void LowLevelKeyboardHook::RemoveKeyHook() {
    target_ = nullptr;
    if (!hook_) return;
    TraceHookHandle(hook_.Get());
    // The result is traced here rather than by the owner's release; a handle the system refused
    // to remove is let go all the same, since trying it again could only fail again.
    const bool removed = UnhookWindowsHookEx(hook_.Release()) != FALSE;
    TraceLine(removed ? L"UnHhook: Success \r\n" : L"UnHhook: Fail \r\n");
    if (receiver_ && hookReceiver == receiver_->Handle()) hookReceiver = nullptr;
    hookedKeys.Clear();
}

LRESULT CALLBACK LowLevelKeyboardHook::HookProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (code < 0) return CallNextHookEx(nullptr, code, wParam, lParam);
    const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    wchar_t line[48];
    std::swprintf(line, sizeof line / sizeof line[0], L"vkcode=%x,scancode=%x\n",
                  static_cast<unsigned>(event->vkCode), static_cast<unsigned>(event->scanCode));
    OutputDebugStringW(line);
    if (hookReceiver != nullptr && hookedKeys.Push({event->vkCode, event->flags & kHookedKeyFlagMask}) &&
        !PostMessageW(hookReceiver, kMsgHookedKey, event->vkCode, event->flags & kHookedKeyFlagMask)) {
        TraceFailure(L"PostMessageW(hooked key)");
    }
    return 1;
}

}  // namespace tavrin
