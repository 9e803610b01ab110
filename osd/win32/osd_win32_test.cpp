// OSD.exe driven as a process, the way the device service drives it: requests posted to the
// hidden window found by its title, the overlay found by its class and looked at on screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/display_scale.h"
#include "common/osd_protocol.h"
#include "common/win32/display_awareness.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/user_handles.h"
#include "testing/scratch_folder.h"
#include "testing/win32/osd_process.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin::osdtest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Appearance {
    BYTE alpha;
    COLORREF background;
};
constexpr Appearance kDefaultLook{125, RGB(143, 50, 240)};

std::string SettingIni(const std::vector<std::uint8_t>& record) {
    return "[OSDSetting]\r\nconfig=" + StructValue(record) + "\r\n";
}

std::u16string Ascii16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

std::string WithBadChecksum(std::string ini) {
    // The last two digits before the line end are the checksum.
    const auto at = ini.size() - 4;
    ini[at] = ini[at] == '0' ? '1' : '0';
    return ini;
}

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// The display scale of the primary screen, where the overlay shows: the Wine prefix's.
DisplayScale ScreenScale() { return ScaleOfDpi(DpiAtPoint(POINT{0, 0})); }

// A text in the overlay's font at a scale: the system's default face, cell height 25 at 100 %.
SIZE TextSizeAt(std::wstring_view text, DisplayScale scale) {
    const WindowDc screen(nullptr);
    const Font font(CreateFontW(scale.Px(25), 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                L""));
    SIZE size{};
    const Selection selected(screen.Get(), font.Get());
    GetTextExtentPoint32W(screen.Get(), text.data(), static_cast<int>(text.size()), &size);
    return size;
}

// The overlay around a text: 56 high and 30 of margin either side at 100 %, its right edge on
// the screen's and its bottom edge on the task bar's top at every scale.
RECT ExpectedPlacement(std::wstring_view text, int taskBar, DisplayScale scale = ScreenScale()) {
    const int width = TextSizeAt(text, scale).cx + 2 * scale.Px(30);
    const int top = ScreenHeight() - taskBar - scale.Px(56);
    return {ScreenWidth() - width, top, ScreenWidth(), top + scale.Px(56)};
}

::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected) {
    if (EqualRect(&actual, &expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rect " << actual.left << "," << actual.top << " " << actual.right - actual.left << "x"
           << actual.bottom - actual.top << ", expected " << expected.left << "," << expected.top << " "
           << expected.right - expected.left << "x" << expected.bottom - expected.top;
}

// Checks the overlay's look on screen: alpha, background, white text.
void ExpectLook(HWND overlay, const Appearance& look) {
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(overlay, &key, &alpha, &flags));
    EXPECT_EQ(alpha, look.alpha);
    EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(flags & LWA_COLORKEY, 0u);
    const RECT rect = WindowRect(overlay);
    // Corners of the overlay are free of text: 30 pixels of margin, text centred vertically.
    EXPECT_EQ(ScreenPixel(rect.left + 10, rect.top + 4), look.background);
    EXPECT_EQ(ScreenPixel(rect.right - 10, rect.bottom - 4), look.background);
    const RECT textBand{rect.left + 30, rect.top + 10, rect.right - 30, rect.bottom - 10};
    EXPECT_TRUE(ScreenHasColour(textBand, kWhite)) << "no white text on the overlay";
}

// Waits until the overlay has this rectangle; false when it has not after a second.
bool WaitForRect(HWND overlay, const RECT& expected) {
    const ULONGLONG end = GetTickCount64() + 1000;
    for (;;) {
        const RECT rect = WindowRect(overlay);
        if (EqualRect(&rect, &expected)) return true;
        if (GetTickCount64() >= end) return false;
        Pump(10);
    }
}

// The smallest rectangle around the pixels that are not the background (the text's ink), in the
// picture's own coordinates; empty when there are none.
RECT InkBox(const test::Pixels& pixels, std::uint32_t background) {
    RECT box{pixels.width, pixels.height, 0, 0};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.At(x, y) == background) continue;
            box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
        }
    }
    return IsRectEmpty(&box) ? RECT{} : box;
}

