// Every window of the real Option.exe with the German lan.dll in its folder, as the installer
// places it for a German user: the main window's four pages and the advanced page's drop-down,
// the key function dialog with each of its panels and a key capture under way, a recording on
// the macro page, the macro manager and its delete question, the profile settings dialog, the
// reset question and the colour dialog (the German manual shows them). A German text is longer than the English one it replaces, so
// each view is kept as a screenshot ("german_..."), for a person to look at for cut or
// overlapping text; the cases check that the German texts are the ones shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/win32/language_library.h"
#include "option/lighting/lighting_page_model.h"
#include "option/settings/config_file.h"
#include "option/settings/settings_block.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/win32/option_e2e_fixture.h"
#include "testing/win32/option_e2e_support.h"

namespace tavrin {
namespace {

using namespace e2e;
using monitor_testing::BinFolder;

constexpr wchar_t kKeyPageSkin[] = L"skin_main.ini";
constexpr wchar_t kKeyDialogSkin[] = L"Button\\skin_set_button.ini";
constexpr wchar_t kKeyDialogTitle[] = L"Swap key Dialog";
constexpr wchar_t kLightingSkin[] = L"Skin_color_control.ini";
constexpr wchar_t kProfileSkin[] = L"skin_profile.ini";
constexpr wchar_t kManagerSkin[] = L"skin_macro_manager.ini";
constexpr int kKindSelectorKey = 3;
constexpr int kKeyDialogCancelKey = 2;
constexpr int kManagerNewKey = 4;
constexpr int kManagerDeleteKey = 5;
constexpr int kKeyA = 45;
constexpr wchar_t kCaptureSkin[] = L"Button\\skin_Keyboard_button.ini";
constexpr wchar_t kAdvancedSkin[] = L"skin_Advance.ini";
constexpr int kKeyDialogPanelKey = 4;
constexpr int kCaptureBoxKey = 1;
constexpr int kReportDelayKey = 7;
constexpr int kManagerRecordKey = 7;
constexpr int kMacroListId = 4096;
constexpr int kEventListId = 4097;

// The kind menu's items in their order (separators left out), by the Down presses that reach
// them, and the name of each panel's view.
const std::pair<int, const wchar_t*> kKindPanels[] = {
    {1, L"default_key"}, {2, L"keyboard_key"}, {3, L"mouse_function"},
    {4, L"media_function"}, {5, L"macro"}, {6, L"profile_function"},
    {7, L"launch_application"}, {8, L"shortcut"}, {9, L"disable"},
};

struct WindowSearch {
    DWORD process;
    HWND a;
    HWND b;
    HWND found = nullptr;
};

BOOL CALLBACK VisitOther(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.process || window == search.a || window == search.b || !IsWindowVisible(window))
        return TRUE;
    search.found = window;
    return FALSE;
}

class GermanWindows : public OptionEndToEndTest {
protected:
    void SetUp() override {
        OptionEndToEndTest::SetUp();
        std::filesystem::copy_file(BinFolder() / L"lan_de.dll", folder.Path() / L"lan.dll",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A control of the page area in the main window's client coordinates.
    SkinRect InPage(const wchar_t* pageSkin, int key) const {
        const SkinRect area = SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1");
        SkinRect place = SkinButton(folder.Path(), pageSkin, key);
        return SkinRect{place.left + area.left, place.top + area.top, place.right + area.left,
                        place.bottom + area.top};
    }
    void ShowPage(int pageKey) {
        ClickMain(pageKey);
        Settle(option.Process());
    }
    // A visible top-level window of Option's that is neither of `a` and `b`, or null.
    HWND WindowBesides(HWND a, HWND b) const {
        WindowSearch search{option.Id(), a, b};
        EnumWindows(VisitOther, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // The window that a click on `rect` of `window` opens, shown and idle; null when none came.
    HWND Open(HWND window, const SkinRect& rect) {
        ClickButton(window, rect);
        HWND opened = option.WaitOtherWindow(main);
        if (opened != nullptr) Settle(option.Process());
        return opened;
    }
};

TEST_F(GermanWindows, TheMainWindowShowsItsFourPagesInGerman) {
    ASSERT_NE(StartOption(), nullptr);
    const std::pair<int, const wchar_t*> pages[] = {
        {main_key::kKeyboardPage, L"german_keyboard_page"},
        {main_key::kMacroPage, L"german_macro_page"},
        {main_key::kAdvancedPage, L"german_advanced_page"},
        {main_key::kLightingPage, L"german_lighting_page"},
    };
    for (const auto& [key, name] : pages) {
        ShowPage(key);
        EXPECT_TRUE(Screenshot(main, name));
    }

    // The advanced page's one drop-down, open.
    ShowPage(main_key::kAdvancedPage);
    ClickButton(main, InPage(kAdvancedSkin, kReportDelayKey));
    HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
    ASSERT_NE(menu, nullptr);
    Settle(option.Process());
    EXPECT_TRUE(Screenshot({main, menu}, L"german_advanced_page_drop_down"));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
}

TEST_F(GermanWindows, TheKeyFunctionDialogShowsEachPanelInGerman) {
    ASSERT_NE(StartOption(), nullptr);
    HWND dialog = Open(main, InPage(kKeyPageSkin, 40 + kKeyA));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog, option.WaitWindow(kKeyDialogTitle, 1000));
    for (const auto& [downs, panel] : kKindPanels) {
        ClickButton(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKindSelectorKey));
        HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
        ASSERT_NE(menu, nullptr) << downs;
        Settle(option.Process());
        if (downs == 1) {
            EXPECT_TRUE(Screenshot({main, dialog, menu}, L"german_key_dialog_kinds"));
        }
        EXPECT_TRUE(ChooseMenuItemByKeys(menu, downs)) << downs;
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); })) << downs;
        Settle(option.Process());
        EXPECT_TRUE(Screenshot({main, dialog}, std::wstring(L"german_key_dialog_") + panel));
    }
    ClickButton(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKeyDialogCancelKey));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
}

