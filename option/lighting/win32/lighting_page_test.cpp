#include "option/lighting/win32/lighting_page.h"

#include <gtest/gtest.h>
#include <objidl.h>
#include <gdiplus.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/lighting/advanced_settings.h"
#include "option/skin/button_look.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/picture.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

constexpr RECT kPageArea{230, 110, 1050, 490};
constexpr int kCurrent = 1;

class SilentHost final : public PageHost {
public:
    void RefreshAll() override { ADD_FAILURE() << "RefreshAll asked for"; }
    void RefreshAllKeyButtons() override { ADD_FAILURE() << "RefreshAllKeyButtons asked for"; }
};

// The colour dialog's stand-in: answers as told and remembers what it was asked.
struct ScriptedPicker {
    bool confirm = false;
    std::uint32_t answer = 0;
    std::uint32_t offered = 0xFFFFFFFFu;
    int runs = 0;
};
ScriptedPicker picker;
bool PickColour(HWND, SkinContext&, std::uint32_t& colour) {
    ++picker.runs;
    picker.offered = colour;
    if (picker.confirm) colour = picker.answer;
    return picker.confirm;
}

// A colour of the record (0x00BBGGRR) as the screen's pixels hold it (0x00RRGGBB).
std::uint32_t OnScreen(Colour colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
// Distinct, bright, and unlike anything of the skin.
Colour GridColour(int set, int row) {
    return RGB(200 + set * 9, 40 + row * 25, 250 - set * 30);
}

POINT CentreOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return POINT{client.right / 2, client.bottom / 2};
}

class GdiplusOn {
public:
    GdiplusOn() {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
    }
    ~GdiplusOn() {
        if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
    }
    bool On() const { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};

// Pumps this thread's messages until `done` holds, for up to three seconds; the last answer.
bool WaitUntil(const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 3000) return done();
        test::Settle(20);
    }
    return true;
}

// The tool tip that the pointer over `tool` brings up: its window is made on the first visit.
std::wstring TooltipAfterVisit(HWND tool, const std::wstring& expected) {
    test::PointerTo(tool, POINT{4, 4});
    test::PointerTo(tool, POINT{5, 4});
    std::wstring shown;
    test::PumpUntil([&] { return (shown = test::ToolTipTextOf(tool)) == expected; });
    return shown;
}

class LightingPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gdiplus.On());
        ASSERT_TRUE(skin.language.Loaded());
        ASSERT_NE(menuFrames.Install(), nullptr);
        picker = ScriptedPicker{};
        ClearSettingsBlock(*working);
        ResetToDefaults(*working, skin.language);
        working->CurrentProfile = kCurrent;
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row) StoreSwatchColour(Current(), set, row, GridColour(set, row));
        ASSERT_TRUE(host.Open(1060, 500));
        ASSERT_TRUE(page.CreatePage(host.Handle(), kPageArea, pageHost));
        ShowWindow(page.Handle(), SW_SHOW);
        test::Settle(100);
    }

    ProfileRecord& Current() { return working->profiles[kCurrent]; }
    void Click(const BitmapButton& button) { test::LeftClick(button.Handle(), CentreOf(button.Handle())); }
    void ShowMode(std::int32_t mode) {
        Current().LtSwitch = mode;
        page.Refresh();
    }
    // The chooser opened by a real click, then item `index` of its menu taken with the keys.
    void ChooseInMenu(LightingMenu menu, int index, const wchar_t* screenshot = nullptr) {
        const DWORD thread = GetCurrentThreadId();
        HWND anchor = page.Chooser(menu).Handle();
        bool opened = false;
        test::Settle(250);  // past the quiet time of the last menu
        test::InputScript script([&] {
            test::LeftClick(anchor, CentreOf(anchor));
            HWND shown = test::WaitForWindow(thread, L"#32768", nullptr);
            opened = shown != nullptr;
            if (!opened) return;
            if (screenshot != nullptr) {
                RECT area{}, menuArea{};
                GetWindowRect(page.Handle(), &area);
                GetWindowRect(shown, &menuArea);
                UnionRect(&area, &area, &menuArea);
                EXPECT_TRUE(test::SaveScreenshot(area, screenshot));
            }
            for (int i = 0; i <= index; ++i) test::Key(VK_DOWN);
            test::Key(VK_RETURN);
            EXPECT_TRUE(test::WaitForNoWindow(thread, L"#32768"));
        });
        ASSERT_TRUE(test::PumpWhileScripting(script));
        script.Join();
        test::Settle(60);
        ASSERT_TRUE(opened);
    }
    // How many of the grid's swatch colours the screen shows at their swatches' centres, and
    // whether any pixel of the grid area has one of them.
    int SwatchesShowingTheirColour() { return SwatchesShowingColoursOf(Current()); }
    int SwatchesShowingColoursOf(const ProfileRecord& profile) {
        const test::Pixels screen = test::ScreenPixelsOf(page.Handle());
        int showing = 0;
        for (int set = 0; set < kColourSets; ++set) {
            for (int row = 0; row < kColourRows; ++row) {
                RECT place{};
                GetWindowRect(page.Swatch(set, row).Handle(), &place);
                MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&place), 2);
                const int x = (place.left + place.right) / 2, y = (place.top + place.bottom) / 2;
                if (screen.At(x, y) == OnScreen(SwatchColourOf(profile, set, row))) ++showing;
            }
        }
        return showing;
    }
    bool AnySwatchColourInTheGrid() {
        std::set<std::uint32_t> colours;
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row) colours.insert(OnScreen(SwatchColourOf(Current(), set, row)));
        const test::Pixels grid = test::ScreenPixelsOf(page.Handle()).Part(RECT{240, 50, 780, 345});
        for (const std::uint32_t pixel : grid.colours)
            if (colours.count(pixel) != 0) return true;
        return false;
    }
    bool GridAllBlack() {
        const test::Pixels grid = test::ScreenPixelsOf(page.Handle()).Part(RECT{240, 50, 780, 345});
        for (const std::uint32_t pixel : grid.colours)
            if (pixel != 0) return false;
        return !grid.Empty();
    }
    void Screenshot(const wchar_t* name) {
        test::PointerTo(page.Handle(), POINT{5, 370});  // nothing under the pointer lights up
        test::Settle(100);
        RECT area{};
        GetWindowRect(page.Handle(), &area);
        EXPECT_TRUE(test::SaveScreenshot(area, name));
    }

    GdiplusOn gdiplus;
    test::StagedSkin skin;
    MenuFrameHook menuFrames;
    std::unique_ptr<SettingsBlock> working = std::make_unique<SettingsBlock>();
    DropDownGate gate;
    test::RecordingHost host;
    SilentHost pageHost;
    LightingPage page{skin.context, *working, gate, &PickColour};
};

TEST_F(LightingPageTest, ControlsSitAtTheirSkinPlacesAndTheDefaultsShowInModeThree) {
    const SkinIni ini(skin.reader, skin.context.skinFolder, u"Skin_color_control.ini");
    const auto placeOf = [&](HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    };
    std::vector<std::pair<int, HWND>> controls{
        {1, page.Chooser(LightingMenu::Mode).Handle()},
        {2, page.Chooser(LightingMenu::Control).Handle()},
        {3, page.Chooser(LightingMenu::Pulsation).Handle()},
        {4, page.ControlSlider().Handle()},
        {5, page.PulsationSlider().Handle()},
        {65, page.Chooser(LightingMenu::Timeout).Handle()},
        {63, page.Direction(0).Handle()},
        {64, page.Direction(1).Handle()},
    };
    for (int set = 0; set < kColourSets; ++set)
        for (int row = 0; row < kColourRows; ++row) controls.push_back({7 + set * 8 + row, page.Swatch(set, row).Handle()});
    for (int row = 0; row < kColourRows; ++row) {
        controls.push_back({55 + row, page.RowSelector(row).Handle()});
        controls.push_back({66 + row, page.RowToggle(row).Handle()});
    }
    std::set<HWND> distinct;
    for (const auto& [key, control] : controls) {
        ASSERT_NE(control, nullptr) << key;
        distinct.insert(control);
        const RECT expected = ToRect(ini.ButtonPosition(key).rect);
        const RECT placed = placeOf(control);
        EXPECT_TRUE(EqualRect(&placed, &expected)) << key;
    }
    EXPECT_EQ(distinct.size(), controls.size());

    // Mode 3: the two-way choice and both sliders; grid, selectors and toggles hidden and disabled.
    EXPECT_EQ(page.ModeShown(), 3);
    EXPECT_EQ(page.CaptionId(LightingMenu::Mode), 64u);
    EXPECT_EQ(page.CaptionId(LightingMenu::Control), 76u);
    EXPECT_EQ(page.CaptionId(LightingMenu::Pulsation), 69u);
    EXPECT_EQ(page.CaptionId(LightingMenu::Timeout), 147u);  // the default 15
    EXPECT_EQ(page.ControlSlider().Scale().maximum, 10);
    EXPECT_EQ(page.ControlSlider().Thumb().Value(), 4);
    EXPECT_EQ(page.PulsationSlider().Thumb().Value(), 2);
    EXPECT_TRUE(page.Direction(1).OnState());
    EXPECT_FALSE(page.Direction(0).OnState());
    for (int row = 0; row < kColourRows; ++row) {
        for (HWND hidden : {page.RowSelector(row).Handle(), page.RowToggle(row).Handle(), page.Swatch(0, row).Handle()}) {
            EXPECT_FALSE(IsWindowVisible(hidden)) << row;
            EXPECT_FALSE(IsWindowEnabled(hidden)) << row;
        }
    }
    EXPECT_TRUE(IsWindowVisible(page.Direction(0).Handle()) && IsWindowEnabled(page.Direction(0).Handle()));
}

