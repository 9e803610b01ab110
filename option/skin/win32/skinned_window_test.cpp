#include "option/skin/win32/skinned_window.h"

#include <gtest/gtest.h>

#include <windowsx.h>

#include <fstream>
#include <vector>

#include "common/wide_text.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "option/skin/win32/skinned_button.h"
#include "testing/fake_language.h"
#include "testing/scratch_folder.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/skin_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// A skin folder with one window of 60 x 40: a 2-pixel white border in the mask, a dark
// background, and state pictures whose colour tells the state apart.
struct SkinFolder {
    testing::ScratchFolder scratch;
    std::wstring folder = scratch.Prefix();
    SkinFolder() {
        test::WriteBmp(folder + L"mask.bmp", 60, 40,
                       [](int x, int y) { return x < 2 || y < 2 || x >= 58 || y >= 38 ? kWhite : 0u; });
        test::WriteBmp(folder + L"normal.bmp", 60, 40, [](int, int) { return 0x202020u; });
        test::WriteBmp(folder + L"over.bmp", 60, 40, [](int, int) { return 0x00FF00u; });
        test::WriteBmp(folder + L"down.bmp", 60, 40, [](int, int) { return 0x0000FFu; });
        test::WriteBmp(folder + L"disable.bmp", 60, 40, [](int, int) { return 0x808080u; });
        std::ofstream ini((folder + L"skin_test.ini").c_str());
        ini << "[SCREEN]\r\nMask=mask.bmp\r\nNormal=normal.bmp\r\nOver=over.bmp\r\nDown=down.bmp\r\n"
               "Disable=disable.bmp\r\n[BUTTONPOS]\r\n1=B1,10,10,20,12,First\r\n2=B2,32,10,20,12,Second\r\n";
    }
    std::u16string Folder16() const { return FromWide(folder); }
};

class TestWindow final : public SkinnedWindow {
public:
    using SkinnedWindow::SkinnedWindow;
    BitmapButton button{Context()};
    bool scriptKeys = false;
    int createdWidth = 0;
    int commands = 0;
    RECT shownAt{};

protected:
    std::u16string SkinFileName() const override { return u"skin_test.ini"; }
    bool CreateControls(const SkinSource& skin) override {
        RECT window{};
        GetWindowRect(Handle(), &window);
        createdWidth = window.right - window.left;
        const PositionEntry entry = skin.ButtonPosition(1);
        if (!button.Create(Handle(),
                           RECT{entry.rect.left, entry.rect.top, entry.rect.right, entry.rect.bottom}, 1))
            return false;
        button.SetPicturesFromStates(skin, entry.rect);
        if (scriptKeys) SetTimer(Handle(), 99, 30, nullptr);
        return true;
    }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == 99) {
            KillTimer(Handle(), 99);
            // Enter and Escape to the dialog and to its button, then the real end.
            for (HWND target : {Handle(), button.Handle()}) {
                PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0);
                PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0);
            }
            PostMessageW(Handle(), WM_APP, 0, 0);
            return 0;
        }
        if (message == WM_COMMAND) ++commands;
        if (message == WM_APP) {
            GetWindowRect(Handle(), &shownAt);
            EndModal(IsWindowVisible(Handle()) && commands == 0 ? 42 : 41);
            return 0;
        }
        return SkinnedWindow::OnMessage(message, wParam, lParam);
    }
};

// Two buttons whose looks come from the skin's state pictures.
class TwoButtonWindow final : public SkinnedWindow {
public:
    using SkinnedWindow::SkinnedWindow;
    BitmapButton first{Context()};
    BitmapButton second{Context()};

protected:
    std::u16string SkinFileName() const override { return u"skin_test.ini"; }
    bool CreateControls(const SkinSource& skin) override {
        PictureCutter cutter(nullptr);
        return PlaceSkinnedButton(first, Handle(), skin, 1, 1, &cutter) &&
               PlaceSkinnedButton(second, Handle(), skin, 2, 2, &cutter);
    }
};

