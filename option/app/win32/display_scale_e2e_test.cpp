// Every window of the real Option.exe, and the OSD, at the display scale of the Wine session the
// test runs in (one entry per scale: display_scale_e2e_win32_tests_dpi96, _dpi120, _dpi144,
// _dpi192): the main window with its four pages, the key function dialog with each panel, the
// profile settings dialog, the colour select dialog, the macro manager, the reset and delete
// questions and the OSD's overlay. Each view is kept as a screenshot in
// build/win32/screenshots_dpi<dpi>/, for a person to look at for blur. The cases check that
// nothing is cut (each window inside the screen and its parent, at the size of its picture in the
// skin set of the scale) and that the hit areas are where the pictures are: the control under the
// centre of each button and key cap of the scale's skin is the one placed on that rectangle, and
// every step from window to window is a real click at such a centre that must open what it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/display_scale.h"
#include "common/osd_protocol.h"
#include "common/wide_text.h"
#include "option/lighting/lighting_page_model.h"
#include "option/settings/config_file.h"
#include "option/settings/settings_block.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "option/skin/skin_ini.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/scratch_folder.h"
#include "testing/win32/option_e2e_fixture.h"
#include "testing/win32/option_e2e_support.h"
#include "testing/win32/osd_process.h"

namespace tavrin {
namespace {

using namespace e2e;

constexpr wchar_t kKeyPageSkin[] = L"skin_main.ini";
constexpr wchar_t kMacroPageSkin[] = L"skin_macro_manager.ini";
constexpr wchar_t kAdvancedSkin[] = L"skin_Advance.ini";
constexpr wchar_t kLightingSkin[] = L"Skin_color_control.ini";
constexpr wchar_t kKeyDialogSkin[] = L"Button\\skin_set_button.ini";
constexpr wchar_t kProfileSkin[] = L"skin_profile.ini";
constexpr wchar_t kColourSkin[] = L"skin_Color_Select.ini";
constexpr wchar_t kQuestionSkin[] = L"skin_reset_warn.ini";
constexpr int kKeyA = 45;
constexpr int kKindSelectorKey = 3;
constexpr int kKeyDialogCancelKey = 2;
constexpr int kKeyDialogPanelKey = 4;
constexpr int kManagerNewKey = 4;
constexpr int kManagerDeleteKey = 5;
constexpr int kQuestionCancelKey = 2;

// One window's skin file; the keys of its BUTTONPOS section whose rectangle holds a control
// smaller than itself, which must lie inside it; and those whose control the view hides.
struct Skinned {
    const wchar_t* ini;
    std::set<int> partly = {};
    std::set<int> hidden = {};
};

const Skinned kMainWindow{kMainSkin};
const Skinned kKeyDialog{kKeyDialogSkin};
const Skinned kProfileDialog{kProfileSkin};
// The colour patch: the new colour and the opening one beside it.
const Skinned kColourDialog{kColourSkin, {3}};
const Skinned kQuestion{kQuestionSkin};
const Skinned kManager{kMacroPageSkin};

// The main window's pages by the button that shows each, in the order the case shows them.
const std::pair<int, Skinned> kPages[] = {
    {main_key::kKeyboardPage, {kKeyPageSkin}},
    {main_key::kMacroPage, {kMacroPageSkin}},
    {main_key::kAdvancedPage, {kAdvancedSkin}},
    // Static lighting: no speed and no direction.
    {main_key::kLightingPage, {kLightingSkin, {}, {5, 63, 64}}},
};
const wchar_t* const kPageViews[] = {L"keyboard_page", L"macro_page", L"advanced_page", L"lighting_page"};

// The kind menu's items by the Down presses that reach them, each panel's skin and view name.
struct Panel {
    int downs;
    Skinned skin;
    const wchar_t* view;
};
const Panel kPanels[] = {
    {1, {L"Button\\skin_default.ini"}, L"default_key"},
    {2, {L"Button\\skin_Keyboard_button.ini"}, L"keyboard_key"},
    {3, {L"Button\\skin_set_mouse.ini"}, L"mouse_function"},
    {4, {L"Button\\skin_set_media.ini"}, L"media_function"},
    // The macro list shows whole lines: it ends above its picture's bottom.
    {5, {L"Button\\skin_set_macro.ini", {2}}, L"macro"},
    {6, {L"Button\\skin_set_profile.ini"}, L"profile_function"},
    {7, {L"Button\\skin_launchApp.ini"}, L"launch_application"},
    {8, {L"Button\\skin_set_shortcut.ini"}, L"shortcut"},
    {9, {L"Button\\skin_default.ini"}, L"disable"},
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Describe(const RECT& r) {
    std::ostringstream text;
    text << r.left << "," << r.top << " " << r.right - r.left << "x" << r.bottom - r.top;
    return text.str();
}

std::string Describe(const SkinRect& r) { return Describe(RECT{r.left, r.top, r.right, r.bottom}); }

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = L"";
    GetClassNameW(window, name, 128);
    return name;
}

// The numbers of a skin file's BUTTONPOS keys, in the file's order.
std::vector<int> ButtonNumbers(const fs::path& ini) {
    std::vector<wchar_t> section(32768);
    const DWORD length = GetPrivateProfileSectionW(L"BUTTONPOS", section.data(), static_cast<DWORD>(section.size()),
                                                   ini.wstring().c_str());
    std::vector<int> numbers;
    for (const wchar_t* entry = section.data(); entry < section.data() + length && *entry != L'\0';
         entry += wcslen(entry) + 1) {
        numbers.push_back(static_cast<int>(wcstol(entry, nullptr, 10)));
    }
    return numbers;
}

// The width and height of a BMP file (its rows may run either way); 0 x 0 when it is none.
SIZE BitmapSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[26] = {};
    if (!in.read(header, sizeof header) || header[0] != 'B' || header[1] != 'M') return {};
    std::int32_t width = 0, height = 0;
    std::copy(header + 18, header + 22, reinterpret_cast<char*>(&width));
    std::copy(header + 22, header + 26, reinterpret_cast<char*>(&height));
    return {width, height < 0 ? -height : height};
}

RECT ScreenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// `window`'s rectangle in the client coordinates of `parent` (the screen's when null).
RECT PlaceIn(HWND window, HWND parent) {
    RECT place{};
    GetWindowRect(window, &place);
    if (parent != nullptr) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool Contains(const RECT& outer, const RECT& inner) {
    RECT both{};
    return IntersectRect(&both, &outer, &inner) && EqualRect(&both, &inner);
}

// The pointer where it covers no control and calls up no tool tip.
void PointerAway() {
    const RECT screen = ScreenRect();
    SetCursorPos(screen.right - 1, screen.top);
}

class ScaledWindows : public OptionEndToEndTest {
protected:
    void SetUp() override {
        OptionEndToEndTest::SetUp();
        dpi = test::TestDpi();
        ASSERT_NE(dpi, 0u) << "runs only as an entry of a display scale (TAVRIN_TEST_DPI)";
        const HDC screen = GetDC(nullptr);
        const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(systemDpi, static_cast<int>(dpi)) << "the Wine session is not at the scale of its entry";
        const DisplayScale scale = test::TestSkinScale();
        set = SkinSetFolder(folder.Path());
        ASSERT_EQ(set.filename().wstring() + L"\\", ToWide(SkinSetFolderName(scale)))
            << "the build has no " << scale.percent << " % skin set beside Option.exe";
    }

    fs::path Ini(const Skinned& skin) const { return set / skin.ini; }

    // Nothing of `window` cut: inside the screen, inside its parent's client area when it is a
    // child, and exactly the size of its skin's picture.
    void ExpectWhole(HWND window, const Skinned& skin) const {
        SCOPED_TRACE(Narrow(skin.ini));
        ASSERT_NE(window, nullptr);
        const RECT onScreen = PlaceIn(window, nullptr);
        EXPECT_TRUE(Contains(ScreenRect(), onScreen))
            << "window at " << Describe(onScreen) << " reaches past the screen " << Describe(ScreenRect());
        if (HWND parent = GetParent(window); parent != nullptr && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
            RECT client{};
            GetClientRect(parent, &client);
            EXPECT_TRUE(Contains(client, PlaceIn(window, parent)))
                << "window at " << Describe(PlaceIn(window, parent)) << " reaches past its parent's "
                << Describe(client);
        }
        const ProfileSkinReader reader;
        const SkinIni ini(reader, FromWide(Ini(skin).parent_path().wstring() + L"\\"),
                          FromWide(Ini(skin).filename().wstring()));
        const SIZE picture = BitmapSize(ToWide(ini.PicturePath(u"Normal")));
        EXPECT_GT(picture.cx, 0) << "no picture named by " << Narrow(Ini(skin).wstring());
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, picture.cx) << "client width against the skin's picture";
        EXPECT_EQ(client.bottom, picture.cy) << "client height against the skin's picture";
    }

    // The control under the centre of each of the skin's buttons is the one placed on that
    // button's rectangle: the system's own hit test (WindowFromPoint, which a click takes), at the
    // centres in the scale's pixels.
    void ExpectHitAreas(HWND window, const Skinned& skin) const {
        SCOPED_TRACE(Narrow(skin.ini));
        ASSERT_NE(window, nullptr);
        PointerAway();
        const ProfileSkinReader reader;
        const SkinIni ini(reader, FromWide(Ini(skin).parent_path().wstring() + L"\\"),
                          FromWide(Ini(skin).filename().wstring()));
        std::string faults;
        for (const int number : ButtonNumbers(Ini(skin))) {
            const SkinRect rect = ini.ButtonPosition(number).rect;
            POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            ClientToScreen(window, &centre);
            HWND hit = WindowFromPoint(centre);
            HWND control = nullptr;
            HWND reached = hit;
            for (; reached != nullptr && reached != window; reached = GetParent(reached)) control = reached;
            std::ostringstream fault;
            if (reached == nullptr) {
                fault << "covered by another window (" << Narrow(ClassOf(hit)) << ")";
            } else if (control == nullptr) {
                if (skin.hidden.count(number) == 0) fault << "no control";
            } else if (const RECT place = PlaceIn(control, window), drawn{rect.left, rect.top, rect.right, rect.bottom};
                       skin.partly.count(number) != 0 ? !Contains(drawn, place) : !EqualRect(&place, &drawn)) {
                fault << "the control there (" << Narrow(ClassOf(control)) << ") is at " << Describe(place);
            }
            if (!fault.str().empty()) {
                faults += "\n  key " + std::to_string(number) + " " + Describe(rect) + ": " + fault.str();
            }
        }
        EXPECT_EQ(faults, "") << "hit areas apart from the pictures";
    }

    // Static lighting in every profile, which shows the lighting page's colour grid.
    void SaveStaticLighting() {
        const LanguageLibrary language(folder.Path().wstring() + L"\\");
        auto block = std::make_unique<SettingsBlock>();
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, language);
        for (auto& profile : block->profiles) profile.LtSwitch = 0;
        AnsiCodePageCodec codec;
        Win32FileStore store;
        ASSERT_TRUE(SaveAllSettings(*block, SettingsFiles{folder.Path(), {codec, store}}));
    }
    // The window that a click on `rect` of `window` opens, shown and idle; null when none came.
    HWND Open(HWND window, const SkinRect& rect) {
        ClickButton(window, rect);
        HWND opened = option.WaitOtherWindow(main);
        if (opened != nullptr) Settle(option.Process());
        return opened;
    }
    // A visible top-level window of Option's besides `a` and `b`, waited for; null when none came.
    HWND WaitBesides(HWND a, HWND b) const {
        HWND found = nullptr;
        WaitUntil([&] {
            found = nullptr;
            for (HWND w = GetTopWindow(nullptr); w != nullptr && found == nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner == option.Id() && w != a && w != b && IsWindowVisible(w) &&
                    ClassOf(w) != L"tooltips_class32") {
                    found = w;
                }
            }
            return found != nullptr;
        });
        return found;
    }
    bool Shot(std::initializer_list<HWND> windows, const std::wstring& view) {
        PointerAway();
        Settle(option.Process());
        return Screenshot(windows, view);
    }
    HWND Page() const { return ChildAt(main, SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1")); }
    SkinRect InPage(const wchar_t* pageSkin, int key) const {
        const SkinRect area = SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1");
        const SkinRect place = SkinButton(folder.Path(), pageSkin, key);
        return SkinRect{place.left + area.left, place.top + area.top, place.right + area.left,
                        place.bottom + area.top};
    }

    unsigned dpi = 0;
    fs::path set;
};

TEST_F(ScaledWindows, TheMainWindowAndItsFourPagesAreWholeAndHitWhereTheyAreDrawn) {
    SaveStaticLighting();
    ASSERT_NE(StartOption(), nullptr);
    ExpectWhole(main, kMainWindow);
    ExpectHitAreas(main, kMainWindow);
    HWND shown = nullptr;
    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        const auto& [key, page] = kPages[i];
        SCOPED_TRACE(Narrow(kPageViews[i]));
        ClickMain(key);
        // The click at the page button's centre shows its page (the first one is shown at start).
        HWND now = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (now = Page()) != nullptr && (i == 0 || now != shown); }))
            << "the page button's click showed no other page";
        shown = now;
        Settle(option.Process());
        ExpectWhole(shown, page);
        ExpectHitAreas(shown, page);
        EXPECT_TRUE(Shot({main}, std::wstring(L"main_window_") + kPageViews[i]));
    }
}

