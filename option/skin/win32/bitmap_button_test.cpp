#include "option/skin/win32/bitmap_button.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "common/wide_text.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "option/skin/win32/region_button.h"
#include "testing/fake_language.h"
#include "testing/scratch_folder.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/skin_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

using Record = test::HostWindow::Record;

BOOL CALLBACK FindShownTip(HWND candidate, LPARAM data) {
    wchar_t name[32] = {};
    GetClassNameW(candidate, name, 32);
    if (!IsWindowVisible(candidate) || lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
    *reinterpret_cast<std::wstring*>(data) = test::TextOf(candidate);
    return FALSE;
}

// The text of the tool tip this thread shows now; empty when none shows.
std::wstring ShownTip() {
    std::wstring text;
    EnumThreadWindows(GetCurrentThreadId(), &FindShownTip, reinterpret_cast<LPARAM>(&text));
    return text;
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Open(300, 120)); }
    void Move(const Window& button, int x, int y) {
        SendMessageW(button.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        test::Pump();
    }
    void Click(const Window& button, int x, int y) {
        SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(button.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        test::Pump();
    }
    // The hover notifications the host received, as (wparam, hint number).
    std::vector<std::pair<WPARAM, LPARAM>> Hovers() const {
        std::vector<std::pair<WPARAM, LPARAM>> hovers;
        for (const Record& r : host.records)
            if (r.message == kMsgButtonHover) hovers.emplace_back(r.wParam, r.lParam);
        return hovers;
    }
    int Commands(int id) const {
        int count = 0;
        for (const Record& r : host.records)
            if (r.message == WM_COMMAND && LOWORD(r.wParam) == id) ++count;
        return count;
    }

    ProfileSkinReader reader;
    FakeLanguage language;
    SkinContext context{reader, language, u"", nullptr, u"", {}};
    test::HostWindow host;
};

TEST_F(ButtonTest, HoverMovesFromOneButtonStraightToItsNeighbourInOrder) {
    BitmapButton first(context), second(context);
    first.SetHint(11, u"first");
    second.SetHint(22, u"second");
    ASSERT_TRUE(first.Create(host.Handle(), RECT{0, 0, 50, 20}, 1));
    ASSERT_TRUE(second.Create(host.Handle(), RECT{50, 0, 100, 20}, 2));
    test::Pump();
    host.records.clear();

    Move(first, 10, 10);
    EXPECT_TRUE(first.Hovered());
    EXPECT_EQ(context.hintText, u"first");
    Move(first, 60, 10);  // still captured by the first, the pointer is over the second
    Move(second, 10, 10);
    EXPECT_FALSE(first.Hovered());
    EXPECT_TRUE(second.Hovered());
    EXPECT_EQ(Hovers(), (std::vector<std::pair<WPARAM, LPARAM>>{{1, 11}, {0, 11}, {1, 22}}));
    EXPECT_EQ(context.hintText, u"second");
}

// The tip window comes to life only under the pointer, with the text and state set last.
TEST_F(ButtonTest, TooltipShowsWhatWasSetLastOnceThePointerRests) {
    BitmapButton button(context);
    ASSERT_TRUE(button.Create(host.Handle(), RECT{0, 0, 50, 20}, 1));
    button.SetTooltip(u"first", false);
    button.SetTooltip(u"second", true);
    test::PointerTo(button.Handle(), POINT{10, 10});
    test::PointerTo(button.Handle(), POINT{11, 10});
    EXPECT_TRUE(test::PumpUntil([] { return ShownTip() == L"second"; }))
        << "shows \"" << ShownTip().c_str() << "\"";

    // Once made, a new text reaches the same window.
    button.SetTooltip(u"third", true);
    test::PointerTo(button.Handle(), POINT{12, 10});
    EXPECT_TRUE(test::PumpUntil([] { return ShownTip() == L"third"; }))
        << "shows \"" << ShownTip().c_str() << "\"";
    test::PointerTo(host.Handle(), POINT{200, 100});
}

TEST_F(ButtonTest, HoverStartsOnlyFromTheHoverStartX) {
    BitmapButton button(context);
    ASSERT_TRUE(button.Create(host.Handle(), RECT{0, 0, 100, 20}, 1));
    button.SetLayout(0, false, -1, 40);
    Move(button, 39, 5);
    EXPECT_FALSE(button.Hovered());
    Move(button, 40, 5);
    EXPECT_TRUE(button.Hovered());
    Move(button, 20, 5);  // back over the first 40 pixels
    EXPECT_FALSE(button.Hovered());
}

// Another program's window, made and run by a thread of its own, in the foreground.
class ForeignWindow {
public:
    explicit ForeignWindow(RECT place) : thread_([this, place] { Run(place); }) {
        while (!ready_) Sleep(10);
    }
    ~ForeignWindow() {
        if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    HWND Handle() const { return window_; }

private:
    void Run(RECT place) {
        window_ = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, nullptr, nullptr, nullptr,
                                  nullptr);
        if (window_ != nullptr) SetForegroundWindow(window_);
        ready_ = true;
        MSG message;
        while (window_ != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.message == WM_CLOSE) break;
            DispatchMessageW(&message);
        }
        if (window_ != nullptr) DestroyWindow(window_);
    }
    std::atomic<bool> ready_{false};
    HWND window_ = nullptr;
    std::thread thread_;
};

