// The window base finds the object of a window for every message: the object of each kind of
// window (own class, subclassed control, dialog) while its window lives, from any thread, and
// nothing for windows of other code or windows that are gone.
#include "common/win32/window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <thread>

namespace tavrin {
namespace {

class CountingWindow : public Window {
public:
    int texts = 0;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETTEXT) ++texts;
        return Default(message, wParam, lParam);
    }
};

bool MakeOwn(CountingWindow& window, HWND parent) {
    WNDCLASSEXW windowClass{};
    windowClass.lpszClassName = L"TavrinWindowTestClass";
    if (!Window::RegisterWindowClass(windowClass)) return false;
    return window.Create(0, L"TavrinWindowTestClass", L"", parent != nullptr ? WS_CHILD : WS_POPUP, RECT{0, 0, 50, 50},
                         parent, 3);
}

TEST(WindowTest, EachKindOfWindowFindsItsObjectUntilItsWindowIsGone) {
    CountingWindow parent;
    ASSERT_TRUE(MakeOwn(parent, nullptr));
    struct Case {
        const char* kind;
        bool (*make)(CountingWindow&, HWND);
    };
    const Case cases[] = {
        {"own class", [](CountingWindow& w, HWND p) { return MakeOwn(w, p); }},
        {"subclassed button",
         [](CountingWindow& w, HWND p) {
             return w.CreateSubclassed(0, L"BUTTON", L"", WS_CHILD, RECT{0, 0, 20, 20}, p, 4);
         }},
        {"dialog", [](CountingWindow& w, HWND p) { return w.CreateModeless(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CountingWindow window;
        ASSERT_TRUE(c.make(window, parent.Handle()));
        const HWND handle = window.Handle();
        EXPECT_EQ(Window::FromHandle(handle), &window);
        SetWindowTextW(handle, L"one");
        EXPECT_EQ(window.texts, 1);  // the procedure found the object
        Window* fromThread = nullptr;
        std::thread([&] { fromThread = Window::FromHandle(handle); }).join();
        EXPECT_EQ(fromThread, &window);
        ASSERT_TRUE(DestroyWindow(handle));
        EXPECT_EQ(window.Handle(), nullptr);
        EXPECT_EQ(Window::FromHandle(handle), nullptr);
    }
    // An object that goes first takes its window with it, and is no longer found.
    auto early = std::make_unique<CountingWindow>();
    ASSERT_TRUE(MakeOwn(*early, parent.Handle()));
    const HWND earlyHandle = early->Handle();
    early.reset();
    EXPECT_FALSE(IsWindow(earlyHandle));
    EXPECT_EQ(Window::FromHandle(earlyHandle), nullptr);
}

TEST(WindowTest, WindowsOfOtherCodeHaveNoObject) {
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Window::FromHandle(plain), nullptr);
    EXPECT_EQ(Window::FromHandle(nullptr), nullptr);
    EXPECT_EQ(Window::FromHandle(GetDesktopWindow()), nullptr);
    DestroyWindow(plain);
}

}  // namespace
}  // namespace tavrin