// One OSD.exe in a folder of its own, its hidden window found.
struct Running {
    testing::ScratchFolder scratch;
    std::wstring folder = scratch.Prefix();
    std::optional<OsdProcess> process;
    HWND window = nullptr;

    explicit Running(const std::optional<std::string>& configIni = std::nullopt) {
        if (!PrepareCase(folder, configIni)) return;
        process.emplace(folder + L"OSD.exe");
        window = process->WaitForWindow();
    }
    bool Ready() const { return window != nullptr; }
    DWORD Id() const { return process->Id(); }
    void Post(UINT message, WPARAM wparam, LPARAM lparam = 0) const {
        PostMessageW(window, message, wparam, lparam);
    }
    void Send(UINT message, WPARAM wparam, LPARAM lparam = 0) const {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, 5000, &result);
    }
    HWND ShowProfile(WORD index = 0) const {
        Post(kOsdShowRequest, kOsdProfile, MAKELPARAM(0, index));
        HWND overlay = WaitForOverlay(Id());
        Pump(200);  // a few redraws
        return overlay;
    }
    // Ends the program with kind 30, as the device service does.
    std::optional<DWORD> Close() {
        Post(kOsdShowRequest, kOsdClose);
        return process->WaitForExit();
    }
};

TEST(OsdProgram, ShowsEachOverlayKindWithItsTextPlaceAndLook) {
    struct Case {
        const wchar_t* name;
        std::optional<std::string> config;
        int taskBar;  // 0: no task bar
        WPARAM kind;
        LPARAM lparam;
        std::wstring text;  // the overlay is sized to it
        Appearance look;
        bool screenshot;
    };
    const Case cases[] = {
        {L"profile", std::nullopt, 40, kOsdProfile, MAKELPARAM(0, 0), L"Profile 1", kDefaultLook, true},
        {L"profile_no_taskbar", std::nullopt, 0, kOsdProfile, MAKELPARAM(7, 4), L"Profile 5", kDefaultLook,
         false},
        {L"message", "[OSDData]\r\nMessage=Lighting saved to the keyboard\r\n", 40, kOsdMessage, 0,
         L"Lighting saved to the keyboard", kDefaultLook, true},
        {L"macro", "[MacroOSD]\r\nNumber=22\r\nMacroName=Combo\r\n", 40, kOsdMacro, 0, L"F_03: Combo",
         kDefaultLook, true},
        {L"macro_first_slot", "[MacroOSD]\r\nNumber=0\r\nMacroName=Jump\r\n", 0, kOsdMacro, 0, L"M_01: Jump",
         kDefaultLook, false},
        {L"macro_no_keys", std::nullopt, 0, kOsdMacro, 0, L"M_01: ", kDefaultLook, false},
        {L"record_green",
         SettingIni(SettingRecord(kOsdSettingRecordBytes, 3, 2)),
         40,
         kOsdProfile,
         0,
         L"Profile 1",
         {200, RGB(0, 153, 68)},
         true},
        {L"record_opaque",
         SettingIni(SettingRecord(kOsdSettingRecordBytes, 0, 0)),
         0,
         kOsdProfile,
         0,
         L"Profile 1",
         {255, RGB(53, 95, 119)},
         false},
        {L"record_out_of_range",
         SettingIni(SettingRecord(kOsdSettingRecordBytes, 7, 9)),
         0,
         kOsdProfile,
         0,
         L"Profile 1",
         {25, RGB(143, 50, 240)},
         false},
        {L"record_option_640", SettingIni(SettingRecord(640, 3, 2)), 0, kOsdProfile, 0, L"Profile 1",
         kDefaultLook, false},
        {L"record_bad_checksum", WithBadChecksum(SettingIni(SettingRecord(kOsdSettingRecordBytes, 3, 2))), 0,
         kOsdProfile, 0, L"Profile 1", kDefaultLook, false},
        {L"utf16",
         Utf16File(u"[OSDSetting]\r\nconfig=" +
                   Ascii16(StructValue(SettingRecord(kOsdSettingRecordBytes, 4, 1))) +
                   u"\r\n[OSDData]\r\nMessage=Caf\u00e9 ready\r\n"),
         40,
         kOsdMessage,
         0,
         L"Caf\u00e9 ready",
         {225, RGB(29, 32, 136)},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << std::string(c.name, c.name + wcslen(c.name)));
        std::optional<TaskBarStandIn> taskBar;
        if (c.taskBar > 0) taskBar.emplace(c.taskBar);
        Running osd(c.config);
        ASSERT_TRUE(osd.Ready());

        osd.Post(kOsdShowRequest, c.kind, c.lparam);
        HWND overlay = WaitForOverlay(osd.Id());
        ASSERT_NE(overlay, nullptr);
        Pump(300);
        EXPECT_TRUE(SameRect(WindowRect(overlay), ExpectedPlacement(c.text, c.taskBar)));
        const LONG extended = GetWindowLongW(overlay, GWL_EXSTYLE);
        EXPECT_EQ(extended & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED),
                  WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
        EXPECT_EQ(GetWindowTextLengthW(overlay), 0);
        ExpectLook(overlay, c.look);
        if (c.screenshot) {
            const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            EXPECT_TRUE(test::SaveScreenshot(screen, std::wstring(L"osd_") + c.name));
        }

        EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
        // The program never writes a file.
        std::vector<std::wstring> files = FilesIn(osd.folder);
        std::sort(files.begin(), files.end());
        std::vector<std::wstring> expected{L"OSD.exe"};
        if (c.config) expected.push_back(L"config.ini");
        EXPECT_EQ(files, expected);
        if (c.config) {
            EXPECT_EQ(ReadFileBytes(osd.folder + L"config.ini"), *c.config);
        }
    }
}

