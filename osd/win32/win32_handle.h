#pragma once
// Owners of the Win32 handles that the on-screen display and its tests hold, and the trace of
// failures that nobody is told about otherwise.
#include <windows.h>

#include <utility>

namespace tavrin::osd {

// Writes "<function> failed, error <GetLastError()>" to the debug output.
void TraceFailure(const wchar_t* function);

template <typename Handle, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, Handle{}));
    return *this;
  }
  ~UniqueHandle() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return Traits::Valid(handle_); }
  Handle Release() { return std::exchange(handle_, Handle{}); }
  void Reset(Handle handle = Handle{}) {
    if (Traits::Valid(handle_)) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_{};
};

struct KernelHandleTraits {
  static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) {
    if (!CloseHandle(h)) TraceFailure(L"CloseHandle");
  }
};
using KernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;

struct WindowTraits {
  static bool Valid(HWND h) { return h != nullptr; }
  static void Close(HWND h) {
    if (!DestroyWindow(h)) TraceFailure(L"DestroyWindow");
  }
};
using WindowHandle = UniqueHandle<HWND, WindowTraits>;

struct GdiObjectTraits {
  static bool Valid(HGDIOBJ h) { return h != nullptr; }
  static void Close(HGDIOBJ h) {
    if (!DeleteObject(h)) TraceFailure(L"DeleteObject");
  }
};
using GdiObject = UniqueHandle<HGDIOBJ, GdiObjectTraits>;

struct FindTraits {
  static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { FindClose(h); }
};
using FindHandle = UniqueHandle<HANDLE, FindTraits>;

struct ModuleTraits {
  static bool Valid(HMODULE h) { return h != nullptr; }
  static void Close(HMODULE h) {
    if (!FreeLibrary(h)) TraceFailure(L"FreeLibrary");
  }
};
using ModuleHandle = UniqueHandle<HMODULE, ModuleTraits>;

struct IconTraits {
  static bool Valid(HICON h) { return h != nullptr; }
  static void Close(HICON h) {
    if (!DestroyIcon(h)) TraceFailure(L"DestroyIcon");
  }
};
using IconHandle = UniqueHandle<HICON, IconTraits>;

struct MemoryDcTraits {
  static bool Valid(HDC h) { return h != nullptr; }
  static void Close(HDC h) {
    if (!DeleteDC(h)) TraceFailure(L"DeleteDC");
  }
};
using MemoryDc = UniqueHandle<HDC, MemoryDcTraits>;

// A window's drawing context from GetDC (the screen's for no window), released on destruction.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {
    if (dc_ == nullptr) TraceFailure(L"GetDC");
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a context for the life of this value.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace tavrin::osd
