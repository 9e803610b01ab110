#include "option/skin/win32/bitmap_edit.h"

#include <gtest/gtest.h>

#include "testing/win32/control_test_support.h"

namespace tavrin {
namespace {

using test::RecordingHost;

class EditTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Open(200, 60)); }
    RecordingHost host;
};

TEST_F(EditTest, FiltersKeepTypedTextToTheirCharacters) {
    struct Case {
        const char* what;
        bool decimal;
        bool hex;
        const wchar_t* typed;
        std::u16string text;
    };
    const Case cases[] = {
        {"decimal: 1, a, 2", true, false, L"1a2", u"12"},
        {"decimal: 1, comma, 5", true, false, L"1,5", u"1,5"},
        {"decimal: an upper-case A goes too", true, false, L"4A.", u"4."},
        {"hexadecimal: two lower-case f", false, true, L"ff", u""},
        {"hexadecimal: two upper-case F", false, true, L"FF", u"FF"},
        {"hexadecimal: a comma", false, true, L"A,0", u"A0"},
    };
    for (const Case& c : cases) {
        BitmapEdit edit;
        ASSERT_TRUE(edit.Create(host.Handle(), RECT{10, 10, 110, 27}, 4010));
        edit.ApplyFont();
        edit.SetDecimalFilter(c.decimal);
        edit.SetHexFilter(c.hex);
        SetFocus(edit.Handle());
        host.records.clear();
        test::Type(c.typed);
        EXPECT_EQ(edit.Text(), c.text) << c.what;
        EXPECT_FALSE(host.Of(edit.Messages().killFocus).empty()) << c.what;
        EXPECT_TRUE(host.Of(edit.Messages().change).empty()) << c.what;
    }
}

TEST_F(EditTest, FocusLeavingIsPostedTwiceAndColoursComeThroughTheParent) {
    BitmapEdit edit;
    ASSERT_TRUE(edit.Create(host.Handle(), RECT{10, 10, 110, 27}, 4010));
    edit.SetColours(RGB(0, 0, 0), RGB(230, 230, 230));
    SetFocus(edit.Handle());
    test::Settle();
    host.records.clear();
    SetFocus(host.Handle());
    test::Settle();
    const auto focus = host.Of(kMsgEditFocus);
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].wParam, 0u);
    EXPECT_EQ(focus[1].wParam, 0u);

    HDC dc = GetDC(edit.Handle());
    const auto brush = SendMessageW(host.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(edit.Handle()));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(230, 230, 230));
    ReleaseDC(edit.Handle(), dc);
}

// A dialog holding one field; on its timer it presses Enter and Escape in the field for real,
// then ends itself with 7 if it is still open.
class EditDialog final : public Window {
public:
    BitmapEdit edit;
    int closingCommands = 0;
    int enterReleases = 0;
    int step = 0;
    std::u16string finalText = u"unset";

protected:
    bool OnCreate() override {
        SetWindowPos(Handle(), nullptr, 0, 0, 200, 60, SWP_NOMOVE | SWP_NOZORDER);
        if (!edit.Create(Handle(), RECT{10, 10, 110, 27}, 4010, BitmapEdit::kDefaultStyle | ES_MULTILINE)) return false;
        SetTimer(Handle(), 1, 50, nullptr);
        return true;
    }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_TIMER:
            if (step == 0) {
                SetFocus(edit.Handle());
                for (const WORD key : {WORD{VK_RETURN}, WORD{VK_ESCAPE}}) {
                    INPUT inputs[2]{};
                    for (INPUT& input : inputs) {
                        input.type = INPUT_KEYBOARD;
                        input.ki.wVk = key;
                    }
                    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
                    SendInput(2, inputs, sizeof inputs[0]);
                }
            } else if (step >= 3) {
                KillTimer(Handle(), 1);
                finalText = edit.Text();
                EndModal(IsWindowVisible(Handle()) ? 7 : 8);
            }
            ++step;
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ++closingCommands;
            return 0;
        case kMsgEditFocus:
            if (wParam == kEditEnterReleased) ++enterReleases;
            return 0;
        default:
            return Default(message, wParam, lParam);
        }
    }
};

TEST_F(EditTest, EnterAndEscapeStayInTheFieldOfADialog) {
    EditDialog dialog;
    EXPECT_EQ(dialog.RunModal(host.Handle()), 7);
    EXPECT_EQ(dialog.closingCommands, 0);
    EXPECT_EQ(dialog.enterReleases, 1);
    EXPECT_EQ(dialog.finalText, u"");  // the multi-line field took no line break either
}

}  // namespace
}  // namespace tavrin
