#include "option/skin/win32/bitmap_edit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>
#include "common/win32/gdi_handles.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/paint_wait.h"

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
        edit.ApplyFont(DisplayScale{});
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

// The screen's pixels of a window (0x00RRGGBB), row by row from its top.
struct WindowPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
    }
    // The first and last row holding a pixel of `colour`; nothing when none does.
    std::optional<std::pair<int, int>> RowsOf(std::uint32_t colour) const {
        std::optional<std::pair<int, int>> rows;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (At(x, y) != colour) continue;
                rows = std::pair{rows ? rows->first : y, y};
                break;
            }
        }
        return rows;
    }
};

WindowPixels Capture(HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    WindowPixels shot;
    shot.width = area.right - area.left;
    shot.height = area.bottom - area.top;
    test::WaitAreaPainted(area);
    BITMAPINFO info{};
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), shot.width, -shot.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    WindowDc screen(nullptr);
    Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
        MemoryDc dc(screen.Get());
        Selection selected(dc.Get(), bitmap.Get());
        BitBlt(dc.Get(), 0, 0, shot.width, shot.height, screen.Get(), area.left, area.top, SRCCOPY);
        GdiFlush();
    }
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    shot.pixels.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height);
    return shot;
}

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kFieldGrey = 0x4D4D4D;  // the default background, 77,77,77

// Digits and capitals: their ink is as far from the field's top as from its bottom, whatever the
// field's height; the field is its background colour from edge to edge. Each field stands where
// no other has been, so no earlier picture can pass for it, and has no focus, so no caret is in
// the picture.
TEST_F(EditTest, SingleLineTextSitsInTheMiddleOfTheField) {
    struct Case {
        const char* what;
        int height;
        DWORD style;
        std::u16string text;
    };
    const Case cases[] = {
        {"a number spin's field, 17 high, centred", 17, BitmapEdit::kDefaultStyle | ES_CENTER, u"10"},
        {"17 high", 17, BitmapEdit::kDefaultStyle, u"A0B"},
        {"20 high", 20, BitmapEdit::kDefaultStyle, u"500"},
        {"40 high", 40, BitmapEdit::kDefaultStyle, u"12.5"},
    };
    int left = 4;
    for (const Case& c : cases) {
        BitmapEdit edit;
        ASSERT_TRUE(edit.Create(host.Handle(), RECT{left, 10, left + 45, 10 + c.height}, 4010, c.style))
            << c.what;
        left += 48;
        edit.ApplyFont(DisplayScale{});
        edit.SetEditText(c.text);
        WindowPixels shot;
        const auto shown = [&] {
            shot = Capture(edit.Handle());
            return shot.RowsOf(kWhite).has_value();
        };
        ASSERT_TRUE(test::PumpUntil(shown)) << c.what;
        const auto [first, last] = *shot.RowsOf(kWhite);
        const int above = first, below = shot.height - 1 - last;
        EXPECT_LE(std::abs(above - below), 1)
            << c.what << ": " << above << " rows above the text, " << below << " below";
        for (const int row : {0, shot.height - 1}) {
            for (int x = 0; x < shot.width; ++x) {
                if (shot.At(x, row) != kFieldGrey) {
                    ADD_FAILURE() << c.what << ": row " << row << " is not the field's colour at " << x;
                    break;
                }
            }
        }
    }
}

// The rows above and below the text are the field's too: a click there puts the caret in it.
TEST_F(EditTest, AClickAboveOrBelowTheTextGoesToTheField) {
    BitmapEdit edit;
    ASSERT_TRUE(edit.Create(host.Handle(), RECT{10, 10, 110, 50}, 4010));
    edit.ApplyFont(DisplayScale{});
    edit.SetEditText(u"0123456789");
    RECT area{};
    GetWindowRect(edit.Handle(), &area);
    for (const LONG row : {area.top, area.bottom - 1}) {
        SetFocus(host.Handle());
        SendMessageW(edit.Handle(), EM_SETSEL, 0, 0);
        POINT point{area.right - 2, row};  // past the text's end
        ScreenToClient(edit.Handle(), &point);
        test::LeftClick(edit.Handle(), point);
        EXPECT_EQ(GetFocus(), edit.Handle()) << "row " << row - area.top;
        DWORD start = 0, end = 0;
        SendMessageW(edit.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 10u) << "row " << row - area.top;
        EXPECT_EQ(end, 10u) << "row " << row - area.top;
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
        if (!edit.Create(Handle(), RECT{10, 10, 110, 27}, 4010, BitmapEdit::kDefaultStyle | ES_MULTILINE))
            return false;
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
        default: return Default(message, wParam, lParam);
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
