// Option's windows over the skin sets of 125 and 150 % against the same windows over the set of
// 100 %: what the code places and draws itself (controls inside a skin rectangle, captions,
// labels, list lines, texts of the dialogs) must come as many times as far and as large as at
// 100 % as the scale says, where the pictures of the larger set put everything else; and a click
// at the middle of a control reaches it at the scale wherever it does at 100 %.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/display_scale.h"
#include "common/wide_text.h"
#include "option/app/win32/confirm_dialog.h"
#include "option/keys/win32/keyboard_map_page.h"
#include "option/keys/win32/profile_settings_dialog.h"
#include "option/keys/win32/system_keyboard_layout.h"
#include "option/lighting/win32/advanced_page.h"
#include "option/lighting/win32/colour_select_dialog.h"
#include "option/lighting/win32/lighting_page.h"
#include "option/macros/win32/macro_manager_window.h"
#include "option/settings/settings_block.h"
#include "option/settings/text_field.h"
#include "option/skin/skin_ini.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/fake_keyboard_hook.h"
#include "testing/fake_macro_manager.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

std::wstring SetFolder(DisplayScale scale) {
    return test::ProgramFolder() + ToWide(SkinSetFolderName(scale));
}

bool SetInstalled(DisplayScale scale) {
    return GetFileAttributesW((SetFolder(scale) + L"skin_Config.ini").c_str()) != INVALID_FILE_ATTRIBUTES;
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

private:
    ULONG_PTR token_ = 0;
};

bool NoColourPicked(HWND, SkinContext&, std::uint32_t&) { return false; }

// Pixels of a window where something is drawn over its picture.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> at;
    bool Has(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && at[static_cast<std::size_t>(y) * width + x];
    }
};

// What one window shows at one scale: its size, every window inside it (in creation order, in the
// window's client coordinates), and the pixels of the window and of its captioned buttons.
struct Shown {
    SIZE size{};
    struct Child {
        std::wstring className;
        RECT place{};
        bool visible = false;
        int listItemHeight = 0;       // list boxes only
        int fontHeight = 0;           // controls of the system's classes: the font they were given
        bool takesItsCentre = false;  // a click at its middle reaches it
        RECT captionInk{};            // captioned buttons only: where the caption's pixels are
    };
    std::vector<Child> children;
    Ink ownInk;  // where the window's own drawing (labels, texts) differs from its picture
};

// Where `drawn` differs clearly from `bare` (both of one size), outside the `covered` rectangles.
// Where `drawn` differs clearly from `bare` (both of one size), outside the `covered` rectangles
// and, when given, inside the `shape`.
Ink InkBetween(const test::Pixels& drawn, const test::Pixels& bare, const std::vector<RECT>& covered,
               HRGN shape = nullptr) {
    Ink ink;
    ink.width = std::min(drawn.width, bare.width);
    ink.height = std::min(drawn.height, bare.height);
    ink.at.assign(static_cast<std::size_t>(ink.width) * ink.height, false);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            const POINT at{x, y};
            if (std::any_of(covered.begin(), covered.end(), [&](const RECT& r) { return PtInRect(&r, at); }))
                continue;
            if (shape != nullptr && !PtInRegion(shape, x, y)) continue;
            const std::uint32_t a = drawn.At(x, y), b = bare.At(x, y);
            const int difference = std::abs(int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF)) +
                                   std::abs(int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF)) +
                                   std::abs(int(a & 0xFF) - int(b & 0xFF));
            ink.at[static_cast<std::size_t>(y) * ink.width + x] = difference >= 96;
        }
    }
    return ink;
}

// The box around the ink (within `part` when given).
RECT Bounds(const Ink& ink, const RECT* part = nullptr) {
    RECT box{};
    bool any = false;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            if (!ink.Has(x, y) || (part != nullptr && !PtInRect(part, POINT{x, y}))) continue;
            box = any ? RECT{std::min(box.left, LONG{x}), std::min(box.top, LONG{y}),
                             std::max(box.right, LONG{x + 1}), std::max(box.bottom, LONG{y + 1})}
                      : RECT{x, y, x + 1, y + 1};
            any = true;
        }
    return box;
}

