#pragma once
// Owners of window-system handles that are not windows: popup menus (DestroyMenu, which also
// frees every submenu appended to them), hooks (UnhookWindowsHookEx) and icons made or loaded
// unshared (DestroyIcon). Move-only; a moved-from or empty owner frees nothing.
#include <windows.h>

#include <utility>

namespace tavrin {

template <class Handle, BOOL(WINAPI* Free)(Handle)>
class UserHandle {
public:
    UserHandle() noexcept = default;
    explicit UserHandle(Handle handle) noexcept : handle_(handle) {}
    UserHandle(UserHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UserHandle& operator=(UserHandle&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    UserHandle(const UserHandle&) = delete;
    UserHandle& operator=(const UserHandle&) = delete;
    ~UserHandle() { Reset(); }

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }
    // Gives up ownership (a submenu handed to its parent menu).
    Handle Release() noexcept { return std::exchange(handle_, nullptr); }
    void Reset(Handle handle = nullptr) noexcept {
        if (handle_ != nullptr) Free(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using PopupMenu = UserHandle<HMENU, &DestroyMenu>;
using Hook = UserHandle<HHOOK, &UnhookWindowsHookEx>;
using Icon = UserHandle<HICON, &DestroyIcon>;

}  // namespace tavrin