TEST_F(ScaledWindows, TheKeyFunctionDialogAndEachPanelAreWholeAndHitWhereTheyAreDrawn) {
    ASSERT_NE(StartOption(), nullptr);
    // A click at the centre of the key cap opens its dialog.
    HWND dialog = Open(main, InPage(kKeyPageSkin, 40 + kKeyA));
    ASSERT_NE(dialog, nullptr) << "the key cap's click opened no dialog";
    ExpectWhole(dialog, kKeyDialog);
    ExpectHitAreas(dialog, kKeyDialog);
    for (const Panel& panel : kPanels) {
        SCOPED_TRACE(Narrow(panel.view));
        ClickButton(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKindSelectorKey));
        HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
        ASSERT_NE(menu, nullptr) << "the kind button's click opened no menu";
        Settle(option.Process());
        EXPECT_TRUE(Contains(ScreenRect(), PlaceIn(menu, nullptr))) << "menu at " << Describe(PlaceIn(menu, nullptr));
        if (panel.downs == 1) {
            EXPECT_TRUE(Shot({main, dialog, menu}, L"key_dialog_kinds"));
        }
        EXPECT_TRUE(ChooseMenuItemByKeys(menu, panel.downs));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
        Settle(option.Process());
        HWND shown = ChildAt(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKeyDialogPanelKey));
        ExpectWhole(shown, panel.skin);
        ExpectHitAreas(shown, panel.skin);
        EXPECT_TRUE(Shot({main, dialog}, std::wstring(L"key_dialog_") + panel.view));
    }
    ClickButton(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKeyDialogCancelKey));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }))
        << "the Cancel button's click left the dialog open";
}

