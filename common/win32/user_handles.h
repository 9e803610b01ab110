#pragma once
// Owners of window-system handles that are not windows: popup menus (DestroyMenu, which also
// frees every submenu appended to them), hooks (UnhookWindowsHookEx) and icons made or loaded
// unshared (DestroyIcon; an icon loaded with LR_SHARED belongs to the system and has no owner
// here). The owner itself is handles.h's.
#include <windows.h>

#include "common/win32/handles.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace handle_traits {

struct PopupMenu {
    using Type = HMENU;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!DestroyMenu(value)) TraceFailure(L"DestroyMenu");
    }
};

struct Hook {
    using Type = HHOOK;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!UnhookWindowsHookEx(value)) TraceFailure(L"UnhookWindowsHookEx");
    }
};

struct Icon {
    using Type = HICON;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!DestroyIcon(value)) TraceFailure(L"DestroyIcon");
    }
};

}  // namespace handle_traits

using PopupMenu = UniqueHandle<handle_traits::PopupMenu>;
using Hook = UniqueHandle<handle_traits::Hook>;
using Icon = UniqueHandle<handle_traits::Icon>;

}  // namespace tavrin