// Made in steps, with a profile already current, the page ends as one made whole and then
// refreshed: the same controls shown and enabled, the same pixels, in every mode.
TEST_F(LightingPageTest, MadeInStepsItShowsWhatAPageMadeWholeShows) {
    const auto controlsOf = [](LightingPage& shown) {
        std::vector<HWND> controls{shown.Chooser(LightingMenu::Mode).Handle(),
                                   shown.Chooser(LightingMenu::Control).Handle(),
                                   shown.Chooser(LightingMenu::Pulsation).Handle(),
                                   shown.Chooser(LightingMenu::Timeout).Handle(),
                                   shown.ControlSlider().Handle(),
                                   shown.PulsationSlider().Handle(),
                                   shown.Direction(0).Handle(),
                                   shown.Direction(1).Handle()};
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row) controls.push_back(shown.Swatch(set, row).Handle());
        for (int row = 0; row < kColourRows; ++row) {
            controls.push_back(shown.RowSelector(row).Handle());
            controls.push_back(shown.RowToggle(row).Handle());
        }
        return controls;
    };
    test::PointerTo(page.Handle(), POINT{5, 370});  // nothing under the pointer lights up
    for (std::int32_t mode = 0; mode <= 6; ++mode) {
        SCOPED_TRACE(mode);
        ShowMode(mode);
        ShowWindow(page.Handle(), SW_SHOW);
        const test::Pixels whole = test::ScreenPixelsOf(page.Handle());
        ShowWindow(page.Handle(), SW_HIDE);

        LightingPage stepped{skin.context, *working, gate, &PickColour};
        ASSERT_TRUE(stepped.CreatePage(host.Handle(), kPageArea, pageHost, true));
        int steps = 1;
        EXPECT_FALSE(stepped.ControlsComplete());
        EXPECT_EQ(stepped.Direction(1).Handle(), nullptr) << "made in one step";
        while (!stepped.ControlsComplete() && steps < 20) {
            ASSERT_TRUE(stepped.CreateNextControls());
            ++steps;
        }
        EXPECT_GT(steps, 2);
        EXPECT_EQ(stepped.ModeShown(), mode);
        // Both pages are hidden: each control's own style says.
        const auto visible = [](HWND control) { return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; };
        const std::vector<HWND> expected = controlsOf(page), made = controlsOf(stepped);
        for (std::size_t i = 0; i < made.size(); ++i) {
            ASSERT_NE(made[i], nullptr) << i;
            EXPECT_EQ(visible(made[i]), visible(expected[i])) << i;
            EXPECT_EQ(IsWindowEnabled(made[i]) != FALSE, IsWindowEnabled(expected[i]) != FALSE) << i;
        }
        ShowWindow(stepped.Handle(), SW_SHOW);
        const test::Pixels shown = test::ScreenPixelsOf(stepped.Handle());
        ASSERT_FALSE(shown.Empty());
        EXPECT_TRUE(shown.colours == whole.colours) << "the page made in steps looks otherwise";
    }
    ShowWindow(page.Handle(), SW_SHOW);
}

