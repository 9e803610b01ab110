#include "option/skin/win32/number_spin.h"

#include <gtest/gtest.h>

#include <cstring>

#include "option/skin/win32/profile_skin_reader.h"
#include "testing/fake_language.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

using test::RecordingHost;

constexpr int kId = 402;

void PasteOver(HWND edit, HWND owner, const wchar_t* text) {
    const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);  // the clipboard owns the block now
    CloseClipboard();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    test::Settle();
}

// A 100 x 20 spin at 20, 20 with its field at the left and the arrows at its right end.
class SpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open(200, 80));
        context.mainWindow = host.Handle();
        ASSERT_TRUE(spin.Create(20, 20, 120, 40, host.Handle(), kId));
        spin.SetArrowPictures(20, 20, 120, 40, test::SolidPicture(200, 80, 0x404040),
                              test::SolidPicture(200, 80, 0x00FF00), test::SolidPicture(200, 80, 0x0000FF),
                              test::SolidPicture(200, 80, 0x808080), RECT{60, 0, 80, 20},
                              RECT{80, 0, 100, 20});
        test::Settle();
        host.records.clear();
    }
    std::u16string Text() { return spin.Edit().Text(); }
    std::vector<WPARAM> Changes() const {
        std::vector<WPARAM> values;
        for (const auto& r : host.Of(kMsgSpinChanged)) {
            EXPECT_EQ(r.lParam, kId);
            values.push_back(r.wParam);
        }
        return values;
    }

    ProfileSkinReader reader;
    FakeLanguage language;
    SkinContext context{reader, language, u"", nullptr, u"", {}};
    RecordingHost host;
    NumberSpin spin{context};
};

TEST_F(SpinTest, ArrowsStopAtTheRangeEnds) {
    spin.SetRange(0, 10);
    spin.SetValue(10);
    test::Settle();
    host.records.clear();

    test::LeftClick(spin.UpArrow().Handle(), POINT{10, 10});
    EXPECT_EQ(Text(), u"10");
    EXPECT_TRUE(Changes().empty());

    test::LeftClick(spin.DownArrow().Handle(), POINT{10, 10});
    EXPECT_EQ(Text(), u"9");
    EXPECT_EQ(Changes(), (std::vector<WPARAM>{9}));
    EXPECT_EQ(spin.Value(), 9);

    spin.SetValue(0);
    test::Settle();
    host.records.clear();
    test::LeftClick(spin.DownArrow().Handle(), POINT{10, 10});
    EXPECT_EQ(Text(), u"0");
    EXPECT_TRUE(Changes().empty());
    test::LeftClick(spin.UpArrow().Handle(), POINT{10, 10});
    EXPECT_EQ(Text(), u"1");
    EXPECT_EQ(Changes(), (std::vector<WPARAM>{1}));
}

TEST_F(SpinTest, EveryTextChangeSnapsToTheStepAndTheRange) {
    spin.SetRange(0, 1000);
    spin.SetStep(10);
    struct Case {
        const wchar_t* pasted;
        std::u16string shown;
        WPARAM value;
    };
    // Text that is no number reads as 0, which is already on the step and in the range.
    const Case cases[] = {
        {L"126", u"130", 130}, {L"1005", u"1000", 1000}, {L"120", u"120", 120}, {L"x7", u"x7", 0}};
    for (const Case& c : cases) {
        host.records.clear();
        PasteOver(spin.Edit().Handle(), host.Handle(), c.pasted);
        EXPECT_EQ(Text(), c.shown) << c.pasted;
        ASSERT_FALSE(Changes().empty()) << c.pasted;
        EXPECT_EQ(Changes().back(), c.value) << c.pasted;
    }

    // Typing a single 1 becomes 0 at once.
    SetFocus(spin.Edit().Handle());
    SendMessageW(spin.Edit().Handle(), EM_SETSEL, 0, -1);
    test::Type(L"1");
    EXPECT_EQ(Text(), u"0");
    EXPECT_EQ(spin.Value(), 0);
}

TEST_F(SpinTest, TextLimitFollowsTheRange) {
    spin.SetRange(-5, 10);
    EXPECT_EQ(SendMessageW(spin.Edit().Handle(), EM_GETLIMITTEXT, 0, 0), 3);
    spin.SetRange(0, 10);
    EXPECT_EQ(SendMessageW(spin.Edit().Handle(), EM_GETLIMITTEXT, 0, 0), 2);
    SetFocus(spin.Edit().Handle());
    SendMessageW(spin.Edit().Handle(), EM_SETSEL, 0, -1);
    test::Type(L"100");
    EXPECT_EQ(Text(), u"10");
}

TEST_F(SpinTest, PointerOverTheSpinOffersItsHint) {
    spin.SetHintText(u"Delay");
    test::PointerTo(spin.Handle(), POINT{58, 18});  // between the field and the arrows
    EXPECT_EQ(context.hintText, u"Delay");
    ASSERT_EQ(host.Of(kMsgHintChanged).size(), 1u);
    EXPECT_EQ(host.Of(kMsgHintChanged)[0].wParam, 1u);
    test::PointerTo(spin.Handle(), POINT{59, 18});
    EXPECT_EQ(host.Of(kMsgHintChanged).size(), 1u);  // the same hint is not offered twice
}

}  // namespace
}  // namespace tavrin
