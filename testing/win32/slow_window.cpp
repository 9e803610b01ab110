#include "testing/win32/slow_window.h"

namespace tavrin::test {
namespace {

constexpr wchar_t kClass[] = L"TavrinSlowPainter";

LRESULT CALLBACK SlowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* windows = reinterpret_cast<SlowWindows*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_ERASEBKGND) {
        return 1;  // the paint fills everything; an erase would show a colour of its own
    } else if (message == WM_PAINT && windows != nullptr) {
        const PaintState& state = window == windows->window ? windows->top : windows->child;
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        Sleep(static_cast<DWORD>(state.paintMs));
        HBRUSH brush = CreateSolidBrush(state.colour);
        RECT client{};
        GetClientRect(window, &client);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    } else if (message == kRecolour && windows != nullptr) {
        const auto colour = static_cast<COLORREF>(wParam);
        windows->Paint(colour, colour);
        return 0;
    } else if (message == kBlockOwner) {
        WaitForSingleObject(reinterpret_cast<HANDLE>(lParam), 10000);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Registered() {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &SlowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

SlowWindows::~SlowWindows() {
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
}

bool SlowWindows::Create(int paintMs) {
    if (!Registered()) return false;
    top.paintMs = child.paintMs = paintMs;
    // Topmost: other tests' windows on the display must not cover what is read.
    window = CreateWindowExW(WS_EX_TOPMOST, kClass, kSlowWindowTitle, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                             40, 40, 200, 120, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) return false;
    inner = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, 100, 0, 100, 120, window, nullptr,
                            GetModuleHandleW(nullptr), this);
    return inner != nullptr;
}

void SlowWindows::Paint(COLORREF topColour, COLORREF childColour) {
    top.colour = topColour;
    child.colour = childColour;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace tavrin::test