TEST_F(LightingPageTest, EachModeShowsAndEnablesOnlyItsControls) {
    struct Case {
        std::int32_t mode;
        bool swatches, selectors, toggles, direction, slider5;
    };
    for (const Case c : {Case{0, true, true, false, false, false}, Case{1, true, true, false, false, true},
                         Case{5, true, false, true, false, true}, Case{4, false, false, false, true, true},
                         Case{6, false, false, false, false, true}, Case{9, true, true, false, false, false}}) {
        ShowMode(c.mode);
        const auto shown = [](HWND w) { return IsWindowVisible(w) != FALSE && IsWindowEnabled(w) != FALSE; };
        const auto hidden = [](HWND w) { return IsWindowVisible(w) == FALSE && IsWindowEnabled(w) == FALSE; };
        const auto as = [&](bool on, HWND w) { return on ? shown(w) : hidden(w); };
        for (int row = 0; row < kColourRows; ++row) {
            EXPECT_TRUE(as(c.swatches, page.Swatch(row % kColourSets, row).Handle())) << c.mode << " " << row;
            EXPECT_TRUE(as(c.selectors, page.RowSelector(row).Handle())) << c.mode << " " << row;
            EXPECT_TRUE(as(c.toggles, page.RowToggle(row).Handle())) << c.mode << " " << row;
        }
        EXPECT_TRUE(as(c.direction, page.Direction(1).Handle())) << c.mode;
        EXPECT_TRUE(as(c.slider5, page.PulsationSlider().Handle())) << c.mode;
        EXPECT_TRUE(shown(page.ControlSlider().Handle())) << c.mode;
        EXPECT_EQ(page.ModeShown(), c.mode);
        EXPECT_EQ(Current().LtSwitch, c.mode);  // laid out as 0, still stored as 9
    }
}

TEST_F(LightingPageTest, RefreshShowsOddStoredValuesWithTheirCaptions) {
    ProfileRecord& other = working->profiles[3];
    other.LtSwitch = 1;
    other.LtControl = 7;
    other.LtPulsation = 4;
    other.LtTimeout = 15;
    other.ColorOptions[0] = 5;
    other.ColorOptions[1] = 0;
    other.ColorFlag[2] = 0;
    working->CurrentProfile = 3;
    page.Refresh();
    EXPECT_EQ(page.CaptionId(LightingMenu::Mode), 62u);     // mode 1: not offered, still captioned
    EXPECT_EQ(page.CaptionId(LightingMenu::Control), 72u);  // a slider value above 4
    EXPECT_EQ(page.CaptionId(LightingMenu::Pulsation), 71u);
    EXPECT_EQ(page.CaptionId(LightingMenu::Timeout), 147u);
    EXPECT_EQ(page.ControlSlider().Thumb().Value(), 7);
    EXPECT_EQ(page.PulsationSlider().Thumb().Value(), 4);
    for (int row = 0; row < kColourRows; ++row) {
        EXPECT_EQ(page.RowSelector(row).OnState(), row == 5) << row;
        EXPECT_EQ(page.RowToggle(row).OnState(), row != 2 && row != 7) << row;
    }
    EXPECT_TRUE(page.Direction(0).OnState());
    EXPECT_FALSE(page.Direction(1).OnState());
    EXPECT_EQ(page.Swatch(2, 3).SwatchColour(), SwatchColourOf(other, 2, 3));
}

TEST_F(LightingPageTest, MenuChoicesStoreTheirValueAndCaptionAndTheModeLaysThePageOut) {
    struct Case {
        LightingMenu menu;
        int index;
        std::int32_t ProfileRecord::*field;
        std::int32_t stored;
        unsigned caption;
    };
    const Case cases[] = {
        {LightingMenu::Mode, 2, &ProfileRecord::LtSwitch, 2, 63},
        {LightingMenu::Mode, 3, &ProfileRecord::LtSwitch, 0, 61},
        {LightingMenu::Control, 1, &ProfileRecord::LtControl, 1, 73},
        {LightingMenu::Pulsation, 4, &ProfileRecord::LtPulsation, 4, 71},
        {LightingMenu::Timeout, 6, &ProfileRecord::LtTimeout, 6, 151},
        {LightingMenu::Timeout, 0, &ProfileRecord::LtTimeout, 0, 145},
    };
    for (const Case& c : cases) {
        ChooseInMenu(c.menu, c.index);
        EXPECT_EQ(Current().*c.field, c.stored) << c.caption;
        EXPECT_EQ(page.CaptionId(c.menu), c.caption);
        if (c.menu == LightingMenu::Mode) {
            EXPECT_EQ(page.ModeShown(), c.stored);
        }
    }
    EXPECT_TRUE(IsWindowVisible(page.Swatch(0, 0).Handle()));  // mode 0 at the end
    // Sliders and choosers of one field leave each other alone.
    EXPECT_EQ(page.ControlSlider().Thumb().Value(), 4);
    EXPECT_EQ(page.PulsationSlider().Thumb().Value(), 2);
}