// The pointer leaves the window straight from the hovered button, which holds the mouse, onto
// another program's window while that one is in the foreground: the moves over it go to it, and
// the button hears only the leave notice.
TEST_F(ButtonTest, HoverEndsWhenThePointerLeavesTheWindowStraightFromTheButton) {
    constexpr std::uint32_t kNormal = 0x202020;
    BitmapButton button(context);
    ASSERT_TRUE(button.Create(host.Handle(), RECT{0, 0, 50, 20}, 1));
    button.SetPictures(test::SolidPicture(50, 20, kNormal), test::SolidPicture(50, 20, 0xC00000),
                       test::SolidPicture(50, 20, 0x0000C0), test::SolidPicture(50, 20, 0x606060));
    test::PointerTo(button.Handle(), POINT{10, 10});
    test::PointerTo(button.Handle(), POINT{12, 10});
    ASSERT_TRUE(test::PumpUntil([&] { return button.Hovered(); }));
    ASSERT_EQ(GetCapture(), button.Handle());
    RECT hostPlace{};
    GetWindowRect(host.Handle(), &hostPlace);
    const ForeignWindow other(RECT{hostPlace.right + 20, hostPlace.top, hostPlace.right + 220, hostPlace.top + 200});
    ASSERT_NE(other.Handle(), nullptr);
    test::PumpFor(100);

    test::PointerTo(other.Handle(), POINT{100, 100});
    EXPECT_TRUE(test::PumpUntil([&] { return !button.Hovered(); })) << "the hover look stays";
    test::PumpFor(100);
    const test::Pixels shown = test::ScreenPixelsOf(button.Handle());
    ASSERT_FALSE(shown.Empty());
    EXPECT_TRUE(std::all_of(shown.colours.begin(), shown.colours.end(), [](std::uint32_t c) { return c == kNormal; }))
        << "shows " << std::hex << shown.At(25, 10);
    EXPECT_NE(GetCapture(), button.Handle());
}

TEST_F(ButtonTest, ToggleTwiceComesBackToNormalWithTwoCommands) {
    BitmapButton button(context);
    ASSERT_TRUE(button.Create(host.Handle(), RECT{0, 0, 50, 20}, 5));
    button.SetToggleMode(true);
    host.records.clear();
    Click(button, 10, 10);
    EXPECT_TRUE(button.OnState());
    EXPECT_EQ(button.CurrentPicture(), ButtonPicture::Down);
    Click(button, 10, 10);
    EXPECT_FALSE(button.OnState());
    Move(button, 200, 200);  // pointer gone: not hovered any more
    EXPECT_EQ(button.CurrentPicture(), ButtonPicture::Normal);
    EXPECT_EQ(Commands(5), 2);
}

TEST_F(ButtonTest, OrdinaryClickAndDisabledOverOnState) {
    BitmapButton button(context);
    ASSERT_TRUE(button.Create(host.Handle(), RECT{0, 0, 50, 20}, 6));
    host.records.clear();
    Click(button, 10, 10);
    EXPECT_EQ(Commands(6), 1);
    button.SetOnState(true);
    EXPECT_EQ(button.CurrentPicture(), ButtonPicture::Down);
    EnableWindow(button.Handle(), FALSE);
    EXPECT_EQ(button.CurrentPicture(), ButtonPicture::Disabled);
}