// Notes whether the thread's menu frame hook is in place while its controls are made, at its
// first paint and when its first timer (which comes after every posted message) fires.
class HookWatchWindow final : public SkinnedWindow {
public:
    HookWatchWindow(SkinContext& context, const MenuFrameHook& hook) : SkinnedWindow(context), hook_(hook) {}
    BitmapButton button{Context()};
    std::vector<bool> hooked;  // creation, first paint, first timer

protected:
    std::u16string SkinFileName() const override { return u"skin_test.ini"; }
    bool CreateControls(const SkinSource& skin) override {
        hooked.push_back(hook_.Installed());
        SetTimer(Handle(), 1, 0, nullptr);
        return PlaceSkinnedButton(button, Handle(), skin, 1, 1).has_value();
    }
    void PaintExtra(HDC) override {
        if (hooked.size() == 1) hooked.push_back(hook_.Installed());
    }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == 1) {
            KillTimer(Handle(), 1);
            hooked.push_back(hook_.Installed());
            EndModal(0);
            return 0;
        }
        return SkinnedWindow::OnMessage(message, wParam, lParam);
    }

private:
    const MenuFrameHook& hook_;
};

// A top-level window that notes where each press on its caption began and leaves the press to
// the system's move loop.
class DragHost final : public test::RecordingHost {
public:
    std::vector<POINT> presses;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION)
            presses.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return RecordingHost::OnMessage(message, wParam, lParam);
    }
};

class SkinnedWindowTest : public ::testing::Test {
protected:
    // The class of the child windows made of TestWindow, with `background` as its brush.
    static bool RegisterChildClass(const wchar_t* name, HBRUSH background = nullptr) {
        WNDCLASSEXW windowClass{};
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = name;
        return TestWindow::RegisterWindowClass(windowClass);
    }
    SkinFolder skin;
    ProfileSkinReader reader;
    FakeLanguage language;
    SkinContext context{reader, language, skin.Folder16(), nullptr, u"", {}};
};

