#include "option/lighting/win32/colour_select_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "option/skin/colour_mode.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

constexpr int kRedSpinId = 401;
constexpr int kNumberEditId = 401;  // the number field inside every spin
constexpr WORD kEndingKeys[] = {VK_RETURN, VK_ESCAPE, VK_SPACE};

POINT CentreOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return POINT{client.right / 2, client.bottom / 2};
}

void ClickOn(HWND window) { test::LeftClick(window, CentreOf(window)); }

constexpr std::uint32_t kCaptionLit = 0x2A5982;  // 42, 89, 130

bool Holds(const test::Pixels& pixels, std::uint32_t colour) {
    return std::find(pixels.colours.begin(), pixels.colours.end(), colour) != pixels.colours.end();
}

// Polls `state` (the script's thread reads the dialog's windows across threads) until it holds.
bool WaitFor(const std::function<bool()>& state, DWORD timeoutMs = 5000) {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(10)) {
        if (state()) return true;
    }
    return state();
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

BOOL CALLBACK FindShownTip(HWND candidate, LPARAM data) {
    wchar_t name[32] = {};
    GetClassNameW(candidate, name, 32);
    if (!IsWindowVisible(candidate) || lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
    *reinterpret_cast<std::wstring*>(data) = test::TextOf(candidate);
    return FALSE;
}

// The text of the tool tip that shows now among the windows of `window`'s thread; empty when
// none shows.
std::wstring ShownTip(HWND window) {
    std::wstring text;
    EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), &FindShownTip,
                      reinterpret_cast<LPARAM>(&text));
    return text;
}

// The dialog's windows, found the way any program would find them: by their ids.
struct DialogWindows {
    HWND dialog;
    HWND Control(int id) const { return GetDlgItem(dialog, id); }
    HWND Plane() const { return Control(ColourSelectDialog::kPlaneId); }
    HWND Bar() const { return Control(ColourSelectDialog::kBarId); }
    HWND Swatch() const { return Control(ColourSelectDialog::kSwatchId); }
    HWND Opening() const { return Control(ColourSelectDialog::kOpeningColourId); }
    HWND Hex() const { return Control(ColourSelectDialog::kHexId); }
    HWND Channel(int index) const { return GetDlgItem(Control(kRedSpinId + index), kNumberEditId); }
    HWND Button(int key) const { return Control(key); }

    std::wstring Label() const { return test::TextOf(Hex()); }
    std::wstring Channels() const {
        return test::TextOf(Channel(0)) + L"," + test::TextOf(Channel(1)) + L"," + test::TextOf(Channel(2));
    }
    // The swatch's patch as the screen shows it, 0x00RRGGBB.
    std::uint32_t SwatchPixel() const {
        const test::Pixels shown = test::ScreenPixelsOf(Swatch());
        return shown.At(shown.width / 2, shown.height / 2);
    }
    bool Shows(const wchar_t* label, const wchar_t* channels, std::uint32_t pixel) const {
        return Label() == label && Channels() == channels && SwatchPixel() == pixel;
    }
};

class ColourSelectDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(skin.language.Loaded());
        ASSERT_TRUE(host.Open(700, 600));
    }

    // Runs `run` (which shows the dialog modally over the host) while `script` drives the
    // dialog from a second thread once it shows. A script that leaves the dialog open fails
    // and has it closed, so no test waits forever.
    void Drive(const std::function<void()>& run, const std::function<void(const DialogWindows&)>& script) {
        const DWORD thread = GetCurrentThreadId();
        bool shown = false, leftOpen = false;
        test::InputScript input([&] {
            const DialogWindows windows{test::WaitForWindow(thread, nullptr, host.Handle())};
            shown = windows.dialog != nullptr;
            if (!shown) return;
            script(windows);
            if (!WaitFor([&] { return !IsWindow(windows.dialog); })) {
                leftOpen = true;
                PostMessageW(windows.dialog, WM_CLOSE, 0, 0);
            }
        });
        run();
        input.Join();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(leftOpen);
    }

    // Replaces a channel field's number by `text`, typed as a user types it.
    static void TypeChannel(const DialogWindows& windows, int index, const wchar_t* text) {
        ClickOn(windows.Channel(index));
        test::Key(VK_END);
        for (int i = 0; i < 3; ++i) test::Key(VK_BACK);
        test::Type(text);
    }
    static void TypeHex(const DialogWindows& windows, const wchar_t* text) {
        ClickOn(windows.Hex());
        test::Key(VK_END);
        for (int i = 0; i < 7; ++i) test::Key(VK_BACK);
        test::TypeText(text);
    }

    test::StagedSkin skin;
    test::RecordingHost host;
};

