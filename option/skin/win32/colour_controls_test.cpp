#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "option/skin/win32/colour_bar.h"
#include "option/skin/win32/colour_change.h"
#include "option/skin/win32/colour_plane.h"
#include "option/skin/win32/colour_swatch.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

// The parent of the three controls: keeps a copy of every change record and counts the
// swatch's colour-picked messages.
class ColourHost final : public Window {
public:
    std::vector<ColourChange> changes;
    int picked = 0;
    bool Open() {
        WNDCLASSEXW windowClass{};
        windowClass.lpszClassName = L"TavrinColourTestHost";
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        return RegisterWindowClass(windowClass) &&
               Create(0, L"TavrinColourTestHost", L"colour test", WS_POPUP | WS_VISIBLE,
                      RECT{10, 10, 410, 250}, nullptr, 0);
    }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMsgColourChanged) {
            changes.push_back(*reinterpret_cast<const ColourChange*>(lParam));
            return 0;
        }
        if (message == kMsgColourPicked) {
            ++picked;
            return 0;
        }
        return Default(message, wParam, lParam);
    }
};

class ColourControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open());
        // 258 x 202: an inner rectangle of 256 x 200 at 1, 1.
        ASSERT_TRUE(plane.Create(RECT{10, 10, 268, 212}, host.Handle(), 100));
        ASSERT_TRUE(bar.Create(RECT{280, 7, 300, 215}, host.Handle(), 101));
        ASSERT_TRUE(swatch.Create(RECT{310, 10, 360, 60}, host.Handle(), 102));
    }
    // The colour dialog's wiring: mode 131, the bar linked to the plane, the swatch following it.
    void Link() {
        ASSERT_TRUE(plane.SetMode(131));
        ASSERT_TRUE(bar.SetMode(131));
        plane.Link(bar.Handle(), swatch.Handle());
        bar.Link(plane.Handle());
        swatch.Follow(plane.Handle());
    }
    void Key(Window& control, WPARAM key) { SendMessageW(control.Handle(), WM_KEYDOWN, key, 0); }
    void Mouse(UINT message, int x, int y) { SendMessageW(plane.Handle(), message, 0, MAKELPARAM(x, y)); }
    COLORREF LastColourToParent() const {
        return host.changes.empty() ? 0xFFFFFFFF : host.changes.back().value;
    }

    ColourHost host;
    ColourPlane plane;
    ColourBar bar;
    ColourSwatch swatch;
};

TEST_F(ColourControlsTest, LinkedControlsFollowThePlaneAndTheBar) {
    Link();
    EXPECT_EQ(bar.Value(), 3599);  // a reversed bar starts at its far end

    plane.SetColour(RGB(128, 128, 128));
    EXPECT_EQ(plane.Point(), (ColourPoint{0, 502, 0}));
    test::Pump();
    EXPECT_EQ(swatch.Colour(), RGB(128, 128, 128));
    EXPECT_EQ(host.picked, 1);
    ASSERT_FALSE(host.changes.empty());
    EXPECT_EQ(host.changes.back().sender, plane.Handle());
    EXPECT_EQ(host.changes.back().controlId, 100);

    Key(plane, VK_PRIOR);  // Page Up: the top-right corner, full saturation and value
    EXPECT_EQ(plane.Point(), (ColourPoint{1000, 1000, 0}));
    EXPECT_EQ(LastColourToParent(), RGB(255, 0, 0));
    EXPECT_EQ(swatch.Colour(), RGB(255, 0, 0));

    // The bar's Page Up takes 100 off its mirrored value: hue 10 degrees.
    Key(bar, VK_PRIOR);
    EXPECT_EQ(bar.Value(), 3499);
    EXPECT_EQ(plane.Point().z, 100);
    EXPECT_EQ(plane.GetColour(), RGB(255, 42, 0));
    EXPECT_EQ(swatch.Colour(), RGB(255, 42, 0));
    EXPECT_EQ(LastColourToParent(), RGB(255, 42, 0));

    // A colour set on the plane moves the bar to its hue.
    plane.SetColour(RGB(0, 255, 0));  // hue 120 degrees
    EXPECT_EQ(bar.Value(), 3599 - 1200);

    const std::size_t before = host.changes.size();
    Key(plane, VK_PRIOR);  // already in the corner: nothing changes, nothing is sent
    EXPECT_EQ(host.changes.size(), before);

    EXPECT_FALSE(plane.SetMode(6));
    EXPECT_FALSE(bar.SetMode(0x86));
    EXPECT_EQ(plane.Mode(), 131);
    EXPECT_EQ(bar.Range().last, 3599);
}

