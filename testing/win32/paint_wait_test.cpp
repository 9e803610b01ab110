// Screen reads after WaitPainted against windows that paint slowly on a thread of their own:
// the screen must show what the last paint drew, for the window, its children, a window of the
// calling thread, and a window found through the screen area; an owner that answers nothing
// makes the wait fail rather than hang.
#include "testing/win32/paint_wait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tavrin::test {
namespace {

constexpr int kPaintMs = 250;  // long enough that a read racing the paint sees the old colour
constexpr UINT kBlockOwner = WM_APP + 1;

// Paints its client area in `colour`, sleeping `paintMs` between BeginPaint and the fill, as a
// window with a lot to draw on a loaded machine would.
struct PaintState {
    std::atomic<COLORREF> colour{RGB(0, 0, 0)};
    int paintMs = 0;
    HANDLE release = nullptr;  // kBlockOwner waits for it
};

LRESULT CALLBACK SlowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<PaintState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_ERASEBKGND) {
        return 1;
    } else if (message == WM_PAINT && state != nullptr) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        Sleep(static_cast<DWORD>(state->paintMs));
        HBRUSH brush = CreateSolidBrush(state->colour);
        RECT client{};
        GetClientRect(window, &client);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    } else if (message == kBlockOwner && state != nullptr) {
        WaitForSingleObject(state->release, 10000);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* SlowClass() {
    static const ATOM atom = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &SlowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TavrinSlowPainter";
        return RegisterClassW(&windowClass);
    }();
    return atom != 0 ? L"TavrinSlowPainter" : nullptr;
}

// A top-level window at 40, 40 of 200 x 120 with a child over its right half, each painting in
// its own colour.
struct SlowWindows {
    PaintState top, child;
    HWND window = nullptr;
    HWND inner = nullptr;

    void Create(int paintMs) {
        top.paintMs = child.paintMs = paintMs;
        window = CreateWindowExW(WS_EX_TOPMOST, SlowClass(), L"slow", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                 40, 40, 200, 120, nullptr, nullptr, GetModuleHandleW(nullptr), &top);
        inner = CreateWindowExW(0, SlowClass(), L"", WS_CHILD | WS_VISIBLE, 100, 0, 100, 120, window, nullptr,
                                GetModuleHandleW(nullptr), &child);
    }
    void Paint(COLORREF topColour, COLORREF childColour) {
        top.colour = topColour;
        child.colour = childColour;
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    ~SlowWindows() {
        if (window != nullptr) DestroyWindow(window);
    }
};

// The windows on a thread of their own that runs a message loop until the fixture goes.
class OtherThreadWindows {
public:
    explicit OtherThreadWindows(int paintMs) {
        HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, paintMs, created] {
            windows.Create(paintMs);
            threadId_ = GetCurrentThreadId();
            SetEvent(created);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            DestroyWindow(windows.window);
            windows.window = nullptr;
        });
        WaitForSingleObject(created, 10000);
        CloseHandle(created);
    }
    ~OtherThreadWindows() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    SlowWindows windows;

private:
    std::thread thread_;
    DWORD threadId_ = 0;
};

COLORREF ScreenAt(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

constexpr POINT kTopPoint{90, 100};    // left half: the top-level window itself
constexpr POINT kChildPoint{190, 100};  // right half: its child

TEST(WaitPainted, TheScreenShowsTheLastPaintOfAnotherThreadsWindowAndItsChild) {
    OtherThreadWindows other(kPaintMs);
    ASSERT_NE(other.windows.inner, nullptr);
    RECT area{};
    GetWindowRect(other.windows.window, &area);
    struct Case {
        const char* name;
        bool byArea;
        COLORREF top, child;
    };
    for (const Case c : {Case{"window", false, RGB(200, 30, 30), RGB(30, 200, 30)},
                         Case{"window again", false, RGB(30, 30, 200), RGB(200, 200, 30)},
                         Case{"area", true, RGB(30, 200, 200), RGB(200, 30, 200)}}) {
        other.windows.Paint(c.top, c.child);
        ASSERT_TRUE(c.byArea ? WaitAreaPainted(area) : WaitPainted(other.windows.window)) << c.name;
        EXPECT_EQ(ScreenAt(kTopPoint.x, kTopPoint.y), c.top) << c.name;
        EXPECT_EQ(ScreenAt(kChildPoint.x, kChildPoint.y), c.child) << c.name;
    }
}

TEST(WaitPainted, PaintsAWindowOfTheCallingThreadWithoutItsMessageLoop) {
    SlowWindows own;
    own.Create(0);
    ASSERT_NE(own.inner, nullptr);
    own.Paint(RGB(120, 10, 60), RGB(10, 120, 60));
    ASSERT_TRUE(WaitPainted(own.window));
    EXPECT_EQ(ScreenAt(kTopPoint.x, kTopPoint.y), RGB(120, 10, 60));
    EXPECT_EQ(ScreenAt(kChildPoint.x, kChildPoint.y), RGB(10, 120, 60));
}

TEST(WaitPainted, FailsWhileTheOwnerAnswersNothingAndSucceedsOnceItDoes) {
    OtherThreadWindows other(0);
    ASSERT_NE(other.windows.window, nullptr);
    ASSERT_TRUE(WaitPainted(other.windows.window));
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    other.windows.top.release = release;
    PostMessageW(other.windows.window, kBlockOwner, 0, 0);
    other.windows.Paint(RGB(90, 90, 10), RGB(10, 90, 90));
    EXPECT_FALSE(WaitPainted(other.windows.window, 300));
    SetEvent(release);
    ASSERT_TRUE(WaitPainted(other.windows.window));
    EXPECT_EQ(ScreenAt(kTopPoint.x, kTopPoint.y), RGB(90, 90, 10));
    EXPECT_EQ(ScreenAt(kChildPoint.x, kChildPoint.y), RGB(10, 90, 90));
    CloseHandle(release);
}

}  // namespace
}  // namespace tavrin::test