TEST_F(ColourSelectDialogTest, TypedChannelValuesSetTheColourAndConfirmReturnsIt) {
    std::uint32_t colour = 0x0000FF;
    bool confirmed = false, initial = false, typed = false;
    Drive([&] { confirmed = RunColourSelectDialog(host.Handle(), skin.context, colour); },
          [&](const DialogWindows& windows) {
              initial = WaitFor([&] { return windows.Shows(L"FF0000", L"255,0,0", 0xFF0000); });
              TypeChannel(windows, 1, L"143");
              typed = WaitFor([&] { return windows.Shows(L"FF8F00", L"255,143,0", 0xFF8F00); });
              RECT area{};
              GetWindowRect(windows.dialog, &area);
              EXPECT_TRUE(test::SaveScreenshot(area, L"colour_dialog"));
              TypeChannel(windows, 2, L"64");
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"FF8F40", L"255,143,64", 0xFF8F40); }));
              // Under the pointer the caption turns this dialog's blue, not the 42,91,131 of the
              // other dialogs.
              const HWND confirm = windows.Button(ColourSelectDialog::kConfirmKey);
              EXPECT_FALSE(Holds(test::ScreenPixelsOf(confirm), kCaptionLit));
              test::PointerTo(confirm, CentreOf(confirm));
              EXPECT_TRUE(WaitFor([&] { return Holds(test::ScreenPixelsOf(confirm), kCaptionLit); }));
              EXPECT_FALSE(Holds(test::ScreenPixelsOf(confirm), 0x2A5B83));
              ClickOn(confirm);
          });
    EXPECT_TRUE(initial) << "the dialog opens on the caller's colour";
    EXPECT_TRUE(typed) << "green 143 on red";
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(colour, 0x408FFFu);
}

TEST_F(ColourSelectDialogTest, EachPresetsToolTipNamesItsColour) {
    const wchar_t* tips[] = {L"Red #FF0000",  L"Cyan #00FFFF",   L"Green #00FF00",
                             L"Blue #0000FF", L"Yellow #FFFF00", L"Magenta #FF00FF"};
    std::uint32_t colour = 0x008FFF;
    Drive([&] { RunColourSelectDialog(host.Handle(), skin.context, colour); },
          [&](const DialogWindows& windows) {
              for (int i = 0; i < 6; ++i) {
                  const HWND preset = windows.Button(ColourSelectDialog::kFirstPresetKey + i);
                  const POINT centre = CentreOf(preset);
                  test::PointerTo(preset, centre);
                  test::PointerTo(preset, POINT{centre.x + 1, centre.y});
                  EXPECT_TRUE(WaitFor([&] { return ShownTip(windows.dialog) == tips[i]; }))
                      << "preset " << i << " shows \"" << ShownTip(windows.dialog).c_str() << "\"";
              }
              ClickOn(windows.Button(ColourSelectDialog::kCancelKey));
          });
}