TEST_F(LightingPageTest, ChoosersKeepAMenuClosedRightAfterAnotherClosed) {
    const DWORD thread = GetCurrentThreadId();
    HWND mode = page.Chooser(LightingMenu::Mode).Handle();
    // Chooser C: the mode menu, opened downwards, covers the timeout chooser.
    HWND other = page.Chooser(LightingMenu::Pulsation).Handle();
    bool opened = false, reopened = true;
    test::InputScript script([&] {
        test::LeftClick(mode, CentreOf(mode));
        opened = test::WaitForWindow(thread, L"#32768", nullptr) != nullptr;
        test::LeftClick(other, CentreOf(other));  // closes the mode menu on another chooser
        reopened = test::WaitForWindow(thread, L"#32768", nullptr, 150) != nullptr;
        if (reopened) test::Key(VK_ESCAPE);
        test::WaitForNoWindow(thread, L"#32768");
    });
    ASSERT_TRUE(test::PumpWhileScripting(script));
    script.Join();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(reopened);
    EXPECT_EQ(Current().LtSwitch, 3);
    EXPECT_EQ(Current().LtPulsation, 2);
}

TEST_F(LightingPageTest, SliderClicksStoreTheirFieldAndLeaveTheCaptionUntilTheNextRefresh) {
    ShowMode(1);  // both sliders shown
    const auto clickAt = [&](ClickSlider& slider, int value) {
        RECT track{};
        GetClientRect(slider.Handle(), &track);
        // A little right of the value's place on the track: a click truncates.
        const int x = (track.right * (2 * value + 1)) / 20;
        test::LeftClick(slider.Handle(), POINT{x, track.bottom / 2});
    };
    clickAt(page.ControlSlider(), 7);
    EXPECT_TRUE(WaitUntil([&] { return Current().LtControl == 7; })) << Current().LtControl;
    EXPECT_EQ(page.CaptionId(LightingMenu::Control), 76u);
    clickAt(page.PulsationSlider(), 9);
    EXPECT_TRUE(WaitUntil([&] { return Current().LtPulsation == 9; })) << Current().LtPulsation;
    EXPECT_EQ(Current().LtControl, 7);
    page.Refresh();
    EXPECT_EQ(page.CaptionId(LightingMenu::Control), 72u);
    EXPECT_EQ(page.CaptionId(LightingMenu::Pulsation), 67u);
    // Notifications of any other id change nothing.
    SendMessageW(page.Handle(), kMsgSliderMoved, 3, 203);
    SendMessageW(page.Handle(), kMsgSliderMoved, 3, kSliderSnappedId);
    EXPECT_EQ(Current().LtControl, 7);
    EXPECT_EQ(Current().LtPulsation, 9);
}

TEST_F(LightingPageTest, RowSelectorsTogglesAndTheTwoWayChoiceStoreTheirRows) {
    ShowMode(0);
    Click(page.RowSelector(4));
    EXPECT_EQ(Current().ColorOptions[0], 4);
    Click(page.RowSelector(7));
    EXPECT_EQ(Current().ColorOptions[0], 7);
    for (int row = 0; row < kColourRows; ++row) EXPECT_EQ(page.RowSelector(row).OnState(), row == 7) << row;

    ShowMode(5);
    Click(page.RowToggle(2));  // on -> off
    Click(page.RowToggle(7));  // off -> on
    EXPECT_EQ(Current().ColorFlag[2], 0);
    EXPECT_EQ(Current().ColorFlag[7], 1);
    Click(page.RowToggle(7));
    EXPECT_EQ(Current().ColorFlag[7], 0);
    EXPECT_EQ(Current().ColorFlag[0], 1);

    ShowMode(3);
    Click(page.Direction(0));
    EXPECT_EQ(Current().ColorOptions[1], 0);
    EXPECT_TRUE(page.Direction(0).OnState());
    EXPECT_FALSE(page.Direction(1).OnState());
    Click(page.Direction(1));
    EXPECT_EQ(Current().ColorOptions[1], 1);
    EXPECT_EQ(Current().ColorOptions[0], 7);
}