TEST_F(ScaledWindows, TheProfileSettingsDialogIsWholeAndHitWhereItIsDrawn) {
    ASSERT_NE(StartOption(), nullptr);
    HWND dialog = Open(main, MainRect(main_key::kEditProfile));
    ASSERT_NE(dialog, nullptr) << "the edit button's click opened no dialog";
    ExpectWhole(dialog, kProfileDialog);
    ExpectHitAreas(dialog, kProfileDialog);
    EXPECT_TRUE(Shot({main, dialog}, L"profile_dialog"));
}

TEST_F(ScaledWindows, TheQuestionsAndTheMacroManagerAreWholeAndHitWhereTheyAreDrawn) {
    ASSERT_NE(StartOption(), nullptr);
    HWND reset = Open(main, MainRect(main_key::kReset));
    ASSERT_NE(reset, nullptr) << "the reset button's click asked nothing";
    ExpectWhole(reset, kQuestion);
    ExpectHitAreas(reset, kQuestion);
    EXPECT_TRUE(Shot({reset}, L"reset_question"));
    ClickButton(reset, SkinButton(folder.Path(), kQuestionSkin, kQuestionCancelKey));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(reset) || !IsWindowVisible(reset); }))
        << "the question's Cancel click left it open";

    HWND manager = Open(main, MainRect(main_key::kMacroManager));
    ASSERT_NE(manager, nullptr) << "the macro manager button's click opened nothing";
    ExpectWhole(manager, kManager);
    ExpectHitAreas(manager, kManager);
    EXPECT_TRUE(Shot({main, manager}, L"macro_manager"));

    // A new macro, then Delete: the question whether to delete it.
    ClickButton(manager, SkinButton(folder.Path(), kMacroPageSkin, kManagerNewKey));
    Settle(option.Process());
    ClickButton(manager, SkinButton(folder.Path(), kMacroPageSkin, kManagerDeleteKey));
    HWND question = WaitBesides(main, manager);
    ASSERT_NE(question, nullptr) << "the Delete click asked nothing";
    Settle(option.Process());
    ExpectWhole(question, kQuestion);
    ExpectHitAreas(question, kQuestion);
    EXPECT_TRUE(Shot({manager, question}, L"macro_delete_question"));
}

