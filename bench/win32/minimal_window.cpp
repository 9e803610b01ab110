// The baselines of the start-up benchmark: the smallest Win32 program that shows and paints a
// top-level window of the main window's size; with --children N, the same window with N bare
// child windows that paint themselves, made before the window is shown as the main window makes
// its controls: what that many windows cost to make, show and paint, and nothing else.
#include <windows.h>

#include <cwchar>

namespace {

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
    case WM_PAINT: Fill(window, RGB(200, 100, 50)); return 0;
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

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    int children = 0;
    if (const wchar_t* option = std::wcsstr(commandLine, L"--children ")) children = _wtoi(option + 11);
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
    // Caps of a keyboard's size, in rows across the window.
    constexpr int kCell = 36, kSize = 32;
    for (int i = 0; i < children; ++i) {
        const int perRow = width / kCell;
        CreateWindowExW(0, L"TavrinMinimalChild", L"", WS_CHILD | WS_VISIBLE, (i % perRow) * kCell + 2,
                        (i / perRow) * kCell + 2, kSize, kSize, window, nullptr, instance, nullptr);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