TEST_F(LightingPageTest, ASwatchTakesTheConfirmedColourAndKeepsItsOwnOnCancel) {
    ShowMode(0);
    const ColourSwatchButton& swatch = page.Swatch(3, 6);
    const Colour before = GridColour(3, 6);
    EXPECT_EQ(TooltipAfterVisit(swatch.Handle(), L"#E3BEA0"), L"#E3BEA0");  // 227, 190, 160

    picker.confirm = false;
    picker.answer = RGB(1, 2, 3);
    Click(swatch);
    EXPECT_EQ(picker.runs, 1);
    EXPECT_EQ(picker.offered, before);
    EXPECT_EQ(SwatchColourOf(Current(), 3, 6), before);
    EXPECT_EQ(swatch.SwatchColour(), before);

    picker.confirm = true;
    picker.answer = RGB(0x12, 0xAB, 0x0F);
    Click(swatch);
    EXPECT_EQ(picker.runs, 2);
    EXPECT_EQ(SwatchColourOf(Current(), 3, 6), RGB(0x12, 0xAB, 0x0F));
    EXPECT_EQ(Current().DColor[6], 0x000FAB12u);
    EXPECT_EQ(swatch.SwatchColour(), RGB(0x12, 0xAB, 0x0F));
    EXPECT_EQ(TooltipAfterVisit(swatch.Handle(), L"#12AB0F"), L"#12AB0F");
    EXPECT_TRUE(WaitUntil([&] {
        return test::ScreenPixelsOf(swatch.Handle()).At(32, 13) == OnScreen(RGB(0x12, 0xAB, 0x0F));
    }));
    EXPECT_EQ(SwatchColourOf(Current(), 3, 5), GridColour(3, 5));
}

// The screen: black alone proves nothing where the skin is black, so the swatches' own
// colours must be gone from the grid, and come back.
TEST_F(LightingPageTest, ModeTwoCoversTheGridAndModeZeroShowsTheSwatchColoursAgain) {
    ShowMode(0);
    ASSERT_TRUE(WaitUntil([&] { return SwatchesShowingTheirColour() == 48; })) << SwatchesShowingTheirColour();
    ChooseInMenu(LightingMenu::Mode, 2, L"lighting_page_mode_menu");
    ASSERT_EQ(Current().LtSwitch, 2);
    EXPECT_TRUE(WaitUntil([&] { return GridAllBlack() && !AnySwatchColourInTheGrid(); }));
    ChooseInMenu(LightingMenu::Mode, 3);
    ASSERT_EQ(Current().LtSwitch, 0);
    EXPECT_TRUE(WaitUntil([&] { return SwatchesShowingTheirColour() == 48; })) << SwatchesShowingTheirColour();
}

// Black covers on a black ground: around every cover the mode paints, the page (where no shown
// control lies) is black too, so no cover shows as a patch and none cuts a frame off.
TEST_F(LightingPageTest, NoCoverShowsAsAPatchOrCutsAFrame) {
    for (const std::int32_t mode : {0, 2, 3, 5}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        ShowMode(mode);
        test::PointerTo(page.Handle(), POINT{5, 370});
        test::Settle(150);
        const LightingLayout layout = LayoutOfMode(mode);
        const test::Pixels shown = test::ScreenPixelsOf(page.Handle());
        ASSERT_FALSE(shown.Empty());
        std::vector<RECT> controls;
        for (HWND child = GetWindow(page.Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            RECT place{};
            GetWindowRect(child, &place);
            MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&place), 2);
            controls.push_back(place);
        }
        const std::pair<bool, SkinRect> covers[] = {{layout.coverGrid, kGridCover},
                                                    {layout.coverDirection, kDirectionCover},
                                                    {layout.coverSlider, kSliderCover}};
        for (const auto& [on, cover] : covers) {
            if (!on) continue;
            int offenders = 0;
            POINT first{-1, -1};
            for (int y = cover.top - 2; y < cover.bottom + 2; ++y) {
                for (int x = cover.left - 2; x < cover.right + 2; ++x) {
                    const bool inside = x >= cover.left && x < cover.right && y >= cover.top && y < cover.bottom;
                    const POINT point{x, y};
                    const bool onControl = std::any_of(controls.begin(), controls.end(),
                                                       [&](const RECT& place) { return PtInRect(&place, point); });
                    if (inside || onControl || shown.At(x, y) == 0) continue;
                    if (offenders++ == 0) first = point;
                }
            }
            EXPECT_EQ(offenders, 0) << "around the cover from " << cover.left << "," << cover.top << ": first at "
                                    << first.x << "," << first.y << " " << std::hex << shown.At(first.x, first.y);
        }
    }
}

