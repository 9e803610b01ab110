#include "common/win32/gdi_handles.h"

namespace tavrin {

MemoryDc::MemoryDc(HDC reference) noexcept : dc_(CreateCompatibleDC(reference)) {
    if (!dc_) TraceFailure(L"CreateCompatibleDC");
}

WindowDc::WindowDc(HWND window) noexcept : window_(window), dc_(GetDC(window)) {
    if (dc_ == nullptr) TraceFailure(L"GetDC");
}

WindowDc::~WindowDc() {
    if (dc_ != nullptr && ReleaseDC(window_, dc_) == 0) TraceFailure(L"ReleaseDC");
}

WholeWindowDc::WholeWindowDc(HWND window) noexcept : window_(window), dc_(GetWindowDC(window)) {
    if (dc_ == nullptr) TraceFailure(L"GetWindowDC");
}

WholeWindowDc::~WholeWindowDc() {
    if (dc_ != nullptr && ReleaseDC(window_, dc_) == 0) TraceFailure(L"ReleaseDC");
}

PaintDc::PaintDc(HWND window) noexcept : window_(window), dc_(BeginPaint(window, &paint_)) {
    if (dc_ == nullptr) TraceFailure(L"BeginPaint");
}

PaintDc::~PaintDc() {
    if (dc_ != nullptr) EndPaint(window_, &paint_);
}

}  // namespace tavrin