TEST_F(ColourControlsTest, PlaneKeysMoveThePointAndStopAtTheEdges) {
    ASSERT_TRUE(plane.SetMode(0));  // x blue, y green, z red
    plane.SetColour(RGB(0, 10, 20));
    EXPECT_EQ(plane.Point(), (ColourPoint{20, 10, 0}));
    const struct {
        WPARAM key;
        PlaneXY to;
    } steps[] = {
        {VK_LEFT, {19, 10}},    {VK_RIGHT, {20, 10}},   {VK_UP, {20, 11}},   {VK_DOWN, {20, 10}},
        {VK_PRIOR, {255, 255}}, {VK_RIGHT, {255, 255}}, {VK_UP, {255, 255}}, {VK_NEXT, {255, 0}},
        {VK_DOWN, {255, 0}},    {VK_END, {0, 0}},       {VK_LEFT, {0, 0}},   {VK_HOME, {0, 255}},
    };
    for (const auto& step : steps) {
        Key(plane, step.key);
        EXPECT_EQ((PlaneXY{plane.Point().x, plane.Point().y}), step.to) << step.key;
    }
    EXPECT_EQ(plane.GetColour(), RGB(0, 255, 0));
}

TEST_F(ColourControlsTest, DraggingOutsideThePlaneKeepsThePointOnItsEdge) {
    ASSERT_TRUE(plane.SetMode(0));
    Mouse(WM_LBUTTONDOWN, 0, 0);  // on the frame, not the plane: no drag
    EXPECT_FALSE(plane.Dragging());

    Mouse(WM_LBUTTONDOWN, 129, 101);
    EXPECT_TRUE(plane.Dragging());
    EXPECT_EQ(plane.Point().x, 128);
    Key(plane, VK_END);  // keys wait while dragging
    EXPECT_EQ(plane.Point().x, 128);

    Mouse(WM_MOUSEMOVE, -40, 500);  // beyond the bottom-left corner
    EXPECT_EQ((PlaneXY{plane.Point().x, plane.Point().y}), (PlaneXY{0, 0}));
    Mouse(WM_MOUSEMOVE, 1000, -1000);  // beyond the top-right corner
    EXPECT_EQ((PlaneXY{plane.Point().x, plane.Point().y}), (PlaneXY{255, 255}));
    Mouse(WM_MOUSEMOVE, 600, 101);  // right of the plane, halfway up
    EXPECT_EQ((PlaneXY{plane.Point().x, plane.Point().y}), (PlaneXY{255, 128}));

    const std::size_t before = host.changes.size();
    Mouse(WM_LBUTTONUP, 600, 101);
    EXPECT_FALSE(plane.Dragging());
    ASSERT_EQ(host.changes.size(), before + 1);  // the release tells the final colour once more
    EXPECT_EQ(host.changes.back().value, RGB(0, 128, 255));

    // The bar clamps a drag the same way (vertical: 200 pixels from y 4).
    ASSERT_TRUE(bar.SetMode(0));
    SendMessageW(bar.Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(10, 104));
    EXPECT_EQ(bar.Value(), 128);
    SendMessageW(bar.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, -300));
    EXPECT_EQ(bar.Value(), 0);
    SendMessageW(bar.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 900));
    EXPECT_EQ(bar.Value(), 255);
    SendMessageW(bar.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 900));
    EXPECT_FALSE(bar.Dragging());
    EXPECT_EQ(host.changes.back().sender, bar.Handle());  // no linked control: the parent hears it
    EXPECT_EQ(host.changes.back().value, 255u);
}

// Any process can post the change message with any lparam. A posted one names no record, even
// when its address is a real record of this process: the controls and the parent see nothing.
TEST_F(ColourControlsTest, APostedChangeIsNoChange) {
    Link();
    plane.SetColour(RGB(10, 20, 30));
    test::Pump();
    const ColourPoint point = plane.Point();
    const int barValue = bar.Value();
    const COLORREF shown = swatch.Colour();
    const std::size_t changes = host.changes.size();
    const int picked = host.picked;

    static ColourChange record{};
    record = ColourChange{bar.Handle(), 101, 1234};
    const ColourChange* const bogus = reinterpret_cast<const ColourChange*>(0x10);
    for (const ColourChange* address : std::initializer_list<const ColourChange*>{&record, bogus, nullptr})
        for (Window* control : std::initializer_list<Window*>{&plane, &bar, &swatch})
            PostMessageW(control->Handle(), kMsgColourChanged, 101, reinterpret_cast<LPARAM>(address));
    test::Pump();

    EXPECT_EQ(plane.Point(), point);
    EXPECT_EQ(bar.Value(), barValue);
    EXPECT_EQ(swatch.Colour(), shown);
    EXPECT_EQ(host.changes.size(), changes);
    EXPECT_EQ(host.picked, picked);

    // The sent path still works after them.
    Key(bar, VK_PRIOR);
    EXPECT_NE(plane.Point(), point);
    EXPECT_GT(host.changes.size(), changes);
}

}  // namespace
}  // namespace tavrin
