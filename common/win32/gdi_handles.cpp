#include "common/win32/gdi_handles.h"

#include "common/win32/trace.h"

namespace tavrin {

MemoryDc::MemoryDc(HDC reference) noexcept : dc_(CreateCompatibleDC(reference)) {
    if (dc_ == nullptr) TraceFailure(L"CreateCompatibleDC");
}

MemoryDc& MemoryDc::operator=(MemoryDc&& other) noexcept {
    if (this != &other) {
        if (dc_ != nullptr) DeleteDC(dc_);
        dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
}

MemoryDc::~MemoryDc() {
    if (dc_ != nullptr) DeleteDC(dc_);
}

WindowDc::WindowDc(HWND window) noexcept : window_(window), dc_(GetDC(window)) {
    if (dc_ == nullptr) TraceFailure(L"GetDC");
}

WindowDc::~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
}

WholeWindowDc::WholeWindowDc(HWND window) noexcept : window_(window), dc_(GetWindowDC(window)) {
    if (dc_ == nullptr) TraceFailure(L"GetWindowDC");
}

WholeWindowDc::~WholeWindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
}

PaintDc::PaintDc(HWND window) noexcept : window_(window), dc_(BeginPaint(window, &paint_)) {
    if (dc_ == nullptr) TraceFailure(L"BeginPaint");
}

PaintDc::~PaintDc() {
    if (dc_ != nullptr) EndPaint(window_, &paint_);
}

}  // namespace tavrin