// The texts of the ink, one box each: pixels closer than `reachX` across and `reachY` down belong
// to one text (the letters and words of a label, the lines of a paragraph), labels further apart
// are texts of their own.
// At 100 %: wider than the space between words, lower than the gap between the lines of a
// paragraph, and less than the room between two labels.
constexpr int kWordGap = 10;
constexpr int kLineGap = 5;
std::vector<RECT> Texts(const Ink& ink, int reachX, int reachY) {
    std::vector<int> label(ink.at.size(), -1);
    std::vector<RECT> texts;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (!ink.Has(x, y) || label[static_cast<std::size_t>(y) * ink.width + x] >= 0) continue;
            const int id = static_cast<int>(texts.size());
            RECT box{x, y, x + 1, y + 1};
            std::vector<POINT> queue{{x, y}};
            label[static_cast<std::size_t>(y) * ink.width + x] = id;
            while (!queue.empty()) {
                const POINT p = queue.back();
                queue.pop_back();
                box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
                           std::max(box.bottom, p.y + 1)};
                for (int ny = std::max(0, int(p.y) - reachY);
                     ny <= std::min(ink.height - 1, int(p.y) + reachY); ++ny)
                    for (int nx = std::max(0, int(p.x) - reachX);
                         nx <= std::min(ink.width - 1, int(p.x) + reachX); ++nx) {
                        int& seen = label[static_cast<std::size_t>(ny) * ink.width + nx];
                        if (seen >= 0 || !ink.Has(nx, ny)) continue;
                        seen = id;
                        queue.push_back(POINT{nx, ny});
                    }
            }
            texts.push_back(box);
        }
    }
    return texts;
}