// Left Shift then A captured on the keyboard key panel, the capture still under way.
TEST_F(GermanWindows, AKeyCaptureUnderWayIsGerman) {
    ASSERT_NE(StartOption(), nullptr);
    HWND dialog = Open(main, InPage(kKeyPageSkin, 40 + kKeyA));
    ASSERT_NE(dialog, nullptr);
    ClickButton(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKindSelectorKey));
    HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
    ASSERT_NE(menu, nullptr);
    Settle(option.Process());
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
    Settle(option.Process());

    HWND panel = ChildAt(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKeyDialogPanelKey));
    ASSERT_NE(panel, nullptr);
    const SkinRect boxPlace = SkinButton(folder.Path(), kCaptureSkin, kCaptureBoxKey);
    ClickButton(panel, boxPlace);
    Settle(option.Process());
    PressKey(VK_LSHIFT);
    PressKey('A');
    Settle(option.Process());
    EXPECT_TRUE(Screenshot({main, dialog}, L"german_key_capture_under_way"));
    ClickButton(panel, boxPlace);
    Settle(option.Process());
    ClickButton(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKeyDialogCancelKey));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
}

// A recording on the macro page, under way with its Stop button and event counter.
TEST_F(GermanWindows, ARecordingOnTheMacroPageIsGerman) {
    ASSERT_NE(StartOption(), nullptr);
    ShowPage(main_key::kMacroPage);
    const SkinRect area = SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1");
    HWND page = ChildAt(main, area);
    ASSERT_NE(page, nullptr);
    HWND macroList = GetDlgItem(page, kMacroListId);
    HWND eventList = GetDlgItem(page, kEventListId);
    ASSERT_NE(eventList, nullptr);
    ClickButton(page, SkinButton(folder.Path(), kManagerSkin, kManagerNewKey));
    ASSERT_TRUE(WaitUntil([&] { return ListLines(macroList).size() == 1; }));
    Settle(option.Process());
    ClickButton(page, SkinButton(folder.Path(), kManagerSkin, kManagerRecordKey));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(macroList); })) << "recording did not start";
    PressKey('G');
    PressKey('G');
    ASSERT_TRUE(WaitUntil([&] { return ListLines(eventList).size() == 4; })) << Joined(ListLines(eventList));
    Settle(option.Process());
    EXPECT_TRUE(Screenshot(main, L"german_macro_page_recording"));
    ClickButton(page, SkinButton(folder.Path(), kManagerSkin, kManagerRecordKey));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(macroList) != FALSE; })) << "recording did not stop";
}

TEST_F(GermanWindows, TheMacroManagerAndItsDeleteQuestionAreGerman) {
    ASSERT_NE(StartOption(), nullptr);
    ShowPage(main_key::kMacroPage);
    HWND manager = Open(main, MainRect(main_key::kMacroManager));
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(Screenshot({main, manager}, L"german_macro_manager"));

    // A new macro, chosen, then Delete: the question whether to delete it.
    ClickButton(manager, SkinButton(folder.Path(), kManagerSkin, kManagerNewKey));
    Settle(option.Process());
    ClickButton(manager, SkinButton(folder.Path(), kManagerSkin, kManagerDeleteKey));
    HWND question = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (question = WindowBesides(main, manager)) != nullptr; }));
    Settle(option.Process());
    EXPECT_TRUE(Screenshot({manager, question}, L"german_macro_delete_question"));
}

TEST_F(GermanWindows, TheProfileSettingsDialogIsGerman) {
    ASSERT_NE(StartOption(), nullptr);
    HWND dialog = Open(main, MainRect(main_key::kEditProfile));
    ASSERT_NE(dialog, nullptr);
    // The default name of a first start is made of the library's word for a profile.
    EXPECT_EQ(TextOf(ChildAt(dialog, SkinButton(folder.Path(), kProfileSkin, 1))), L"Profil #1");
    EXPECT_TRUE(Screenshot({main, dialog}, L"german_profile_dialog"));
}

TEST_F(GermanWindows, TheResetQuestionIsGerman) {
    ASSERT_NE(StartOption(), nullptr);
    HWND question = Open(main, MainRect(main_key::kReset));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(Screenshot(question, L"german_reset_dialog"));
}

TEST_F(GermanWindows, TheColourDialogIsGerman) {
    // Static lighting, which shows the colour grid, in profiles named as a first start names
    // them.
    {
        const LanguageLibrary german(folder.Path().wstring() + L"\\");
        ASSERT_TRUE(german.Loaded());
        auto block = std::make_unique<SettingsBlock>();
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, german);
        for (auto& profile : block->profiles) profile.LtSwitch = 0;
        AnsiCodePageCodec codec;
        Win32FileStore store;
        ASSERT_TRUE(SaveAllSettings(*block, SettingsFiles{folder.Path(), {codec, store}}));
    }
    ASSERT_NE(StartOption(), nullptr);
    ShowPage(main_key::kLightingPage);
    EXPECT_TRUE(Screenshot(main, L"german_lighting_page_static"));
    HWND dialog = Open(main, InPage(kLightingSkin, kFirstSwatchKey + 1 * kColourRows + 3));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Screenshot({main, dialog}, L"german_colour_dialog"));
}

}  // namespace
}  // namespace tavrin
