// Screen reads after WaitPainted against windows that paint slowly: the screen must show what
// the last paint drew, for a window of another thread and its child, a window of another
// process, a window of the calling thread, and a window found through the screen area; an
// owner that answers nothing makes the wait fail rather than hang.
#include "testing/win32/paint_wait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "testing/win32/child_process.h"
#include "testing/win32/slow_window.h"

namespace tavrin::test {
namespace {

constexpr int kPaintMs = 250;  // long enough that a read racing the paint sees the old colour

// The slow windows on a thread of their own, which runs a message loop until the fixture goes.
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

COLORREF ScreenAt(POINT point) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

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
        EXPECT_EQ(ScreenAt(kSlowTopPoint), c.top) << c.name;
        EXPECT_EQ(ScreenAt(kSlowChildPoint), c.child) << c.name;
    }
}

// The window's own thread paints, then copies what it painted to the display only when it next
// finds its queue empty; both must be over before the read.
TEST(WaitPainted, TheScreenShowsTheLastPaintOfAnotherProcesssWindow) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    Launch launch;
    launch.program = std::filesystem::path(program).parent_path() / L"slow_painter.exe";
    launch.arguments = {std::to_wstring(kPaintMs)};
    ChildProcess painter;
    ASSERT_TRUE(painter.Start(launch));
    HWND window = nullptr;
    for (const ULONGLONG end = GetTickCount64() + 10000; window == nullptr && GetTickCount64() < end; Sleep(20)) {
        HWND found = FindWindowW(nullptr, kSlowWindowTitle);
        DWORD process = 0;
        if (found != nullptr && GetWindowThreadProcessId(found, &process) && process == painter.Id())
            window = found;
    }
    ASSERT_NE(window, nullptr);
    for (const COLORREF colour : {RGB(220, 120, 20), RGB(20, 120, 220), RGB(120, 220, 20)}) {
        DWORD_PTR ignored = 0;
        ASSERT_TRUE(SendMessageTimeoutW(window, kRecolour, colour, 0, SMTO_NORMAL, 5000, &ignored));
        ASSERT_TRUE(WaitPainted(window));
        EXPECT_EQ(ScreenAt(kSlowTopPoint), colour);
        EXPECT_EQ(ScreenAt(kSlowChildPoint), colour);
    }
}

TEST(WaitPainted, PaintsAWindowOfTheCallingThreadWithoutItsMessageLoop) {
    SlowWindows own;
    ASSERT_TRUE(own.Create(0));
    own.Paint(RGB(120, 10, 60), RGB(10, 120, 60));
    ASSERT_TRUE(WaitPainted(own.window));
    EXPECT_EQ(ScreenAt(kSlowTopPoint), RGB(120, 10, 60));
    EXPECT_EQ(ScreenAt(kSlowChildPoint), RGB(10, 120, 60));
}

TEST(WaitPainted, FailsWhileTheOwnerAnswersNothingAndSucceedsOnceItDoes) {
    OtherThreadWindows other(0);
    ASSERT_NE(other.windows.inner, nullptr);
    ASSERT_TRUE(WaitPainted(other.windows.window));
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    PostMessageW(other.windows.window, kBlockOwner, 0, reinterpret_cast<LPARAM>(release));
    other.windows.Paint(RGB(90, 90, 10), RGB(10, 90, 90));
    EXPECT_FALSE(WaitPainted(other.windows.window, 300));
    SetEvent(release);
    ASSERT_TRUE(WaitPainted(other.windows.window));
    EXPECT_EQ(ScreenAt(kSlowTopPoint), RGB(90, 90, 10));
    EXPECT_EQ(ScreenAt(kSlowChildPoint), RGB(10, 90, 90));
    CloseHandle(release);
}

}  // namespace
}  // namespace tavrin::test
