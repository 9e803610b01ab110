#include "option/lighting/win32/advanced_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/wide_text.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

// The main window's page area, as its skin places the pages.
constexpr RECT kPageArea{230, 110, 1050, 490};
constexpr int kCurrent = 2;

// The page's edits stay on the page: it has nothing to ask of the main window.
class SilentHost final : public PageHost {
public:
    void RefreshAll() override { ADD_FAILURE() << "RefreshAll asked for"; }
    void RefreshAllKeyButtons() override { ADD_FAILURE() << "RefreshAllKeyButtons asked for"; }
};

POINT CentreOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return POINT{client.right / 2, client.bottom / 2};
}

class AdvancedPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(skin.language.Loaded());
        ASSERT_NE(menuFrames.Install(), nullptr);  // as the program has it from its start
        ClearSettingsBlock(*working);
        ResetToDefaults(*working, skin.language);
        working->CurrentProfile = kCurrent;
        ASSERT_TRUE(host.Open(1060, 500));
        ASSERT_TRUE(page.CreatePage(host.Handle(), kPageArea, pageHost));
        ShowWindow(page.Handle(), SW_SHOW);
        test::Settle(100);
    }

    HWND Button(int key) const { return page.Button(key).Handle(); }
    void Click(int key) { test::LeftClick(Button(key), CentreOf(Button(key))); }
    // Which keys of the group first..last are on.
    std::vector<int> OnKeys(int first, int last) const {
        std::vector<int> on;
        for (int key = first; key <= last; ++key)
            if (page.Button(key).OnState()) on.push_back(key);
        return on;
    }
    ProfileRecord& Current() { return working->profiles[kCurrent]; }
    // The drop-down opened by a real click, then `keys` pressed in its menu.
    void ChooseInMenu(std::vector<WORD> keys, const wchar_t* screenshot = nullptr) {
        const DWORD thread = GetCurrentThreadId();
        bool opened = false;
        test::InputScript script([&] {
            test::LeftClick(Button(AdvancedPage::kDropDownKey), CentreOf(Button(AdvancedPage::kDropDownKey)));
            HWND menu = test::WaitForWindow(thread, L"#32768", nullptr);
            opened = menu != nullptr;
            if (!opened) return;
            if (screenshot != nullptr) {
                RECT hostArea{}, menuArea{};
                GetWindowRect(host.Handle(), &hostArea);
                GetWindowRect(menu, &menuArea);
                UnionRect(&hostArea, &hostArea, &menuArea);
                EXPECT_TRUE(test::SaveScreenshot(hostArea, screenshot));
            }
            for (WORD key : keys) test::Key(key);
            EXPECT_TRUE(test::WaitForNoWindow(thread, L"#32768"));
        });
        ASSERT_TRUE(test::PumpWhileScripting(script));
        script.Join();
        test::Settle(100);
        ASSERT_TRUE(opened);
    }

    test::StagedSkin skin;
    MenuFrameHook menuFrames;
    std::unique_ptr<SettingsBlock> working = std::make_unique<SettingsBlock>();
    DropDownGate gate;
    test::RecordingHost host;
    SilentHost pageHost;
    AdvancedPage page{skin.context, *working, gate};
};

TEST_F(AdvancedPageTest, SitsOnThePageAreaWithTheSkinsButtonsAndShowsTheDefaults) {
    RECT placed{};
    GetWindowRect(page.Handle(), &placed);
    MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(EqualRect(&placed, &kPageArea));
    const SkinIni ini(skin.reader, skin.context.skinFolder, u"skin_Advance.ini");
    for (int key = 1; key <= 7; ++key) {
        RECT button{};
        GetWindowRect(Button(key), &button);
        MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&button), 2);
        const RECT expected = ToRect(ini.ButtonPosition(key).rect);
        EXPECT_TRUE(EqualRect(&button, &expected)) << key;
    }
    // Defaults: polling rate 1, the switch on, and report delay 0 shown as the caption of 4.
    EXPECT_EQ(OnKeys(1, 4), std::vector<int>{2});
    EXPECT_EQ(OnKeys(5, 6), std::vector<int>{6});
    EXPECT_EQ(page.ReportDelayCaptionId(), 41u);
    EXPECT_EQ(Current().ReportDelayTimes, 0);
}

TEST_F(AdvancedPageTest, ChoiceClicksStoreIntoTheCurrentProfileAndLightExactlyThatButton) {
    const auto others = std::make_unique<SettingsBlock>(*working);
    struct Case {
        int key;
        std::int32_t polling;
        std::int32_t deviceSwitch;
    };
    for (const Case c : {Case{4, 3, 1}, Case{1, 0, 1}, Case{5, 0, 0}, Case{3, 2, 0}, Case{6, 2, 1}}) {
        Click(c.key);
        EXPECT_EQ(Current().PollingRate, c.polling) << c.key;
        EXPECT_EQ(Current().ModifyKey[kAdvancedSwitchIndex], c.deviceSwitch) << c.key;
        EXPECT_EQ(OnKeys(1, 4), std::vector<int>{c.polling + 1}) << c.key;
        EXPECT_EQ(OnKeys(5, 6), std::vector<int>{c.deviceSwitch + 5}) << c.key;
    }
    // The other profiles and the other device switches are as they were.
    for (int i = 0; i < kProfileCount; ++i) {
        if (i == kCurrent) continue;
        EXPECT_EQ(std::memcmp(&working->profiles[i], &others->profiles[i], sizeof(ProfileRecord)), 0) << i;
    }
    for (int j : {0, 1, 3, 4, 5}) EXPECT_EQ(Current().ModifyKey[j], 1) << j;
}