TEST(OsdProgram, HiddenWindowIsAZeroSizedTopMostPopup) {
    Running osd;
    ASSERT_TRUE(osd.Ready());
    wchar_t name[64] = {};
    GetClassNameW(osd.window, name, 64);
    EXPECT_STREQ(name, kOsdWindowName);
    EXPECT_FALSE(IsWindowVisible(osd.window));
    const RECT rect = WindowRect(osd.window);
    EXPECT_TRUE(SameRect(rect, RECT{0, 0, 0, 0}));
    EXPECT_NE(GetWindowLongW(osd.window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_TRUE(WindowsOf(osd.Id(), kOsdOverlayClass).empty()) << "an overlay before any request";
    EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
}

TEST(OsdProgram, IconAndVersionResourcesAreThePrograms) {
    const std::wstring exe = TestFolder() + L"OSD.exe";
    const ModuleHandle module(LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        const Icon icon(static_cast<HICON>(
            LoadImageW(module.Get(), MAKEINTRESOURCEW(101), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        ASSERT_TRUE(icon);
        // Drawn on black: the suite's icon look, a dark tile with an accent-blue rim around a
        // screen whose overlay bar is lit.
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        const WindowDc screen(nullptr);
        const MemoryDc memory(screen.Get());
        const Bitmap dib(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        ASSERT_TRUE(memory && dib);
        {
            const Selection selected(memory.Get(), dib.Get());
            ASSERT_TRUE(DrawIconEx(memory.Get(), 0, 0, icon.Get(), size, size, 0, nullptr, DI_NORMAL));
        }
        GdiFlush();
        int accent = 0, lit = 0;
        const auto* pixel = static_cast<const std::uint8_t*>(bits);
        for (int i = 0; i < size * size; ++i, pixel += 4) {
            const int b = pixel[0], g = pixel[1], r = pixel[2];
            if (b > 140 && b > r + 60) ++accent;
            if (r < 100 && g > 170 && b > 230) ++lit;
        }
        EXPECT_GT(accent, size * size / 20);
        EXPECT_GT(lit, size * size / 40);
    }

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, data.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\OriginalFilename", &value, &length));
    EXPECT_STREQ(static_cast<const wchar_t*>(value), L"OSD.exe");
}

TEST(OsdProgram, SecondStartEndsWithOneAndLeavesTheFirstAlone) {
    Running first;
    ASSERT_TRUE(first.Ready());
    OsdProcess second(first.folder + L"OSD.exe");
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(), std::optional<DWORD>(1));
    EXPECT_TRUE(WindowsOf(second.Id(), kOsdWindowName).empty());
    EXPECT_TRUE(IsWindow(first.window));
    EXPECT_NE(first.ShowProfile(), nullptr) << "the first instance no longer answers";
    EXPECT_EQ(first.Close(), std::optional<DWORD>(0));
}

TEST(OsdProgram, OverlayEndsTwoSecondsAfterTheLatestRequestOfItsKind) {
    Running osd;
    ASSERT_TRUE(osd.Ready());

    // A single request: gone after its end timer.
    ULONGLONG start = GetTickCount64();
    HWND overlay = osd.ShowProfile();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(WaitForNoOverlay(osd.Id(), 6000));
    const ULONGLONG shown = GetTickCount64() - start;
    EXPECT_GE(shown, 1900u);
    EXPECT_LE(shown, 4000u);

    // A repeat one second later keeps the same overlay past the first two seconds.
    start = GetTickCount64();
    overlay = osd.ShowProfile();
    ASSERT_NE(overlay, nullptr);
    Pump(static_cast<DWORD>(std::max<LONGLONG>(0, 1000 - static_cast<LONGLONG>(GetTickCount64() - start))));
    osd.Post(kOsdShowRequest, kOsdProfile, MAKELPARAM(0, 1));
    Pump(static_cast<DWORD>(std::max<LONGLONG>(0, 2500 - static_cast<LONGLONG>(GetTickCount64() - start))));
    EXPECT_TRUE(IsWindow(overlay) && IsWindowVisible(overlay)) << "gone before the repeat's end";
    EXPECT_EQ(WaitForOverlay(osd.Id(), 0), overlay) << "the repeat made a new overlay";
    EXPECT_TRUE(SameRect(WindowRect(overlay), ExpectedPlacement(L"Profile 2", 0)));
    ASSERT_TRUE(WaitForNoOverlay(osd.Id(), 6000));
    EXPECT_GE(GetTickCount64() - start, 2900u);

    EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
}

TEST(OsdProgram, MessageReplacesAProfileAtOnceFirst236WideThenSizedToTheWiderText) {
    Running osd("[OSDData]\r\nMessage=Hi\r\n");
    ASSERT_TRUE(osd.Ready());
    // "Hi" is narrower than the profile text shown before it: the overlay keeps the profile's width.
    const RECT finalRect = ExpectedPlacement(L"Profile 3", 0);
    const DisplayScale scale = ScreenScale();
    const RECT first{ScreenWidth() - scale.Px(236), ScreenHeight() - scale.Px(56), ScreenWidth(),
                     ScreenHeight()};

    // The first placement lasts until the first redraw, 50 ms later: an observation counts only
    // when it was made well inside that window.
    bool observed = false;
    for (int attempt = 0; attempt < 5 && !observed; ++attempt) {
        HWND profile = osd.ShowProfile(2);
        ASSERT_NE(profile, nullptr);
        LARGE_INTEGER frequency, before, after;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&before);
        osd.Send(kOsdShowRequest, kOsdMessage);
        HWND message = WaitForOverlay(osd.Id(), 0);
        const RECT rect = message ? WindowRect(message) : RECT{};
        QueryPerformanceCounter(&after);
        const double ms = 1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                          static_cast<double>(frequency.QuadPart);
        EXPECT_FALSE(IsWindow(profile)) << "the profile overlay was not replaced at once";
        ASSERT_NE(message, nullptr);
        EXPECT_NE(message, profile);
        if (ms < 25.0) {
            observed = true;
            EXPECT_TRUE(SameRect(rect, first));
        }
        Pump(200);
        EXPECT_TRUE(SameRect(WindowRect(message), finalRect));
        osd.Send(kOsdShowRequest, kOsdRemove);
    }
    EXPECT_TRUE(observed) << "the first placement could not be seen in time";
    EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
}

TEST(OsdProgram, RemoveAndNoEffectRequests) {
    Running osd;
    ASSERT_TRUE(osd.Ready());
    HWND overlay = osd.ShowProfile();
    ASSERT_NE(overlay, nullptr);
    osd.Send(kOsdShowRequest, kOsdNoEffect);
    Pump(100);
    EXPECT_TRUE(IsWindowVisible(overlay)) << "kind 20 removed the overlay";
    osd.Send(kOsdShowRequest, kOsdRemove);
    EXPECT_TRUE(WindowsOf(osd.Id(), kOsdOverlayClass).empty()) << "kind 10 left the overlay";
    osd.ShowProfile();
    osd.Send(kOsdShowRequest, 99);
    EXPECT_TRUE(WindowsOf(osd.Id(), kOsdOverlayClass).empty()) << "an unknown kind left the overlay";
    EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
}

TEST(OsdProgram, KeyDownsPostedToTheHiddenWindow) {
    struct Case {
        const wchar_t* name;
        WPARAM key;
        bool ends;
    };
    const Case cases[] = {
        {L"key-escape", VK_ESCAPE, true},
        {L"key-f12", VK_F12, true},
        {L"key-f1", VK_F1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Running osd;
        ASSERT_TRUE(osd.Ready());
        ASSERT_NE(osd.ShowProfile(), nullptr);
        osd.Post(WM_KEYDOWN, c.key);
        if (c.ends) {
            EXPECT_EQ(osd.process->WaitForExit(), std::optional<DWORD>(0));
        } else {
            EXPECT_TRUE(WaitForNoOverlay(osd.Id(), 1000)) << "F1 left the overlay";
            EXPECT_FALSE(osd.process->WaitForExit(300).has_value()) << "F1 ended the program";
            EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
        }
    }
}

TEST(OsdProgram, KindThirtyRemovesTheOverlayAndEndsWithZero) {
    Running osd;
    ASSERT_TRUE(osd.Ready());
    HWND overlay = osd.ShowProfile();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
    EXPECT_FALSE(IsWindow(overlay));
    EXPECT_FALSE(IsWindow(osd.window));
}

TEST(OsdProgram, AppearanceRequestColourAtOnceTransparencyWithTheNextOverlay) {
    Running osd;
    ASSERT_TRUE(osd.Ready());
    HWND overlay = osd.ShowProfile();
    ASSERT_NE(overlay, nullptr);
    osd.Post(kOsdAppearanceRequest, 0, MAKELPARAM(2, 3));  // transparency 2, colour 3
    Pump(300);
    ExpectLook(overlay, {125, RGB(0, 153, 68)});
    osd.Send(kOsdShowRequest, kOsdRemove);
    overlay = osd.ShowProfile();
    ASSERT_NE(overlay, nullptr);
    ExpectLook(overlay, {200, RGB(0, 153, 68)});

    // Colour 7 is out of range, transparency 9 is not.
    osd.Post(kOsdAppearanceRequest, 0, MAKELPARAM(9, 7));
    osd.Send(kOsdShowRequest, kOsdRemove);
    overlay = osd.ShowProfile();
    ASSERT_NE(overlay, nullptr);
    ExpectLook(overlay, {25, RGB(0, 153, 68)});

    osd.Post(kOsdAppearanceRequest, 0, MAKELPARAM(10, 5));  // transparency 10 is out of range
    osd.Send(kOsdShowRequest, kOsdRemove);
    overlay = osd.ShowProfile();
    ASSERT_NE(overlay, nullptr);
    ExpectLook(overlay, {25, RGB(0, 160, 233)});
    EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
}

// The device service cannot tell the overlay's scale; the overlay takes the one that
// WM_DPICHANGED brings, as a window moved to another screen does, from its next frame on: its
// place on the task bar at the screen's right edge, its height and margins, and a font chosen
// by the scaled height, whose text shows whole inside the margins. Back at the first scale it
// is the first overlay again to the pixel.
TEST(OsdProgram, OverlayTakesEachDisplayScaleItIsSentWithItsTextWholeInside) {
    struct Case {
        const wchar_t* name;
        WPARAM kind;
        LPARAM lparam;
        std::optional<std::string> config;
        std::wstring text;
    };
    const Case cases[] = {
        {L"profile", kOsdProfile, MAKELPARAM(0, 2), std::nullopt, L"Profile 3"},
        {L"message", kOsdMessage, 0, "[OSDData]\r\nMessage=Lighting saved to the keyboard\r\n",
         L"Lighting saved to the keyboard"},
    };
    const DisplayScale start = ScreenScale();
    struct Step {
        unsigned dpi;
        int percent;
    };
    const Step steps[] = {
        {120, 125},
        {144, 150},
        {192, 200},
        {168, 175},
        {0xFFFF, 100},  // any process can send it: a scale no screen has counts as 100 %
        {static_cast<unsigned>(start.Px(96)), start.percent},
    };
    constexpr std::uint32_t kBackground = 0x8F32F0;  // colour 6, as 0x00RRGGBB
    constexpr int kTaskBar = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << std::string(c.name, c.name + wcslen(c.name)));
        TaskBarStandIn taskBar(kTaskBar);
        Running osd(c.config);
        ASSERT_TRUE(osd.Ready());
        osd.Send(kOsdShowRequest, c.kind, c.lparam);
        HWND overlay = WaitForOverlay(osd.Id());
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(WaitForRect(overlay, ExpectedPlacement(c.text, kTaskBar, start)));
        const test::Pixels first = test::ScreenPixels(WindowRect(overlay));
        const RECT firstInk = InkBox(first, kBackground);
        ASSERT_FALSE(IsRectEmpty(&firstInk)) << "no text at the first scale";

        for (const Step& step : steps) {
            SCOPED_TRACE(step.dpi);
            const DisplayScale scale{step.percent};
            // The same request again keeps the overlay (and its scale) for two more seconds.
            osd.Send(kOsdShowRequest, c.kind, c.lparam);
            RECT suggested{0, 0, 0, 0};  // the hidden window's, which stays empty
            osd.Send(WM_DPICHANGED, MAKEWPARAM(step.dpi, step.dpi), reinterpret_cast<LPARAM>(&suggested));
            EXPECT_EQ(WaitForOverlay(osd.Id(), 0), overlay) << "another overlay";
            const RECT expected = ExpectedPlacement(c.text, kTaskBar, scale);
            EXPECT_TRUE(WaitForRect(overlay, expected)) << SameRect(WindowRect(overlay), expected).message();
            EXPECT_TRUE(SameRect(WindowRect(osd.window), RECT{0, 0, 0, 0})) << "the hidden window moved";

            const test::Pixels shown = test::ScreenPixels(WindowRect(overlay));
            ASSERT_FALSE(shown.Empty());
            const RECT ink = InkBox(shown, kBackground);
            const SIZE textSize = TextSizeAt(c.text, scale);
            const int margin = scale.Px(30);
            // Whole: as wide as the text measured in the scaled font, nothing cut at either side.
            EXPECT_GE(ink.left, margin - 1);
            EXPECT_LE(ink.right, margin + textSize.cx + 1);
            EXPECT_GE(ink.right - ink.left, textSize.cx * 9 / 10) << "the text is cut or not scaled";
            // Inside, vertically centred: clear of the top and bottom edges by about the same.
            EXPECT_GT(ink.top, 0);
            EXPECT_LT(ink.bottom, shown.height);
            EXPECT_GE(ink.bottom - ink.top, scale.Px(25) / 2) << "the font is not at the scaled height";
            EXPECT_LE(std::abs(ink.top - (shown.height - ink.bottom)), scale.Px(25) / 2);
            // Scaled, not merely moved: the ink grows with the scale (hinting allows a little).
            const double ratio = static_cast<double>(ink.right - ink.left) / (firstInk.right - firstInk.left);
            EXPECT_NEAR(ratio, static_cast<double>(step.percent) / start.percent, 0.1);
            EXPECT_EQ(shown.At(2, 2), kBackground);
            EXPECT_EQ(shown.At(shown.width - 3, shown.height - 3), kBackground);

            const bool newScale = step.percent != start.percent && step.dpi != 0xFFFF;
            if (newScale && (c.kind == kOsdProfile || step.percent == 200)) {
                const RECT screen{0, 0, ScreenWidth(), ScreenHeight()};
                EXPECT_TRUE(test::SaveScreenshot(
                    screen, std::wstring(L"osd_") + c.name + L"_sent_" + std::to_wstring(step.percent)));
            }
        }
        const test::Pixels last = test::ScreenPixels(WindowRect(overlay));
        EXPECT_TRUE(last.width == first.width && last.height == first.height && last.colours == first.colours)
            << "back at the first scale the overlay is not the first one";
        EXPECT_EQ(osd.Close(), std::optional<DWORD>(0));
    }
}

}  // namespace
}  // namespace tavrin::osdtest