TEST_F(ColourSelectDialogTest, APresetMovesThePlaneAndCancelLeavesTheCallersColour) {
    std::uint32_t colour = 0x008FFF;
    bool confirmed = true;
    Drive([&] { confirmed = RunColourSelectDialog(host.Handle(), skin.context, colour); },
          [&](const DialogWindows& windows) {
              ClickOn(windows.Button(ColourSelectDialog::kFirstPresetKey + 1));  // cyan
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"00FFFF", L"0,255,255", 0x00FFFF); }));
              ClickOn(windows.Button(ColourSelectDialog::kCancelKey));
          });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(colour, 0x008FFFu);

    // The same through the object: the plane's point and the bar stand on the preset.
    ColourSelectDialog dialog(skin.context, 0x008FFF);
    INT_PTR result = 0;
    Drive([&] { result = dialog.Run(host.Handle()); },
          [&](const DialogWindows& windows) {
              ClickOn(windows.Button(ColourSelectDialog::kFirstPresetKey + 4));  // yellow
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"FFFF00", L"255,255,0", 0xFFFF00); }));
              ClickOn(windows.Button(ColourSelectDialog::kCancelKey));
          });
    EXPECT_EQ(result, IDCANCEL);
    const ColourPoint yellow = PointFromColour(3, Rgb{255, 255, 0});
    EXPECT_EQ(dialog.Plane().Point(), yellow);
    EXPECT_EQ(dialog.Plane().GetColour(), 0x00FFFFu);
    EXPECT_EQ(dialog.Bar().Value(), BarComponentEnd(3) - yellow.z);
}

// Beside the new colour, in the other half of the swatch's place, the opening colour stays
// whatever is chosen; one click on it takes it back into the plane, the fields and the value, and
// confirm returns it.
TEST_F(ColourSelectDialogTest, TheOpeningColourStandsBesideTheNewOneAndAClickTakesItBack) {
    std::uint32_t colour = 0x40A0C0;  // shows as C0A040
    bool confirmed = false;
    Drive([&] { confirmed = RunColourSelectDialog(host.Handle(), skin.context, colour); },
          [&](const DialogWindows& windows) {
              // Every pixel of a patch inside its frame has the colour.
              const auto patchIs = [](HWND swatch, std::uint32_t pixel) {
                  const test::Pixels shown = test::ScreenPixelsOf(swatch);
                  if (shown.width < 8 || shown.height < 8) return false;
                  for (int y = 2; y < shown.height - 1; ++y)
                      for (int x = 2; x < shown.width - 1; ++x)
                          if (shown.At(x, y) != pixel) return false;
                  return true;
              };
              ASSERT_NE(windows.Opening(), nullptr);
              // The two share the skin's place of the swatch, side by side, the new one at the left.
              RECT newPlace{}, openingPlace{};
              GetWindowRect(windows.Swatch(), &newPlace);
              GetWindowRect(windows.Opening(), &openingPlace);
              EXPECT_EQ(newPlace.right, openingPlace.left);
              EXPECT_EQ(newPlace.top, openingPlace.top);
              EXPECT_EQ(newPlace.bottom, openingPlace.bottom);
              EXPECT_EQ(newPlace.right - newPlace.left, openingPlace.right - openingPlace.left);
              EXPECT_TRUE(WaitFor([&] { return patchIs(windows.Swatch(), 0xC0A040) && patchIs(windows.Opening(), 0xC0A040); }))
                  << "both show the opening colour";

              ClickOn(windows.Button(ColourSelectDialog::kFirstPresetKey + 5));  // magenta
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"FF00FF", L"255,0,255", 0xFF00FF); }));
              EXPECT_TRUE(WaitFor([&] { return patchIs(windows.Swatch(), 0xFF00FF); }));
              EXPECT_TRUE(patchIs(windows.Opening(), 0xC0A040)) << "the opening colour moved with the new one";
              RECT area{};
              GetWindowRect(windows.dialog, &area);
              EXPECT_TRUE(test::SaveScreenshot(area, L"colour_dialog_opening_colour"));

              ClickOn(windows.Opening());
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"C0A040", L"192,160,64", 0xC0A040); }))
                  << "taken back: " << windows.Label().c_str();
              EXPECT_TRUE(WaitFor([&] { return patchIs(windows.Swatch(), 0xC0A040); }));
              ClickOn(windows.Button(ColourSelectDialog::kConfirmKey));
          });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(colour, 0x40A0C0u);
}

