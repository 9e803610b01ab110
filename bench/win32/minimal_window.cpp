// The baselines of the start-up benchmark: the smallest Win32 program that shows and paints a
// top-level window of the main window's size; with --children N, the same window with N bare
// child windows that paint themselves, made before the window is shown as the main window makes
// its controls; with --page M besides, one more child of a page's size holding M bare children,
// as the keyboard page holds its caps: what that many windows cost to make, show and paint, and
// nothing else. It marks the same phases in the start-up trace as Option does (wWinMain, main
// window controls, key caps, ShowWindow, first paint), so that each of Option's phases has the
// cost of its windows beside it.
#include <windows.h>

#include <cwchar>

#include "common/win32/start_up_trace.h"

namespace {

// Posted before the window is shown: it comes once the window and its children have painted.
constexpr UINT kMsgFirstPainted = WM_APP + 2;

bool painted = false;

void Fill(HWND window, COLORREF colour) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        if (!painted) {
            painted = true;
            tavrin::MarkStartUp(L"ShowWindow");
        }
        Fill(window, RGB(200, 100, 50));
        return 0;
    case kMsgFirstPainted: tavrin::MarkStartUp(L"first paint"); return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ChildProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        Fill(window, RGB(50, 100, 200));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int Count(const wchar_t* commandLine, const wchar_t* option) {
    const wchar_t* found = std::wcsstr(commandLine, option);
    return found != nullptr ? _wtoi(found + std::wcslen(option)) : 0;
}

// Caps of a keyboard's size, in rows across `parent`.
void MakeChildren(HWND parent, int count, int width, HINSTANCE instance) {
    constexpr int kCell = 36, kSize = 32;
    const int perRow = width / kCell;
    for (int i = 0; i < count; ++i) {
        CreateWindowExW(0, L"TavrinMinimalChild", L"", WS_CHILD | WS_VISIBLE, (i % perRow) * kCell + 2,
                        (i / perRow) * kCell + 2, kSize, kSize, parent, nullptr, instance, nullptr);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    tavrin::MarkStartUp(L"wWinMain");
    const int children = Count(commandLine, L"--children ");
    const int pageChildren = Count(commandLine, L"--page ");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TavrinMinimalWindow";
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&windowClass);
    windowClass.lpfnWndProc = ChildProcedure;
    windowClass.lpszClassName = L"TavrinMinimalChild";
    RegisterClassW(&windowClass);
    const int width = 1064, height = 664;
    HWND window = CreateWindowExW(0, L"TavrinMinimalWindow", L"Minimal window", WS_POPUP | WS_CLIPCHILDREN,
                                  (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                  (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                                  instance, nullptr);
    MakeChildren(window, children, width, instance);
    if (children > 0) tavrin::MarkStartUp(L"main window controls");
    if (pageChildren > 0) {
        // Where the main window holds its page, below the rows of the children above.
        constexpr int kPageWidth = 820, kPageHeight = 380;
        HWND page = CreateWindowExW(0, L"TavrinMinimalChild", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 230,
                                    height - kPageHeight - 40, kPageWidth, kPageHeight, window, nullptr, instance,
                                    nullptr);
        MakeChildren(page, pageChildren, kPageWidth, instance);
        tavrin::MarkStartUp(L"key caps");
    }
    PostMessageW(window, kMsgFirstPainted, 0, 0);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