TEST_F(SkinnedWindowTest, ChildWindowTakesItsPictureSizeOutlineAndButtons) {
    test::HostWindow host;
    ASSERT_TRUE(host.Open(300, 200));
    TestWindow::RegisterWindowClass(WNDCLASSEXW{sizeof(WNDCLASSEXW), 0, nullptr, 0, 0, nullptr, nullptr,
                                                LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr,
                                                L"TavrinSkinTestPage", nullptr});
    TestWindow page(context);
    ASSERT_TRUE(page.Create(0, L"TavrinSkinTestPage", L"", WS_CHILD | WS_VISIBLE, RECT{50, 50, 250, 150},
                            host.Handle(), 7));
    RECT client{};
    GetClientRect(page.Handle(), &client);
    EXPECT_EQ(client.right, 60);  // the picture's size, whatever the size at creation
    EXPECT_EQ(client.bottom, 40);
    RECT placed{};
    GetWindowRect(page.Handle(), &placed);
    MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_TRUE(page.HasOutline());
    EXPECT_EQ(page.createdWidth, 60);  // sized before the controls were made

    // The white border is not part of the window: a point there belongs to the host below.
    test::Pump();
    POINT border{1, 20};
    ClientToScreen(page.Handle(), &border);
    EXPECT_EQ(WindowFromPoint(border), host.Handle());
    POINT body{40, 30};
    ClientToScreen(page.Handle(), &body);
    EXPECT_EQ(WindowFromPoint(body), page.Handle());

    // Pressing on the picture of a page moves its parent; pressing on a button moves nothing.
    host.records.clear();
    SendMessageW(page.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
    SendMessageW(page.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    test::Pump();
    int moves = 0;
    for (const auto& record : host.records)
        if (record.message == WM_NCLBUTTONDOWN && record.wParam == HTCAPTION) ++moves;
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(page.button.CurrentPicture(), ButtonPicture::Normal);
}

TEST_F(SkinnedWindowTest, ModalDialogLoadsItsSkinBeforeCentringAndIgnoresEnterAndEscape) {
    TestWindow dialog(context);
    dialog.scriptKeys = true;
    const INT_PTR result = dialog.RunModal(nullptr);
    EXPECT_EQ(result, 42);  // still open after the keys, ended by EndModal only
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(dialog.createdWidth, 60);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(dialog.shownAt.left, area.left + (area.right - area.left - 60) / 2);
    EXPECT_EQ(dialog.shownAt.top, area.top + (area.bottom - area.top - 40) / 2);
}

// A press on a page hands its window the point where it began, in screen coordinates as every
// receiver of WM_NCLBUTTONDOWN reads it (the page sits away from its window's corner, so its
// own coordinates would point elsewhere), and the window follows the pointer from there.
TEST_F(SkinnedWindowTest, DraggingAPageMovesItsWindowByExactlyTheDragDistance) {
    DragHost host;
    ASSERT_TRUE(host.Open(300, 200));
    ASSERT_TRUE(RegisterChildClass(L"TavrinSkinTestPage"));
    TestWindow page(context);
    ASSERT_TRUE(page.Create(0, L"TavrinSkinTestPage", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 40},
                            host.Handle(), 7));
    ASSERT_TRUE(SetWindowPos(page.Handle(), nullptr, 120, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    test::Settle();
    RECT before{};
    GetWindowRect(host.Handle(), &before);
    constexpr POINT kDrag{37, 23};

    POINT pressed{40, 30};
    ClientToScreen(page.Handle(), &pressed);
    test::InputScript script([&] {
        test::MoveTo(pressed);
        test::LeftDown();
        for (int step = 1; step <= 4; ++step) {
            test::MoveTo(POINT{pressed.x + kDrag.x * step / 4, pressed.y + kDrag.y * step / 4});
            Sleep(40);
        }
        test::LeftUp();
    });
    ASSERT_TRUE(test::PumpWhileScripting(script));
    script.Join();
    test::Settle();
    RECT after{};
    GetWindowRect(host.Handle(), &after);
    EXPECT_EQ(after.left - before.left, kDrag.x);
    EXPECT_EQ(after.top - before.top, kDrag.y);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    ASSERT_EQ(host.presses.size(), 1u);
    EXPECT_EQ(host.presses[0].x, pressed.x);
    EXPECT_EQ(host.presses[0].y, pressed.y);
}

// What shows between an erase and the paint that follows it: still the picture. An erase with
// the class's brush, or the dialog manager's, would flash before every paint of the window.
// The colour in the middle of `button` on the screen once it is `expected`, or what it shows
// after a while.
std::uint32_t ShownColour(const BitmapButton& button, std::uint32_t expected) {
    const DWORD start = GetTickCount();
    std::uint32_t shown = 0;
    while ((shown = test::WindowPixels(button.Handle()).At(10, 6)) != expected && GetTickCount() - start < 3000)
        test::Settle(20);
    return shown;
}

// The Over, Down and Disable pictures are read when a control first shows them, and then the
// pieces of every control are cut at once; one that cannot be read leaves only its look empty.
TEST_F(SkinnedWindowTest, StatePicturesAreReadAtTheirFirstUseForEveryControl) {
    constexpr std::uint32_t kNormal = 0x202020, kOver = 0x00FF00, kDisabled = 0x808080;
    for (const bool overReadable : {true, false}) {
        SCOPED_TRACE(overReadable ? "every picture" : "no over picture");
        if (!overReadable) DeleteFileW((skin.folder + L"over.bmp").c_str());
        test::HostWindow host;
        ASSERT_TRUE(host.Open(300, 200));
        ASSERT_TRUE(RegisterChildClass(L"TavrinSkinTestStatesPage"));
        TwoButtonWindow page(context);
        ASSERT_TRUE(page.Create(0, L"TavrinSkinTestStatesPage", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 40},
                                host.Handle(), 7));
        SetActiveWindow(host.Handle());
        for (const BitmapButton* button : {&page.first, &page.second})
            for (const ButtonPicture look : {ButtonPicture::Over, ButtonPicture::Down, ButtonPicture::Disabled})
                EXPECT_TRUE(button->PictureWaiting(look)) << static_cast<int>(look);
        EXPECT_EQ(ShownColour(page.first, kNormal), kNormal);

        page.first.SetHovered(true);
        ASSERT_EQ(page.first.CurrentPicture(), ButtonPicture::Over);
        UpdateWindow(page.first.Handle());  // the hovered look drawn now
        // Without its picture the look draws nothing: the normal look stays on the screen.
        EXPECT_EQ(ShownColour(page.first, overReadable ? kOver : kNormal), overReadable ? kOver : kNormal);
        EXPECT_FALSE(page.second.PictureWaiting(ButtonPicture::Over)) << "cut with the first";
        EXPECT_TRUE(page.second.PictureWaiting(ButtonPicture::Down));
        EXPECT_TRUE(page.second.PictureWaiting(ButtonPicture::Disabled));

        EnableWindow(page.second.Handle(), FALSE);
        UpdateWindow(page.second.Handle());
        EXPECT_EQ(ShownColour(page.second, kDisabled), kDisabled);
        EXPECT_FALSE(page.first.PictureWaiting(ButtonPicture::Disabled));
        EXPECT_TRUE(page.first.PictureWaiting(ButtonPicture::Down));
        page.first.SetHovered(false);
        EXPECT_EQ(ShownColour(page.first, kNormal), kNormal);
    }
}

// The hook sees every message sent in the thread; no menu can open before the dialog's first
// input, and the hook is back by then.
TEST_F(SkinnedWindowTest, ADialogIsMadeAndFirstPaintedWithoutTheMenuHookWhichIsBackBeforeItsInput) {
    MenuFrameHook hook;
    ASSERT_NE(hook.Install(), nullptr);
    HookWatchWindow dialog(context, hook);
    dialog.RunModal(nullptr);
    EXPECT_EQ(dialog.hooked, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(hook.Installed());

    // A window made while the hook is away leaves it to the pause that took it.
    {
        const MenuFrameHookPause paused;
        HookWatchWindow inner(context, hook);
        inner.RunModal(nullptr);
        EXPECT_EQ(inner.hooked, (std::vector<bool>{false, false, false}));
    }
    EXPECT_TRUE(hook.Installed());
}

TEST_F(SkinnedWindowTest, AnEraseBeforeThePaintLeavesThePicture) {
    test::HostWindow host;
    ASSERT_TRUE(host.Open(300, 200));
    const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(RegisterChildClass(L"TavrinSkinTestBrushPage", white));
    TestWindow child(context), dialog(context);
    ASSERT_TRUE(child.Create(0, L"TavrinSkinTestBrushPage", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 40},
                             host.Handle(), 7));
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    ShowWindow(dialog.Handle(), SW_SHOWNOACTIVATE);
    constexpr std::uint32_t kPicture = 0x202020;
    constexpr POINT kBody{40, 30};
    for (const TestWindow* window : {&child, &dialog}) {
        SCOPED_TRACE(window == &child ? "child of a class with a brush" : "dialog");
        HWND handle = window->Handle();
        const DWORD start = GetTickCount();
        while (test::WindowPixels(handle).At(kBody.x, kBody.y) != kPicture && GetTickCount() - start < 3000) {
            test::Settle(20);
        }
        ASSERT_EQ(test::WindowPixels(handle).At(kBody.x, kBody.y), kPicture) << "never painted";
        // The erase runs now, the paint only once messages are handled again.
        ASSERT_TRUE(RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW));
        EXPECT_EQ(test::WindowPixels(handle).At(kBody.x, kBody.y), kPicture) << "erased before the paint";
        EXPECT_NE(GetUpdateRect(handle, nullptr, FALSE), FALSE) << "the paint is still to come";
        test::Settle(50);
        EXPECT_EQ(test::WindowPixels(handle).At(kBody.x, kBody.y), kPicture) << "after the paint";
    }
}

}  // namespace
}  // namespace tavrin