TEST_F(ButtonTest, CaptionedRegionButtonReportsOnlyReleasesInsideItsShape) {
    const testing::ScratchFolder scratch;
    const std::wstring folder = scratch.Prefix();
    // A 40 x 40 button whose left half is its shape.
    test::WriteBmp(folder + L"mask.bmp", 40, 40, [](int x, int) { return x < 20 ? 0u : 0xFFFFFFu; });
    CaptionedRegionButton button(context);
    button.SetMaskFile(FromWide(folder) + u"mask.bmp");
    ASSERT_TRUE(button.Create(L"", RECT{0, 0, 40, 40}, host.Handle(), 9));
    EXPECT_TRUE(button.HasShape());
    host.records.clear();

    SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(30, 5));  // released outside
    test::Pump();
    EXPECT_EQ(Commands(9), 0);
    EXPECT_EQ(Hovers(), (std::vector<std::pair<WPARAM, LPARAM>>{{0, 342}}));

    host.records.clear();
    button.SetToggleMode(true);
    SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
    test::Pump();
    EXPECT_EQ(Commands(9), 1);
    EXPECT_TRUE(button.OnState());
}

// Buttons of one batch share a mask's outline; each must still own its shape and hit area, so
// that one going (its region freed with its window) leaves the others whole.
TEST_F(ButtonTest, RegionButtonsSharingMasksEachKeepTheirOwnShape) {
    const testing::ScratchFolder scratch;
    const std::wstring folder = scratch.Prefix();
    test::WriteBmp(folder + L"left.bmp", 40, 40, [](int x, int) { return x < 20 ? 0u : 0xFFFFFFu; });
    test::WriteBmp(folder + L"top.bmp", 40, 40, [](int, int y) { return y < 10 ? 0u : 0xFFFFFFu; });
    MaskOutlines outlines;
    struct Case {
        const wchar_t* mask;
        POINT inside;
        POINT outside;
    };
    const Case cases[] = {{L"left.bmp", {5, 30}, {30, 5}}, {L"top.bmp", {30, 5}, {5, 30}},
                          {L"left.bmp", {15, 20}, {25, 20}}, {L"missing.bmp", {0, 0}, {5, 5}}};
    std::vector<std::unique_ptr<RegionButton>> buttons;
    for (const Case& each : cases) {
        buttons.push_back(std::make_unique<RegionButton>(context));
        buttons.back()->SetMaskFile(FromWide(folder + each.mask), &outlines);
        const int x = 50 * static_cast<int>(buttons.size() - 1);
        ASSERT_TRUE(buttons.back()->Create(L"", RECT{x, 0, x + 40, 40}, host.Handle(), 3));
    }
    buttons.front().reset();
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        const Case& each = cases[i];
        const RegionButton& button = *buttons[i];
        SCOPED_TRACE(each.mask);
        const bool shaped = std::wstring(each.mask) != L"missing.bmp";
        EXPECT_EQ(button.HasShape(), shaped);
        EXPECT_EQ(button.InHitRegion(each.inside), shaped);
        EXPECT_FALSE(button.InHitRegion(each.outside));
        if (!shaped) continue;
        Region shape(CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(GetWindowRgn(button.Handle(), shape.Get()), ERROR);
        EXPECT_TRUE(PtInRegion(shape.Get(), each.inside.x, each.inside.y));
        EXPECT_FALSE(PtInRegion(shape.Get(), each.outside.x, each.outside.y));
    }
}

TEST_F(ButtonTest, RegionButtonWithoutMaskNeverHits) {
    RegionButton button(context);
    button.SetMaskFile(u"Z:\\nowhere\\missing.bmp");
    ASSERT_TRUE(button.Create(L"", RECT{0, 0, 40, 40}, host.Handle(), 3));
    EXPECT_FALSE(button.HasShape());
    SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.Pressed());
    EXPECT_FALSE(button.Inside());
    SendMessageW(button.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(button.Pressed());
}

}  // namespace
}  // namespace tavrin
