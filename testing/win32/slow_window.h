#pragma once
// A window that paints slowly, for the tests of waiting on paints: a top-level window at 40, 40
// of 200 x 120 with a child over its right half, each filling itself with its own colour after
// sleeping `paintMs` inside its paint, as a window with a lot to draw on a loaded machine would.
// Made by the paint wait tests on a thread of their own and by slow_painter.exe in a process of
// its own.
#include <windows.h>

#include <atomic>

namespace tavrin::test {

// Sent to the top-level window: wParam the colour of both windows, which then paint again.
inline constexpr UINT kRecolour = WM_APP + 1;
// Posted to the top-level window: its thread waits for the event in lParam before it goes on.
inline constexpr UINT kBlockOwner = WM_APP + 2;
inline constexpr wchar_t kSlowWindowTitle[] = L"TavrinSlowPainter";
inline constexpr POINT kSlowTopPoint{90, 100};     // a screen point of the window itself
inline constexpr POINT kSlowChildPoint{190, 100};  // one of its child

struct PaintState {
    std::atomic<COLORREF> colour{RGB(0, 0, 0)};
    int paintMs = 0;
};

struct SlowWindows {
    PaintState top, child;
    HWND window = nullptr;
    HWND inner = nullptr;

    SlowWindows() = default;
    SlowWindows(const SlowWindows&) = delete;
    SlowWindows& operator=(const SlowWindows&) = delete;
    ~SlowWindows();
    // False when either window could not be made.
    bool Create(int paintMs);
    // Both windows in new colours, invalidated; they paint when their thread gets to it.
    void Paint(COLORREF topColour, COLORREF childColour);
};

}  // namespace tavrin::test