// Typed, pasted, committed by Enter or by the focus leaving; whatever is refused gives way to
// the current colour again.
TEST_F(ColourSelectDialogTest, TheHexValueIsAnInputToo) {
    std::uint32_t colour = 0x0000FF;
    bool confirmed = false;
    Drive([&] { confirmed = RunColourSelectDialog(host.Handle(), skin.context, colour); },
          [&](const DialogWindows& windows) {
              TypeHex(windows, L"#00ff80");
              test::Key(VK_RETURN);
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"00FF80", L"0,255,128", 0x00FF80); }))
                  << "lower case with a hash, on Enter";

              TypeHex(windows, L"12G456");
              test::Key(VK_RETURN);
              EXPECT_TRUE(WaitFor([&] { return windows.Label() == L"00FF80"; })) << "refused";
              EXPECT_EQ(windows.SwatchPixel(), 0x00FF80u);

              TypeHex(windows, L"3366cc");
              test::Key(VK_TAB);  // the focus leaves
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"3366CC", L"51,102,204", 0x3366CC); }))
                  << "on focus loss";

              ClickOn(windows.Hex());
              if (OpenClipboard(nullptr)) {
                  EmptyClipboard();
                  const wchar_t pasted[] = L"#A0b0C0";
                  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
                  std::memcpy(GlobalLock(memory), pasted, sizeof pasted);
                  GlobalUnlock(memory);
                  SetClipboardData(CF_UNICODETEXT, memory);  // the clipboard owns it now
                  CloseClipboard();
              }
              test::Key(VK_END);
              for (int i = 0; i < 7; ++i) test::Key(VK_BACK);
              test::KeyDown(VK_CONTROL);
              test::Key('V');
              test::KeyUp(VK_CONTROL);
              test::Key(VK_RETURN);
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"A0B0C0", L"160,176,192", 0xA0B0C0); }))
                  << "pasted";
              // Straight from typing to confirm: the click takes the focus, which commits first.
              TypeHex(windows, L"112233");
              ClickOn(windows.Button(ColourSelectDialog::kConfirmKey));
          });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(colour, 0x332211u);
}

// The value reached by a click or by Tab is selected whole, so what is typed replaces it; a refused
// value turns back and is selected whole again.
TEST_F(ColourSelectDialogTest, TheHexValueIsSelectedWholeWhenReachedAndWhenRefused) {
    std::uint32_t colour = 0x0000FF;
    bool confirmed = false;
    const auto wholeSelected = [](HWND field) {
        DWORD start = 1, end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthW(field)) && end > 0;
    };
    Drive([&] { confirmed = RunColourSelectDialog(host.Handle(), skin.context, colour); },
          [&](const DialogWindows& windows) {
              ClickOn(windows.Hex());
              EXPECT_TRUE(WaitFor([&] { return wholeSelected(windows.Hex()); })) << "after a click";
              test::TypeText(L"123456");
              test::Key(VK_RETURN);
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"123456", L"18,52,86", 0x123456); }))
                  << "typed over a click: " << windows.Label();

              ClickOn(windows.Channel(2));
              test::Key(VK_TAB);
              EXPECT_TRUE(WaitFor([&] { return FocusOf(windows.dialog) == windows.Hex(); }));
              EXPECT_TRUE(WaitFor([&] { return wholeSelected(windows.Hex()); })) << "after Tab";
              test::TypeText(L"abcdef");
              test::Key(VK_TAB);
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"ABCDEF", L"171,205,239", 0xABCDEF); }))
                  << "typed over Tab: " << windows.Label();

              test::Key(VK_TAB, true);
              EXPECT_TRUE(WaitFor([&] { return FocusOf(windows.dialog) == windows.Hex(); }));
              test::TypeText(L"12G4");
              test::Key(VK_RETURN);
              EXPECT_TRUE(WaitFor([&] { return windows.Label() == L"ABCDEF" && wholeSelected(windows.Hex()); }))
                  << "refused: " << windows.Label();
              EXPECT_EQ(windows.SwatchPixel(), 0xABCDEFu);
              ClickOn(windows.Button(ColourSelectDialog::kConfirmKey));
          });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(colour, 0xEFCDABu);
}

