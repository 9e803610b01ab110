#pragma once
// Owners of GDI handles, one type per kind of handle and per way of obtaining it: a drawing
// context from CreateCompatibleDC is deleted, one from GetDC is released to its window, one from
// BeginPaint ends the paint; objects from Create* are deleted once nothing selects them.
// The plain handles are handles.h's owner with GDI traits; the drawing contexts borrowed from a
// window and the selection are scope owners of their own, since giving them back takes more
// than the handle. All are move-only or fixed to their scope; an empty owner frees nothing.
#include <windows.h>

#include "common/win32/handles.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace handle_traits {

// A GDI object (bitmap, font, region, brush, pen) that DeleteObject frees; the handle type
// keeps the kinds apart.
template <typename Handle>
struct GdiObject {
    using Type = Handle;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!DeleteObject(value)) TraceFailure(L"DeleteObject");
    }
};

// A memory drawing context from CreateCompatibleDC, which DeleteDC frees.
struct MemoryDc {
    using Type = HDC;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type value) noexcept {
        if (!DeleteDC(value)) TraceFailure(L"DeleteDC");
    }
};

}  // namespace handle_traits

using Bitmap = UniqueHandle<handle_traits::GdiObject<HBITMAP>>;
using Font = UniqueHandle<handle_traits::GdiObject<HFONT>>;
using Region = UniqueHandle<handle_traits::GdiObject<HRGN>>;
using Brush = UniqueHandle<handle_traits::GdiObject<HBRUSH>>;
using Pen = UniqueHandle<handle_traits::GdiObject<HPEN>>;

// A memory drawing context made here, compatible with another one; DeleteDC frees it.
class MemoryDc {
public:
    MemoryDc() noexcept = default;
    // A context compatible with `reference` (nullptr: with the screen).
    explicit MemoryDc(HDC reference) noexcept;

    HDC Get() const noexcept { return dc_.Get(); }
    explicit operator bool() const noexcept { return static_cast<bool>(dc_); }

private:
    UniqueHandle<handle_traits::MemoryDc> dc_;
};

// A window's drawing context from GetDC (the screen's for no window); ReleaseDC gives it back
// to that window.
class WindowDc {
public:
    explicit WindowDc(HWND window) noexcept;
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc();

    HDC Get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// A window's whole-window context (frame included) from GetWindowDC; ReleaseDC gives it back.
class WholeWindowDc {
public:
    explicit WholeWindowDc(HWND window) noexcept;
    WholeWindowDc(const WholeWindowDc&) = delete;
    WholeWindowDc& operator=(const WholeWindowDc&) = delete;
    ~WholeWindowDc();

    HDC Get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// The drawing context of one WM_PAINT, from BeginPaint; EndPaint closes it.
class PaintDc {
public:
    explicit PaintDc(HWND window) noexcept;
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc();

    HDC Get() const noexcept { return dc_; }
    const PAINTSTRUCT& Paint() const noexcept { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// An object selected into a context for one scope; the previous object goes back at the end, so
// the owner of the selected object can free it afterwards.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) noexcept
        : dc_(dc), previous_(dc != nullptr && object != nullptr ? SelectObject(dc, object) : nullptr) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace tavrin