// Each heading stands over or beside what it names; under each slider, its lowest value's caption
// at the left end and its highest value's at the right.
TEST_F(LightingPageTest, EveryLabelStandsBesideWhatItNames) {
    const SkinIni ini(skin.reader, skin.context.skinFolder, u"Skin_color_control.ini");
    enum class Place { Heading, LowEnd, HighEnd };
    const struct {
        unsigned text;
        int key;
        Place place;
    } cases[] = {
        {58, 1, Place::Heading},  {144, 65, Place::Heading}, {79, 63, Place::Heading},
        {59, 3, Place::Heading},  {78, 2, Place::Heading},   {67, 5, Place::LowEnd},
        {71, 5, Place::HighEnd},  {72, 4, Place::LowEnd},    {76, 4, Place::HighEnd},
    };
    const std::vector<SkinLabel>& labels = page.Labels();
    for (const auto& c : cases) {
        SCOPED_TRACE("string " + std::to_string(c.text));
        const SkinRect named = ini.ButtonPosition(c.key).rect;
        const auto label = std::find_if(labels.begin(), labels.end(), [&](const SkinLabel& l) { return l.textId == c.text; });
        ASSERT_NE(label, labels.end()) << "not drawn";
        switch (c.place) {
        case Place::Heading:
            EXPECT_GE(label->y, named.top - 22) << "far above key " << c.key;
            EXPECT_LE(label->y, named.bottom - 8) << "below key " << c.key;
            EXPECT_LE(label->x, named.left) << "right of key " << c.key;
            break;
        case Place::LowEnd:
        case Place::HighEnd: {
            const bool low = c.place == Place::LowEnd;
            EXPECT_EQ(label->align, low ? LabelAlign::Left : LabelAlign::Right);
            EXPECT_LE(std::abs(label->x - (low ? named.left : named.right)), 6) << "not at the slider's end";
            EXPECT_GE(label->y, named.bottom);
            EXPECT_LE(label->y, named.bottom + 6) << "not under slider " << c.key;
            break;
        }
        }
    }
    // The captions of middle values name no end.
    for (const unsigned middle : {68u, 73u})
        EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [&](const SkinLabel& l) { return l.textId == middle; }))
            << middle;
}

// The two-way choice's buttons carry their captions over their pictures.
TEST_F(LightingPageTest, TheDirectionButtonsShowTheirCaptions) {
    ShowMode(3);
    test::PointerTo(page.Handle(), POINT{5, 370});
    test::Settle(150);
    const SkinIni ini(skin.reader, skin.context.skinFolder, u"Skin_color_control.ini");
    const Picture normal = LoadPicture(ToWide(ini.PicturePath(u"Normal")).c_str());
    const Picture down = LoadPicture(ToWide(ini.PicturePath(u"Down")).c_str());
    ASSERT_TRUE(normal && down);
    for (int choice = 0; choice < 2; ++choice) {
        const BitmapButton& button = page.Direction(choice);
        const SkinRect place = ini.ButtonPosition(63 + choice).rect;
        const test::Pixels picture = test::PicturePixels(button.OnState() ? down : normal,
                                                         RECT{place.left, place.top, place.right, place.bottom});
        const test::Pixels shown = test::ScreenPixelsOf(button.Handle());
        ASSERT_EQ(shown.colours.size(), picture.colours.size());
        int ink = 0;
        for (std::size_t i = 0; i < shown.colours.size(); ++i) ink += shown.colours[i] != picture.colours[i];
        EXPECT_GE(ink, 20) << "no caption on choice " << choice;
    }
}