// Tab visits plane, bar, the three channels, the value and both buttons; the plane's and the
// bar's keys reach them; Enter, Escape and Space end nothing.
TEST_F(ColourSelectDialogTest, TheKeyboardReachesEveryFieldAndEndsNothing) {
    std::uint32_t colour = 0x00FF00;  // green: hue 120 degrees, full saturation and value
    bool confirmed = false;
    Drive([&] { confirmed = RunColourSelectDialog(host.Handle(), skin.context, colour); },
          [&](const DialogWindows& windows) {
              ClickOn(windows.Hex());
              const HWND order[] = {
                  windows.Button(ColourSelectDialog::kConfirmKey),
                  windows.Button(ColourSelectDialog::kCancelKey),
                  windows.Plane(),
                  windows.Bar(),
                  windows.Channel(0),
                  windows.Channel(1),
                  windows.Channel(2),
                  windows.Hex(),
              };
              EXPECT_TRUE(WaitFor([&] { return FocusOf(windows.dialog) == windows.Hex(); }));
              for (HWND next : order) {
                  test::Key(VK_TAB);
                  EXPECT_TRUE(WaitFor([&] { return FocusOf(windows.dialog) == next; }))
                      << "Tab to control " << GetDlgCtrlID(next);
              }
              // Back to the plane. Home is white: no saturation, full value. The fields echo
              // 255, 255, 255; were the plane given white again, it would lose the hue there.
              for (int i = 0; i < 5; ++i) test::Key(VK_TAB, true);
              EXPECT_TRUE(WaitFor([&] { return FocusOf(windows.dialog) == windows.Plane(); }));
              test::Key(VK_HOME);
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"FFFFFF", L"255,255,255", 0xFFFFFF); }));
              test::Key(VK_PRIOR);  // the top-right corner: the hue, full
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"00FF00", L"0,255,0", 0x00FF00); }))
                  << "the hue kept through white";
              // The bar: End is hue 0 on a reversed bar.
              test::Key(VK_TAB);
              EXPECT_TRUE(WaitFor([&] { return FocusOf(windows.dialog) == windows.Bar(); }));
              test::Key(VK_END);
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"FF0000", L"255,0,0", 0xFF0000); }));

              // Enter, Escape and Space on a button, on the plane and in a field; then a value
              // typed and committed with Enter shows they all went by with the dialog open.
              for (HWND target : {windows.Button(ColourSelectDialog::kConfirmKey), windows.Plane()}) {
                  SendMessageW(windows.dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
                  EXPECT_TRUE(WaitFor([&] { return FocusOf(windows.dialog) == target; }));
                  for (WORD key : kEndingKeys) test::Key(key);
              }
              ClickOn(windows.Channel(0));
              for (WORD key : kEndingKeys) test::Key(key);
              TypeHex(windows, L"102030");
              for (WORD key : kEndingKeys) test::Key(key);
              EXPECT_TRUE(WaitFor([&] { return windows.Shows(L"102030", L"16,32,48", 0x102030); }));
              EXPECT_TRUE(IsWindowVisible(windows.dialog));
              ClickOn(windows.Button(ColourSelectDialog::kConfirmKey));
          });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(colour, 0x302010u);
}

}  // namespace
}  // namespace tavrin
