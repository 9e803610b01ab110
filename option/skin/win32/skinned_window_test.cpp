#include "option/skin/win32/skinned_window.h"

#include <gtest/gtest.h>

#include <fstream>

#include "option/skin/win32/bitmap_button.h"
#include "common/wide_text.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/fake_language.h"
#include "testing/scratch_folder.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// A skin folder with one window of 60 x 40: a 2-pixel white border in the mask, a dark
// background, and state pictures whose colour tells the state apart.
struct SkinFolder {
    testing::ScratchFolder scratch;
    std::wstring folder = scratch.Prefix();
    SkinFolder() {
        test::WriteBmp(folder + L"mask.bmp", 60, 40, [](int x, int y) {
            return x < 2 || y < 2 || x >= 58 || y >= 38 ? kWhite : 0u;
        });
        test::WriteBmp(folder + L"normal.bmp", 60, 40, [](int, int) { return 0x202020u; });
        test::WriteBmp(folder + L"over.bmp", 60, 40, [](int, int) { return 0x00FF00u; });
        test::WriteBmp(folder + L"down.bmp", 60, 40, [](int, int) { return 0x0000FFu; });
        test::WriteBmp(folder + L"disable.bmp", 60, 40, [](int, int) { return 0x808080u; });
        std::ofstream ini((folder + L"skin_test.ini").c_str());
        ini << "[SCREEN]\r\nMask=mask.bmp\r\nNormal=normal.bmp\r\nOver=over.bmp\r\nDown=down.bmp\r\n"
               "Disable=disable.bmp\r\n[BUTTONPOS]\r\n1=B1,10,10,20,12,First\r\n";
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
        if (!button.Create(Handle(), RECT{entry.rect.left, entry.rect.top, entry.rect.right, entry.rect.bottom}, 1))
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

class SkinnedWindowTest : public ::testing::Test {
protected:
    SkinFolder skin;
    ProfileSkinReader reader;
    FakeLanguage language;
    SkinContext context{reader, language, skin.Folder16(), nullptr, u""};
};

TEST_F(SkinnedWindowTest, ChildWindowTakesItsPictureSizeOutlineAndButtons) {
    test::HostWindow host;
    ASSERT_TRUE(host.Open(300, 200));
    TestWindow::RegisterWindowClass(WNDCLASSEXW{sizeof(WNDCLASSEXW), 0, nullptr, 0, 0, nullptr, nullptr,
                                                LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr,
                                                L"TavrinSkinTestPage", nullptr});
    TestWindow page(context);
    ASSERT_TRUE(page.Create(0, L"TavrinSkinTestPage", L"", WS_CHILD | WS_VISIBLE,
                            RECT{50, 50, 250, 150}, host.Handle(), 7));
    RECT client{};
    GetClientRect(page.Handle(), &client);
    EXPECT_EQ(client.right, 60);   // the picture's size, whatever the size at creation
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

}  // namespace
}  // namespace tavrin