// A refresh to other colours draws every swatch: the new colour over the whole notched patch and
// the skin's picture around it; also when the page was hidden at the refresh.
TEST_F(LightingPageTest, ARefreshDrawsEachSwatchsNewColourInsideItsSkinPicture) {
    test::PointerTo(page.Handle(), POINT{5, 370});  // no swatch lights up
    ShowMode(0);
    const Picture normal = LoadPicture((ToWide(skin.context.skinFolder) + L"color_control_normal.bmp").c_str());
    ASSERT_TRUE(normal);
    MemoryDc pictureDc(nullptr);
    Selection selected(pictureDc.Get(), normal.bitmap.Get());
    // Per swatch, what each pixel must show: the colour in the patch, the page picture elsewhere.
    const auto shows = [&](const ColourSwatchButton& swatch, Colour colour) {
        RECT place{};
        GetWindowRect(swatch.Handle(), &place);
        MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&place), 2);
        const auto patch = SwatchRects(place.right - place.left, place.bottom - place.top, 1, 2);
        const test::Pixels now = test::ScreenPixelsOf(swatch.Handle());
        if (now.width != place.right - place.left || now.height != place.bottom - place.top) return false;
        for (int y = 0; y < now.height; ++y) {
            for (int x = 0; x < now.width; ++x) {
                bool inPatch = false;
                for (const SkinRect& rect : patch)
                    inPatch = inPatch || (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom);
                const COLORREF picture = GetPixel(pictureDc.Get(), place.left + x, place.top + y);
                if (now.At(x, y) != OnScreen(inPatch ? colour : picture)) return false;
            }
        }
        return true;
    };
    const auto showing = [&](Colour (*colour)(int, int)) {
        int count = 0;
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row)
                if (shows(page.Swatch(set, row), colour(set, row))) ++count;
        return count;
    };
    Colour (*const others)(int, int) = [](int set, int row) -> Colour {
        return RGB(20 + row * 9, 230 - set * 31, 60 + set * 25);
    };
    ASSERT_TRUE(WaitUntil([&] { return showing(&GridColour) == 48; })) << showing(&GridColour);
    for (const bool hiddenAtTheRefresh : {false, true}) {
        Colour (*const colour)(int, int) = hiddenAtTheRefresh ? &GridColour : others;
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row) StoreSwatchColour(Current(), set, row, colour(set, row));
        if (hiddenAtTheRefresh) ShowWindow(page.Handle(), SW_HIDE);
        page.Refresh();
        if (hiddenAtTheRefresh) ShowWindow(page.Handle(), SW_SHOW);
        EXPECT_TRUE(WaitUntil([&] { return showing(colour) == 48; })) << hiddenAtTheRefresh << ": " << showing(colour);
    }
}

// One paint of the grid area per mode change: hiding or showing 48 swatches must not paint it
// swatch by swatch.
TEST_F(LightingPageTest, AModeChangePaintsTheGridAreaOnce) {
    for (const unsigned command : {1003u, 1001u, 1005u, 1006u, 1007u}) {
        test::Settle(100);
        const int before = page.GridPaints();
        PostMessageW(page.Handle(), WM_COMMAND, command, 0);
        EXPECT_TRUE(WaitUntil([&] { return page.GridPaints() > before; })) << command;
        test::Settle(150);
        EXPECT_EQ(page.GridPaints(), before + 1) << command;
    }
}

// A refresh paints the grid area at most once, and only when the layout changed: to the same
// profile, and to another one in the same mode, the page's own pixels stay as they are (the
// swatches draw their colours themselves); the next layout's change paints it once.
TEST_F(LightingPageTest, ARefreshPaintsTheGridAreaOnlyForANewLayoutAndThenOnce) {
    ShowMode(0);
    working->profiles[2] = Current();
    working->profiles[3] = Current();
    for (int set = 0; set < kColourSets; ++set)
        for (int row = 0; row < kColourRows; ++row)
            StoreSwatchColour(working->profiles[2], set, row, RGB(10 + 30 * set, 200 - 20 * row, 90));
    working->profiles[2].ColorOptions[0] = 5;
    working->profiles[2].LtControl = 1;
    working->profiles[3].LtSwitch = 5;
    struct Case {
        const char* what;
        int profile;
        int gridPaints;
    };
    for (const Case& c : {Case{"the same profile", kCurrent, 0}, Case{"another profile, same mode", 2, 0},
                          Case{"another profile and mode", 3, 1}, Case{"back to the first mode", kCurrent, 1}}) {
        SCOPED_TRACE(c.what);
        test::Settle(100);
        const int before = page.GridPaints();
        working->CurrentProfile = c.profile;
        page.Refresh();
        if (c.gridPaints > 0) {
            EXPECT_TRUE(WaitUntil([&] { return page.GridPaints() > before; }));
        }
        test::Settle(150);
        EXPECT_EQ(page.GridPaints(), before + c.gridPaints);
        EXPECT_EQ(SwatchesShowingColoursOf(working->profiles[c.profile]), 48);
        // A slider that came shows its thumb too (a window of its own): at least half of it lit.
        if (LayoutOfMode(working->profiles[c.profile].LtSwitch).pulsationSlider) {
            const test::Pixels thumb = test::ScreenPixelsOf(page.PulsationSlider().Thumb().Handle());
            const auto lit = std::count_if(thumb.colours.begin(), thumb.colours.end(),
                                           [](std::uint32_t pixel) { return pixel != 0; });
            EXPECT_GE(2 * lit, static_cast<long>(thumb.colours.size())) << "the speed slider's thumb is missing";
        }
    }
}

TEST_F(LightingPageTest, Screenshots) {
    ShowMode(3);
    Screenshot(L"lighting_page_mode_3");
}

}  // namespace
}  // namespace tavrin
