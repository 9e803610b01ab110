#pragma once
// Owners of Win32 handles: one template, and one traits type per kind of handle and per way of
// releasing it, so that a mapped view can never be handed to CloseHandle, nor a mutex to
// UnmapViewOfFile, nor a window's drawing context to DeleteDC. Each owner releases what it
// holds when it goes out of scope or is reset; a failed release goes to the debug output.
// Move-only; a moved-from or empty owner releases nothing.
//
// This file holds the template and the kernel objects, files, modules and windows;
// user_handles.h the other window-system objects (menus, hooks, icons); gdi_handles.h the GDI
// objects and drawing contexts.
//
// A traits type names the handle type (Type), the value that means "nothing held" (Empty(),
// what the creating function returns on failure) and the release (Close(), which traces its
// own failure).
#include <windows.h>

#include <utility>

#include "common/win32/trace.h"

namespace tavrin {

template <typename Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Type value) noexcept : value_(value) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : value_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Type Get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != Traits::Empty(); }

    void Reset(Type value = Traits::Empty()) noexcept {
        if (value_ != Traits::Empty()) Traits::Close(value_);
        value_ = value;
    }
    // Gives up ownership, for a handle that has a new owner: a region handed to SetWindowRgn, a
    // submenu appended to its parent menu, a file whose close the caller checks itself.
    Type Release() noexcept { return std::exchange(value_, Traits::Empty()); }

private:
    Type value_ = Traits::Empty();
};

namespace handle_traits {

// Kernel objects that CreateX/OpenX return as null on failure; the tag keeps the kinds apart.
template <typename Tag>
struct Kernel {
    using Type = HANDLE;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!CloseHandle(value)) TraceFailure(L"CloseHandle");
    }
};

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not null.
struct File {
    using Type = HANDLE;
    static Type Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type value) noexcept {
        if (!CloseHandle(value)) TraceFailure(L"CloseHandle");
    }
};

// A search from FindFirstFileW (INVALID_HANDLE_VALUE on failure); FindClose ends it.
struct Find {
    using Type = HANDLE;
    static Type Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type value) noexcept {
        if (!FindClose(value)) TraceFailure(L"FindClose");
    }
};

struct MappedView {
    using Type = void*;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!UnmapViewOfFile(value)) TraceFailure(L"UnmapViewOfFile");
    }
};

// A library from LoadLibrary(Ex)W, code or data file alike.
struct Module {
    using Type = HMODULE;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!FreeLibrary(value)) TraceFailure(L"FreeLibrary");
    }
};

// A window that nothing else destroys.
struct Window {
    using Type = HWND;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!DestroyWindow(value)) TraceFailure(L"DestroyWindow");
    }
};

// A window that its parent or owner may destroy first (a child control, a tooltip): destroyed
// only while it still exists.
struct OwnedWindow {
    using Type = HWND;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (IsWindow(value) && !DestroyWindow(value)) TraceFailure(L"DestroyWindow");
    }
};

struct MutexTag;
struct FileMappingTag;
struct ProcessTag;
struct ThreadTag;
struct JobTag;

}  // namespace handle_traits

using MutexHandle = UniqueHandle<handle_traits::Kernel<handle_traits::MutexTag>>;
using FileMappingHandle = UniqueHandle<handle_traits::Kernel<handle_traits::FileMappingTag>>;
using ProcessHandle = UniqueHandle<handle_traits::Kernel<handle_traits::ProcessTag>>;
using ThreadHandle = UniqueHandle<handle_traits::Kernel<handle_traits::ThreadTag>>;
using JobHandle = UniqueHandle<handle_traits::Kernel<handle_traits::JobTag>>;
using FileHandle = UniqueHandle<handle_traits::File>;
using FindHandle = UniqueHandle<handle_traits::Find>;
using MappedView = UniqueHandle<handle_traits::MappedView>;
using ModuleHandle = UniqueHandle<handle_traits::Module>;
using WindowHandle = UniqueHandle<handle_traits::Window>;
using OwnedWindow = UniqueHandle<handle_traits::OwnedWindow>;

}  // namespace tavrin