// The pixels of a captioned button with its caption and without.
RECT CaptionInk(BitmapButton& button) {
    const std::u16string caption = button.Caption();
    RedrawWindow(button.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const test::Pixels with = test::ScreenPixelsOf(button.Handle());
    button.SetCaption(u"");
    RedrawWindow(button.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const test::Pixels without = test::ScreenPixelsOf(button.Handle());
    button.SetCaption(caption);
    RedrawWindow(button.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Bounds(InkBetween(with, without, {}));
}

struct Walk {
    HWND root;
    Shown* shown;
};

BOOL CALLBACK SeeChild(HWND child, LPARAM data) {
    const Walk& walk = *reinterpret_cast<const Walk*>(data);
    Shown::Child seen;
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    seen.className = name;
    GetWindowRect(child, &seen.place);
    MapWindowPoints(nullptr, walk.root, reinterpret_cast<POINT*>(&seen.place), 2);
    seen.visible = IsWindowVisible(child) != FALSE;
    if (HWND parent = GetParent(child)) {
        RECT own{};
        GetWindowRect(child, &own);
        POINT centre{(own.left + own.right) / 2, (own.top + own.bottom) / 2};
        ScreenToClient(parent, &centre);
        seen.takesItsCentre = ChildWindowFromPointEx(parent, centre, CWP_SKIPINVISIBLE) == child;
    }
    if (seen.className == L"ListBox" && SendMessageW(child, LB_GETCOUNT, 0, 0) > 0)
        seen.listItemHeight = static_cast<int>(SendMessageW(child, LB_GETITEMHEIGHT, 0, 0));
    if (const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0))) {
        LOGFONTW description{};
        if (GetObjectW(font, sizeof description, &description) != 0)
            seen.fontHeight = std::abs(description.lfHeight);
    }
    auto* button = dynamic_cast<BitmapButton*>(Window::FromHandle(child));
    if (button != nullptr && seen.visible && !button->Caption().empty())
        seen.captionInk = CaptionInk(*button);
    walk.shown->children.push_back(seen);
    return TRUE;
}

Shown Look(SkinnedWindow& window) {
    Shown shown;
    HWND root = window.Handle();
    RECT client{};
    GetClientRect(root, &client);
    shown.size = SIZE{client.right, client.bottom};
    Walk walk{root, &shown};
    EnumChildWindows(root, &SeeChild, reinterpret_cast<LPARAM>(&walk));

    // The window's own drawing: what it shows where no child covers it, against its picture.
    RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<RECT> covered;
    for (const Shown::Child& child : shown.children)
        if (child.visible) covered.push_back(child.place);
    // Outside the window's outline the screen shows what lies behind it.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    const bool shaped = GetWindowRgn(root, shape) != ERROR;
    shown.ownInk = InkBetween(test::ScreenPixelsOf(root), test::PicturePixels(window.Background(), client),
                              covered, shaped ? shape : nullptr);
    DeleteObject(shape);
    return shown;
}

// An edge of 100 % at the scale, within a pixel: the pictures of the larger set are drawn with
// their own rounding.
bool NearScaled(DisplayScale scale, LONG scaled, LONG base) { return std::abs(scaled - scale.Px(base)) <= 1; }
bool NearScaled(DisplayScale scale, const RECT& scaled, const RECT& base) {
    return NearScaled(scale, scaled.left, base.left) && NearScaled(scale, scaled.top, base.top) &&
           NearScaled(scale, scaled.right, base.right) && NearScaled(scale, scaled.bottom, base.bottom);
}
// Text ink: the lines of a font of the scale come as many times as high and as far down, within a
// few pixels. Glyphs of hinted fonts are not as exact across (a line of the larger font runs up
// to a fifth longer than the scale makes it), so across, the text is between seven eighths and
// four thirds of the scale as wide as at 100 %, and one of its ends or its middle (whichever its
// box aligns it by) lies where the scale puts it. A text left at 100 % misses both.
bool InkNearScaled(DisplayScale scale, const RECT& scaled, const RECT& base) {
    const int down = 3 + (scaled.bottom - scaled.top) / 20;
    const bool high = std::abs(scaled.top - scale.Px(base.top)) <= down &&
                      std::abs(scaled.bottom - scale.Px(base.bottom)) <= down;
    const double ratio =
        double(scaled.right - scaled.left) / std::max(1L, base.right - base.left) / scale.Factor();
    const int across = 3 + (scaled.right - scaled.left) / 20;
    const bool anchored =
        std::abs(scaled.left - scale.Px(base.left)) <= across ||
        std::abs(scaled.right - scale.Px(base.right)) <= across ||
        std::abs((scaled.left + scaled.right) - scale.Px(base.left + base.right)) <= 2 * across;
    return high && anchored && ratio >= 0.87 && ratio <= 1.34;
}

std::string Text(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// One set of skins with everything a window of Option needs around it.
struct ScaledSide {
    explicit ScaledSide(DisplayScale scale)
        : context{reader, language, FromWide(SetFolder(scale)), nullptr, {}, scale} {
        ClearSettingsBlock(*working);
        ResetToDefaults(*working, language);
        working->CurrentProfile = 0;
        // A macro of a few events, so that both lists of the macro manager have lines.
        MacroRecord record{};
        const std::u16string name = u"Macro01";
        SetText(record.name, name);
        record.repeatCount = 1;
        for (int i = 0; i < 4; ++i)
            record.events[i] =
                MacroEvent::Make(4, i % 2 == 0 ? KeyTransition::Press : KeyTransition::Release, 50).value;
        record.eventCount = 4;
        library.Append(record);
        store.file = {record};
    }
    // The page area's size, at the host's corner: a larger page where the main window has it
    // would reach past the test screen's lower edge.
    RECT PageArea() const {
        const SkinIni main(reader, context.skinFolder, u"skin_Config.ini");
        const SkinRect area = main.Position(u"PAGEPOSITION", u"1").rect;
        return RECT{0, 0, area.Width(), area.Height()};
    }
    ProfileSkinReader reader;
    LanguageLibrary language{test::ProgramFolder()};
    SkinContext context;
    std::unique_ptr<SettingsBlock> working = std::make_unique<SettingsBlock>();
    ProfileRecord profile{};
    DropDownGate gate;
    KeyAssignment pending{};
    MacroLibrary library;
    testing::MemoryMacroStore store;
    testing::FakeKeyboardHook hook;
    testing::FakeTickClock clock;
    SystemKeyboardLayout layout;
    MacroManagerMemory memory;
    testing::FakePageHost pageHost;
    test::RecordingHost host;
};

// Opens one window on `side` and hands it to `look`; the window goes when `look` returns.
using WindowOpener = std::function<void(ScaledSide& side, const std::function<void(SkinnedWindow&)>& look)>;

template <typename Dialog>
void OpenModeless(Dialog& dialog, const std::function<void(SkinnedWindow&)>& look) {
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    SetWindowPos(dialog.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateWindow(dialog.Handle());
    test::Settle(100);
    look(dialog);
    DestroyWindow(dialog.Handle());
}

template <typename Page>
void OpenPage(ScaledSide& side, Page& page, const std::function<void(SkinnedWindow&)>& look) {
    const RECT area = side.PageArea();
    ASSERT_TRUE(side.host.Open(area.right + 10, area.bottom + 10));
    SetWindowPos(side.host.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(page.CreatePage(side.host.Handle(), area, side.pageHost));
    ShowWindow(page.Handle(), SW_SHOW);
    UpdateWindow(page.Handle());
    test::Settle(100);
    look(page);
    DestroyWindow(page.Handle());
    DestroyWindow(side.host.Handle());
}

struct ScaledWindow {
    const char* name;
    const wchar_t* screenshot;  // after "scaled_<percent>_"
    WindowOpener open;
};

const ScaledWindow kWindows[] = {
    {"confirm dialog", L"confirm_dialog",
     [](ScaledSide& side, const auto& look) {
         ConfirmDialog dialog(side.context, ConfirmVariant::ResetAllProfiles);
         OpenModeless(dialog, look);
     }},
    {"profile settings dialog", L"profile_dialog",
     [](ScaledSide& side, const auto& look) {
         ProfileSettingsDialog dialog(side.context, side.profile, ProfileDialogMode::Filled);
         OpenModeless(dialog, look);
     }},
    {"colour select dialog", L"colour_dialog",
     [](ScaledSide& side, const auto& look) {
         ColourSelectDialog dialog(side.context, 0x2080FF);
         OpenModeless(dialog, look);
     }},
    {"macro manager", L"macro_manager",
     [](ScaledSide& side, const auto& look) {
         const MacroManagerServices services{
             side.library, *side.working, side.pending,  side.store, side.hook, side.clock,
             side.layout,  side.memory,   side.pageHost, {},         {}};
         MacroManagerWindow window(side.context, MacroManagerForm::Modal, services);
         OpenModeless(window, look);
     }},
    {"advanced page", L"advanced_page",
     [](ScaledSide& side, const auto& look) {
         AdvancedPage page(side.context, *side.working, side.gate);
         OpenPage(side, page, look);
     }},
    {"lighting page", L"lighting_page",
     [](ScaledSide& side, const auto& look) {
         LightingPage page(side.context, *side.working, side.gate, &NoColourPicked);
         OpenPage(side, page, look);
     }},
    {"keyboard page", L"keyboard_page",
     [](ScaledSide& side, const auto& look) {
         KeyboardMapPage page(
             side.context, *side.working, side.pending, side.layout,
             [](HWND, KeyFunctionEdit&, const ProfileRecord&) -> std::optional<KeyFunctionResult> {
                 return std::nullopt;
             });
         OpenPage(side, page, look);
     }},
};

// The scales whose windows fit the test screen whole.
class ScaledWindowsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!SetInstalled(Scale()))
            GTEST_SKIP() << "no skin set of " << GetParam() << " % in the program folder";
    }
    DisplayScale Scale() const { return DisplayScale{GetParam()}; }
    GdiplusOn gdiplus;
};

TEST_P(ScaledWindowsTest, WhatTheCodePlacesAndDrawsComesAtTheScaleOfThePictures) {
    const DisplayScale kScale = Scale();
    for (const ScaledWindow& window : kWindows) {
        SCOPED_TRACE(window.name);
        Shown base, scaled;
        {
            ScaledSide side(DisplayScale{100});
            ASSERT_TRUE(side.language.Loaded());
            window.open(side, [&](SkinnedWindow& shown) { base = Look(shown); });
        }
        {
            ScaledSide side(kScale);
            window.open(side, [&](SkinnedWindow& shown) {
                scaled = Look(shown);
                RECT area{};
                GetWindowRect(shown.Handle(), &area);
                EXPECT_TRUE(test::SaveScreenshot(
                    area, L"scaled_" + std::to_wstring(kScale.percent) + L"_" + window.screenshot));
            });
        }
        EXPECT_TRUE(NearScaled(kScale, scaled.size.cx, base.size.cx) &&
                    NearScaled(kScale, scaled.size.cy, base.size.cy))
            << scaled.size.cx << " x " << scaled.size.cy;
        ASSERT_EQ(scaled.children.size(), base.children.size());
        for (std::size_t i = 0; i < base.children.size(); ++i) {
            const Shown::Child& at100 = base.children[i];
            const Shown::Child& atScale = scaled.children[i];
            SCOPED_TRACE(std::string(at100.className.begin(), at100.className.end()) + " " +
                         std::to_string(i) + " at 100 % " + Text(at100.place));
            EXPECT_EQ(atScale.className, at100.className);
            EXPECT_EQ(atScale.visible, at100.visible);
            EXPECT_EQ(atScale.takesItsCentre, at100.takesItsCentre);
            EXPECT_TRUE(NearScaled(kScale, atScale.place, at100.place))
                << "placed at " << Text(atScale.place);
            EXPECT_EQ(atScale.listItemHeight, kScale.Px(at100.listItemHeight));
            EXPECT_EQ(atScale.fontHeight, kScale.Px(at100.fontHeight));
            if (!IsRectEmpty(&at100.captionInk)) {
                EXPECT_TRUE(InkNearScaled(kScale, atScale.captionInk, at100.captionInk))
                    << "caption at " << Text(atScale.captionInk) << ", at 100 % " << Text(at100.captionInk);
            }
        }
        // Each of the window's own texts where the scale puts its place at 100 %,
        // and nothing of them anywhere else (a line more that a text took at the scale, a text
        // left where it was at 100 %).
        std::vector<RECT> places;
        for (const RECT& at100 : Texts(base.ownInk, kWordGap, kLineGap)) {
            RECT place = ScaledRect(at100, kScale);
            InflateRect(&place, 3 + (place.right - place.left) / 4, 3);
            places.push_back(place);
            const RECT atScale = Bounds(scaled.ownInk, &place);
            EXPECT_TRUE(InkNearScaled(kScale, atScale, at100))
                << "a text of the window at " << Text(atScale) << ", at 100 % " << Text(at100);
        }
        Ink elsewhere = scaled.ownInk;
        for (const RECT& place : places)
            for (int y = std::max(0L, place.top); y < std::min(LONG{elsewhere.height}, place.bottom); ++y)
                for (int x = std::max(0L, place.left); x < std::min(LONG{elsewhere.width}, place.right); ++x)
                    elsewhere.at[static_cast<std::size_t>(y) * elsewhere.width + x] = false;
        const RECT stray = Bounds(elsewhere);
        EXPECT_TRUE(IsRectEmpty(&stray))
            << "the window draws at " << Text(stray) << " where it has no text at 100 %";
    }
}

std::string ScaleName(const ::testing::TestParamInfo<int>& scale) {
    return "At" + std::to_string(scale.param);
}

INSTANTIATE_TEST_SUITE_P(SkinSets, ScaledWindowsTest, ::testing::Values(125, 150), ScaleName);

}  // namespace
}  // namespace tavrin
