#include "option/skin/win32/click_slider.h"

#include <gtest/gtest.h>

#include "option/skin/win32/profile_skin_reader.h"
#include "testing/fake_language.h"
#include "testing/scratch_folder.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

using test::RecordingHost;

constexpr int kId = 201;

// A 200 x 30 track at 50, 20 of its parent, with a 20 x 12 thumb whose four corners carry the
// key colour, so its shape is a rectangle with clipped corners.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open(320, 100));
        test::WriteBmp(thumbFile, 20, 12, [](int x, int y) {
            const bool corner = (x < 2 || x >= 18) && (y < 2 || y >= 10);
            return corner ? 0x00FF00u : 0x808080u;
        });
        context.mainWindow = host.Handle();
        ASSERT_TRUE(slider.Create(thumbFile.c_str(), 50, 20, 250, 50, host.Handle(), kId));
        slider.SetTrackPicture(50, 20, 250, 50, test::SolidPicture(320, 100, 0x303030));
        test::Settle();
        host.records.clear();
    }
    std::vector<RecordingHost::Record> Moves() const { return host.Of(kMsgSliderMoved); }
    void Drag(int fromX, int toX) {
        test::PointerTo(slider.Handle(), POINT{fromX, 15});
        test::LeftDown();
        test::PointerTo(slider.Handle(), POINT{(fromX + toX) / 2, 15});
        test::PointerTo(slider.Handle(), POINT{toX, 15});
        test::LeftUp();
    }

    testing::ScratchFolder scratch;
    std::wstring thumbFile = scratch.Prefix() + L"thumb.bmp";
    ProfileSkinReader reader;
    FakeLanguage language;
    SkinContext context{reader, language, u"", nullptr, u"", {}};
    RecordingHost host;
    ClickSlider slider{context};
};

TEST_F(SliderTest, NoSliderWithoutItsThumbFile) {
    ClickSlider missing(context);
    EXPECT_FALSE(missing.Create(L"Z:\\nowhere\\slider.bmp", 0, 0, 100, 20, host.Handle(), 5));
    EXPECT_EQ(missing.Handle(), nullptr);
    EXPECT_EQ(slider.Thumb().Look().width, 20);
    EXPECT_EQ(slider.Thumb().Left(), 0);
}

TEST_F(SliderTest, ClickOnTheTrackReportsTheValueThere) {
    struct Case {
        const char* what;
        int x;
        bool toNearest;
        WPARAM value;
    };
    const Case cases[] = {
        {"exact middle", 100, false, 5},
        {"just left of the middle", 99, false, 4},
        {"just left of the middle, to nearest", 99, true, 5},
        {"near the right end", 199, false, 9},
    };
    for (const Case& c : cases) {
        slider.SetValue(0);  // the thumb back at the left, out of the way
        slider.SetToNearest(c.toNearest);
        host.records.clear();
        test::LeftClick(slider.Handle(), POINT{c.x, 15});
        const auto moves = Moves();
        ASSERT_EQ(moves.size(), 1u) << c.what;
        EXPECT_EQ(moves[0].wParam, c.value) << c.what;
        EXPECT_EQ(moves[0].lParam, kId) << c.what;
        EXPECT_EQ(slider.Thumb().Left(), static_cast<int>(c.value) * 18) << c.what;
    }
}

TEST_F(SliderTest, DragBeyondTheRightEndStopsAtTheLimitWithTheMaximum) {
    Drag(10, 420);
    EXPECT_EQ(slider.Thumb().Left(), 180);
    const auto moves = Moves();
    ASSERT_GE(moves.size(), 3u);  // every move, then the release
    EXPECT_EQ(moves.back().wParam, 10u);
    EXPECT_EQ(moves.back().lParam, kId);
    EXPECT_EQ(moves[moves.size() - 2].wParam, 10u);
    EXPECT_FALSE(slider.Thumb().Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SliderTest, ReleaseWithSnappingSendsTheSnappedValueWith8000) {
    slider.SetRange(0, 100);
    slider.SetStep(5);
    slider.SetToNearest(true);
    slider.SetValue(0);
    Drag(10, 99);  // the thumb's left edge ends at 89: 49.4 of 100
    const auto moves = Moves();
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[moves.size() - 2].wParam, 51u);  // 49.4 + 2.5
    EXPECT_EQ(moves[moves.size() - 2].lParam, kId);
    EXPECT_EQ(moves.back().wParam, 50u);
    EXPECT_EQ(moves.back().lParam, kSliderSnappedId);
    EXPECT_EQ(slider.Thumb().Left(), 90);
}

TEST_F(SliderTest, WheelOverTheTrackAndLeavingIt) {
    slider.SetHintText(u"Effect speed");
    test::PointerTo(slider.Handle(), POINT{150, 15});
    EXPECT_EQ(GetFocus(), slider.Handle());
    EXPECT_EQ(context.hintText, u"Effect speed");
    EXPECT_EQ(host.Of(kMsgHintChanged).size(), 1u);

    test::Wheel(-WHEEL_DELTA);  // towards the user at the minimum
    EXPECT_TRUE(Moves().empty());
    test::Wheel(WHEEL_DELTA);
    ASSERT_EQ(Moves().size(), 1u);
    EXPECT_EQ(Moves()[0].wParam, 1u);
    EXPECT_EQ(slider.Thumb().Left(), 18);

    test::PointerTo(slider.Handle(), POINT{150, 60});  // below the track
    EXPECT_FALSE(slider.WheelEnabled());
    ASSERT_EQ(host.Of(WM_KILLFOCUS).size(), 1u);
    host.records.clear();
    test::Wheel(WHEEL_DELTA);
    EXPECT_TRUE(Moves().empty());
}

TEST_F(SliderTest, WheelGoesOnFromWhereTheThumbWasDragged) {
    Drag(10, 420);
    host.records.clear();
    test::PointerTo(slider.Handle(), POINT{100, 15});
    test::Wheel(-WHEEL_DELTA);
    ASSERT_EQ(Moves().size(), 1u);
    EXPECT_EQ(Moves()[0].wParam, 9u);
}

}  // namespace
}  // namespace tavrin
