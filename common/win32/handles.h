#pragma once
// Owners of Win32 handles: one type per kind of handle and per way of releasing it, so that a
// mapped view can never be handed to CloseHandle, nor a mutex to UnmapViewOfFile. Each closes
// what it holds when it goes out of scope or is reset; a failed close goes to the debug output.
#include <windows.h>

#include <utility>

#include "common/win32/trace.h"

namespace tavrin {

template <typename Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type value) : value_(value) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : value_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Type Get() const { return value_; }
    explicit operator bool() const { return value_ != Traits::Empty(); }

    void Reset(Type value = Traits::Empty()) {
        if (value_ != Traits::Empty()) Traits::Close(value_);
        value_ = value;
    }
    [[nodiscard]] Type Release() { return std::exchange(value_, Traits::Empty()); }

private:
    Type value_ = Traits::Empty();
};

namespace handle_traits {

// Kernel objects that CreateX/OpenX return as null on failure.
template <typename Tag>
struct Kernel {
    using Type = HANDLE;
    static Type Empty() { return nullptr; }
    static void Close(Type value) {
        if (!CloseHandle(value)) TraceFailure(L"CloseHandle");
    }
};

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not null.
struct File {
    using Type = HANDLE;
    static Type Empty() { return INVALID_HANDLE_VALUE; }
    static void Close(Type value) {
        if (!CloseHandle(value)) TraceFailure(L"CloseHandle");
    }
};

struct MappedView {
    using Type = void*;
    static Type Empty() { return nullptr; }
    static void Close(Type value) {
        if (!UnmapViewOfFile(value)) TraceFailure(L"UnmapViewOfFile");
    }
};

struct Window {
    using Type = HWND;
    static Type Empty() { return nullptr; }
    static void Close(Type value) {
        if (!DestroyWindow(value)) TraceFailure(L"DestroyWindow");
    }
};

struct MutexTag;
struct FileMappingTag;
struct ProcessTag;
struct ThreadTag;
struct EventTag;
struct JobTag;

}  // namespace handle_traits

using MutexHandle = UniqueHandle<handle_traits::Kernel<handle_traits::MutexTag>>;
using FileMappingHandle = UniqueHandle<handle_traits::Kernel<handle_traits::FileMappingTag>>;
using ProcessHandle = UniqueHandle<handle_traits::Kernel<handle_traits::ProcessTag>>;
using ThreadHandle = UniqueHandle<handle_traits::Kernel<handle_traits::ThreadTag>>;
using EventHandle = UniqueHandle<handle_traits::Kernel<handle_traits::EventTag>>;
using JobHandle = UniqueHandle<handle_traits::Kernel<handle_traits::JobTag>>;
using FileHandle = UniqueHandle<handle_traits::File>;
using MappedView = UniqueHandle<handle_traits::MappedView>;
using WindowHandle = UniqueHandle<handle_traits::Window>;

}  // namespace tavrin