TEST_F(AdvancedPageTest, RefreshShowsTheNowCurrentProfileAndValuesWithoutAButtonLightNone) {
    ProfileRecord& other = working->profiles[4];
    other.PollingRate = 7;
    other.ModifyKey[kAdvancedSwitchIndex] = 0;
    other.ReportDelayTimes = 16;
    working->CurrentProfile = 4;
    page.Refresh();
    EXPECT_TRUE(OnKeys(1, 4).empty());
    EXPECT_EQ(OnKeys(5, 6), std::vector<int>{5});
    EXPECT_EQ(page.ReportDelayCaptionId(), 43u);
    Click(2);  // edits profile 4 now
    EXPECT_EQ(other.PollingRate, 1);
    EXPECT_EQ(OnKeys(1, 4), std::vector<int>{2});
}

TEST_F(AdvancedPageTest, DropDownItemsStoreTheirValuesAndTheFirstStoresTwo) {
    ChooseInMenu({VK_DOWN, VK_RETURN});
    EXPECT_EQ(Current().ReportDelayTimes, 2);
    EXPECT_EQ(page.ReportDelayCaptionId(), 40u);
    test::Settle(250);  // past the quiet time after a menu closed
    ChooseInMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(Current().ReportDelayTimes, 8);
    EXPECT_EQ(page.ReportDelayCaptionId(), 42u);
    // Escape closes the menu without a choice.
    test::Settle(250);
    ChooseInMenu({VK_ESCAPE});
    EXPECT_EQ(Current().ReportDelayTimes, 8);
}

TEST_F(AdvancedPageTest, TheClickThatClosesTheMenuOnItsButtonDoesNotReopenIt) {
    const DWORD thread = GetCurrentThreadId();
    HWND anchor = Button(AdvancedPage::kDropDownKey);
    bool opened = false, reopened = true, openedLater = false;
    test::InputScript script([&] {
        test::LeftClick(anchor, CentreOf(anchor));
        opened = test::WaitForWindow(thread, L"#32768", nullptr) != nullptr;
        test::LeftClick(anchor, CentreOf(anchor));  // closes it
        Sleep(150);
        reopened = test::WaitForWindow(thread, L"#32768", nullptr, 150) != nullptr;
        if (reopened) test::Key(VK_ESCAPE);
        Sleep(250);
        test::LeftClick(anchor, CentreOf(anchor));
        openedLater = test::WaitForWindow(thread, L"#32768", nullptr) != nullptr;
        test::Key(VK_ESCAPE);
        test::WaitForNoWindow(thread, L"#32768");
    });
    ASSERT_TRUE(test::PumpWhileScripting(script));
    script.Join();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(reopened);
    EXPECT_TRUE(openedLater);
    EXPECT_EQ(Current().ReportDelayTimes, 0);
    EXPECT_EQ(page.ReportDelayCaptionId(), 41u);
}

// The screen, not only the buttons' state: a choice that goes out must be drawn again, or two
// buttons of a group stay lit at once.
TEST_F(AdvancedPageTest, OnTheScreenTheOneChosenButtonOfEachGroupIsLit) {
    const SkinIni ini(skin.reader, skin.context.skinFolder, u"skin_Advance.ini");
    const ScreenPictures paths = ini.ReadScreen();
    const Picture normal = LoadPicture(ToWide(paths.normal).c_str());
    const Picture down = LoadPicture(ToWide(paths.down).c_str());
    ASSERT_TRUE(normal && down);
    // The keys of both groups that the screen shows lit (the down picture), and the ones it
    // shows neither lit nor unlit.
    const auto shown = [&] {
        const test::Pixels screen = test::ScreenPixelsOf(page.Handle());
        std::string lit;
        for (int key = 1; key <= 6; ++key) {
            const RECT place = ToRect(ini.ButtonPosition(key).rect);
            const test::Pixels button = screen.Part(place);
            const test::Pixels lookNormal = test::PicturePixels(normal, place);
            const test::Pixels lookDown = test::PicturePixels(down, place);
            if (test::ShowsRatherThan(button, lookDown, lookNormal))
                lit += static_cast<char>('0' + key);
            else if (!test::ShowsRatherThan(button, lookNormal, lookDown))
                lit += '?';
        }
        return lit;
    };
    const auto waitShown = [&](const std::string& lit) {
        test::PointerTo(page.Handle(), POINT{5, 5});  // nothing under the pointer lights up
        const DWORD start = GetTickCount();
        while (shown() != lit && GetTickCount() - start < 3000) test::Settle(20);
        return shown();
    };
    EXPECT_EQ(waitShown("26"), "26");  // the defaults
    Click(4);
    EXPECT_EQ(waitShown("46"), "46");
    Click(5);
    EXPECT_EQ(waitShown("45"), "45");
    Click(1);
    EXPECT_EQ(waitShown("15"), "15");
    RECT area{};
    GetWindowRect(page.Handle(), &area);
    EXPECT_TRUE(test::SaveScreenshot(area, L"advanced_page_choices"));
}

TEST_F(AdvancedPageTest, Screenshot) {
    Click(3);
    Click(5);
    RECT area{};
    GetWindowRect(host.Handle(), &area);
    EXPECT_TRUE(test::SaveScreenshot(area, L"advanced_page"));
}

}  // namespace
}  // namespace tavrin