TEST_F(ScaledWindows, TheColourSelectDialogIsWholeAndHitWhereItIsDrawn) {
    SaveStaticLighting();
    ASSERT_NE(StartOption(), nullptr);
    ClickMain(main_key::kLightingPage);
    Settle(option.Process());
    HWND dialog = Open(main, InPage(kLightingSkin, kFirstSwatchKey + 1 * kColourRows + 3));
    ASSERT_NE(dialog, nullptr) << "the swatch's click opened no dialog";
    ExpectWhole(dialog, kColourDialog);
    ExpectHitAreas(dialog, kColourDialog);
    EXPECT_TRUE(Shot({main, dialog}, L"colour_select_dialog"));
}

// The OSD's profile overlay sits whole in the screen's corner, its band scaled with the screen.
TEST(ScaledOsd, TheProfileOverlayIsWholeAndScaled) {
    ASSERT_NE(test::TestDpi(), 0u) << "runs only as an entry of a display scale (TAVRIN_TEST_DPI)";
    testing::ScratchFolder scratch;
    const std::wstring caseFolder = scratch.Prefix();
    ASSERT_TRUE(osdtest::PrepareCase(caseFolder, std::nullopt));
    osdtest::OsdProcess osd(caseFolder + L"OSD.exe");
    HWND hidden = osd.WaitForWindow();
    ASSERT_NE(hidden, nullptr);
    PostMessageW(hidden, kOsdShowRequest, kOsdProfile, MAKELPARAM(0, 0));
    HWND overlay = osdtest::WaitForOverlay(osd.Id());
    ASSERT_NE(overlay, nullptr);
    const RECT place = osdtest::WindowRect(overlay);
    const RECT screen = ScreenRect();
    EXPECT_TRUE(Contains(screen, place)) << "overlay at " << Describe(place);
    EXPECT_EQ(place.right, screen.right) << "overlay at " << Describe(place);
    EXPECT_EQ(place.bottom - place.top, ScaleOfDpi(test::TestDpi()).Px(56)) << "overlay at " << Describe(place);
    EXPECT_TRUE(test::SaveScreenshot(place, L"osd_profile"));
    PostMessageW(hidden, kOsdShowRequest, kOsdClose, 0);
    EXPECT_TRUE(osd.WaitForExit().has_value());
}

}  // namespace
}  // namespace tavrin
