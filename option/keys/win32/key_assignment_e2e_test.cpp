// Key assignment through the real Option.exe and the Monitor stand-in, driven by real input at
// the skins' places: a click on a key of the keyboard map, the key function dialog's kind menu
// and panels, keys captured from the keyboard, Apply.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/keys/assignment_entry.h"
#include "option/settings/config_file.h"
#include "option/settings/text_field.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "option/skin/skin_ini.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/scratch_folder.h"
#include "testing/win32/option_e2e_fixture.h"
#include "testing/win32/option_e2e_support.h"
#include "tools/monitor/apply_log.h"

namespace tavrin {
namespace {

using namespace e2e;
using monitor_testing::LogLines;
using monitor_testing::StandIn;
using testing::ScratchFolder;

constexpr wchar_t kPageSkin[] = L"skin_main.ini";
constexpr wchar_t kDialogSkin[] = L"Button\\skin_set_button.ini";
constexpr wchar_t kDialogTitle[] = L"Swap key Dialog";
constexpr int kConfirm = 1;
constexpr int kCancel = 2;
constexpr int kKindSelector = 3;
constexpr int kPanelArea = 4;
constexpr KeyIndex kKeyA = 45;
constexpr KeyIndex kEnter = 43;

// The kind menu's items in their order, separators left out: the number of Down presses.
enum class KindItem {
    DefaultKey = 1,
    KeyboardKey,
    Mouse,
    Media,
    Macro,
    ProfileFunction,
    Launch,
    Shortcut,
    Disable
};

std::unique_ptr<SettingsBlock> NewBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    return block;
}

// A key as the keyboard sends it, with its scan code.
void SendKey(WORD virtualKey, bool release, bool extended = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan =
        static_cast<WORD>(MapVirtualKeyW(virtualKey == VK_RETURN ? VK_RETURN : virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0u) | (extended ? KEYEVENTF_EXTENDEDKEY : 0u);
    SendInput(1, &input, sizeof input);
    Sleep(30);
}
void TapKey(WORD virtualKey, bool extended = false) {
    SendKey(virtualKey, false, extended);
    SendKey(virtualKey, true, extended);
}

struct DialogSearch {
    DWORD process;
    HWND except;
    HWND main;
    HWND found = nullptr;
};

BOOL CALLBACK VisitDialog(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<DialogSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[32] = L"";
    GetClassNameW(window, name, 32);
    if (owner != search.process || window == search.except || window == search.main ||
        !IsWindowVisible(window) || std::wstring(name) != L"#32770") {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

class KeyAssignmentEndToEnd : public OptionEndToEndTest {
protected:
    SkinRect PageArea() const { return SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1"); }
    // Key `key`'s rectangle in the page, and in the main window.
    SkinRect KeyInPage(int key) const { return SkinButton(folder.Path(), kPageSkin, 40 + key); }
    SkinRect KeyInWindow(int key) const {
        SkinRect r = KeyInPage(key);
        const SkinRect area = PageArea();
        return SkinRect{r.left + area.left, r.top + area.top, r.right + area.left, r.bottom + area.top};
    }
    HWND Page(HWND window) const { return ChildAt(window, PageArea()); }
    HWND KeyWindow(HWND window, int key) const { return ChildAt(Page(window), KeyInPage(key)); }
    std::wstring Caption(HWND window, int key) const { return TextOf(KeyWindow(window, key)); }
    bool WaitCaption(HWND window, int key, const std::wstring& text) const {
        return WaitUntil([&] { return Caption(window, key) == text; });
    }

    HWND OpenKey(HWND window, int key) {
        ClickButton(window, KeyInWindow(key));
        HWND dialog = option.WaitWindow(kDialogTitle, 8000);
        if (dialog) Settle(option.Process());
        return dialog;
    }
    void ClickIn(HWND window, const wchar_t* skin, int key) {
        ClickButton(window, SkinButton(folder.Path(), skin, key));
    }
    bool ChooseKind(HWND dialog, KindItem item) {
        ClickIn(dialog, kDialogSkin, kKindSelector);
        HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
        if (menu == nullptr) return false;
        Settle(option.Process());
        const bool chosen = ChooseMenuItemByKeys(menu, static_cast<int>(item));
        const bool closed = WaitUntil([&] { return !IsWindowVisible(menu); });
        Settle(option.Process());
        return chosen && closed;
    }
    // A visible window of the dialog class of Option other than `except` and the main window
    // (all of Option's windows are dialogs).
    HWND OtherDialog(HWND except) const {
        DialogSearch search{option.Id(), except, option.WaitWindow(kOptionWindowTitle, 1000)};
        EnumWindows(VisitDialog, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    HWND Panel(HWND dialog) const {
        return ChildAt(dialog, SkinButton(folder.Path(), kDialogSkin, kPanelArea));
    }
    bool EndDialog(HWND dialog, int key) {
        ClickIn(dialog, kDialogSkin, key);
        const bool gone = WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
        Settle(option.Process());
        return gone;
    }
    // The pointer on the main window's corner, where no key lights up.
    void PointerAway(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        ClickAt(POINT{r.left + 3, r.top + 3});
        Settle(option.Process());
    }
    // A capture on the keyboard-key panel of `dialog`: the box clicked, `keys` typed, the box
    // clicked again to end it.
    void Capture(HWND dialog, const std::vector<std::pair<WORD, bool>>& keys,
                 const wchar_t* screenshot = nullptr) {
        HWND panel = Panel(dialog);
        ASSERT_NE(panel, nullptr);
        const SkinRect box = SkinButton(folder.Path(), L"Button\\skin_Keyboard_button.ini", 1);
        ClickButton(panel, box);
        Settle(option.Process());
        for (const auto& [key, extended] : keys) TapKey(key, extended);
        Settle(option.Process());
        if (screenshot != nullptr) {
            HWND window = option.WaitWindow(kOptionWindowTitle, 1000);
            EXPECT_TRUE(Screenshot({window, dialog}, screenshot));
        }
        ClickButton(panel, box);
        Settle(option.Process());
    }

    Picture PagePicture(const char16_t* key) const {
        ProfileSkinReader reader;
        const SkinIni ini(reader, FromWide((folder.Path() / L"skins").wstring() + L"\\"), u"skin_main.ini");
        return LoadPicture(ToWide(ini.PicturePath(key)).c_str());
    }
    // The keys that the screen shows in the pressed look, "?" for one in neither look.
    std::string PressedOnScreen(HWND window) const {
        const Picture normal = PagePicture(u"Normal");
        const Picture down = PagePicture(u"Down");
        HWND page = Page(window);
        const test::Pixels screen = test::ScreenPixelsOf(page);
        std::string pressed;
        for (int k = 0; k < kKeyCount; ++k) {
            const RECT place = ToRect(KeyInPage(k));
            const test::Pixels shown = screen.Part(place);
            if (test::ShowsRatherThan(shown, test::PicturePixels(down, place),
                                      test::PicturePixels(normal, place)))
                pressed += std::to_string(k) + " ";
            else if (!test::ShowsRatherThan(shown, test::PicturePixels(normal, place),
                                            test::PicturePixels(down, place)))
                pressed += "?" + std::to_string(k) + " ";
        }
        return pressed;
    }
    std::string WaitPressedOnScreen(HWND window, const std::string& expected) const {
        std::string shown;
        WaitUntil([&] { return (shown = PressedOnScreen(window)) == expected; }, 5000);
        return shown;
    }

    // The change flags of the stand-in's one apply line, and the image it then holds.
    struct Applied {
        std::unique_ptr<SettingsBlock> flags = NewBlock();
        std::unique_ptr<SettingsBlock> area = NewBlock();
    };
    Applied OneApply() {
        Applied applied;
        std::vector<std::string> lines;
        WaitUntil([&] { return (lines = LogLines(folder.Path())).size() >= 1; });
        EXPECT_EQ(lines.size(), 1u);
        if (lines.empty()) return applied;
        int kind = -1;
        EXPECT_TRUE(monitor::ParseApplyLine(lines[0], kind, *applied.flags)) << lines[0];
        EXPECT_TRUE(ReadSharedImage(*applied.area));
        return applied;
    }
    void WriteProfiles(const SettingsBlock& block) {
        AnsiCodePageCodec codec;
        Win32FileStore store;
        ASSERT_TRUE(SaveAllSettings(block, SettingsFiles{folder.Path(), {codec, store}}));
    }

};

TEST_F(KeyAssignmentEndToEnd, TheThirdShortcutOnKeyATakesEntryZeroRestsPressedAndReachesTheMonitor) {
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    PointerAway(window);
    EXPECT_TRUE(Screenshot(window, L"keyboard_page_start"));
    EXPECT_EQ(Caption(window, kKeyA), L"A");
    EXPECT_EQ(WaitPressedOnScreen(window, ""), "");

    HWND dialog = OpenKey(window, kKeyA);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseKind(dialog, KindItem::Shortcut));
    HWND panel = Panel(dialog);
    ASSERT_NE(panel, nullptr);
    ClickIn(panel, L"Button\\skin_set_shortcut.ini", 3);
    Settle(option.Process());
    ASSERT_TRUE(EndDialog(dialog, kConfirm));
    PointerAway(window);
    EXPECT_TRUE(WaitCaption(window, kKeyA, L"A\nPaste")) << Caption(window, kKeyA);
    EXPECT_EQ(WaitPressedOnScreen(window, "45 "), "45 ");

    ClickIn(window, kMainSkin, main_key::kApply);
    const Applied applied = OneApply();
    const int p = applied.flags->CurrentProfile;
    ASSERT_EQ(p, 0);
    const ProfileRecord& profile = applied.area->profiles[p];
    EXPECT_EQ(profile.standardkey[kKeyA], 152);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&profile.MacroKeyInfo[0]);
    EXPECT_EQ(bytes[0], 45);
    EXPECT_EQ(bytes[1], 51);
    EXPECT_EQ(bytes[2], 8);
    EXPECT_EQ(profile.TotalMacro, 1);
    EXPECT_EQ(applied.flags->StandardKeysChanged[p], 1);
    EXPECT_EQ(applied.flags->KeyEntryChanged[p][0], 1);
    for (int i = 0; i < kProfileCount; ++i) {
        if (i != p) {
            EXPECT_EQ(applied.flags->StandardKeysChanged[i], 0) << i;
        }
    }
    for (int j = 1; j < kKeyEntryFlagSlots; ++j) EXPECT_EQ(applied.flags->KeyEntryChanged[p][j], 0) << j;
}

TEST_F(KeyAssignmentEndToEnd, CapturedKeysBecomeACombinationOrOneKeyAndKeypadEnterIsNotEnter) {
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    struct Case {
        KeyIndex key;
        std::vector<std::pair<WORD, bool>> typed;
        const wchar_t* caption;
        const wchar_t* screenshot;
    } cases[] = {
        {50, {{VK_LSHIFT, false}, {'A', false}}, L"H\nShift+A", L"key_capture_under_way"},
        {51, {{VK_RETURN, true}}, L"J\nNum_Enter", nullptr},
        {52, {{VK_RETURN, false}}, L"K\nEnter", nullptr},
    };
    for (const Case& c : cases) {
        HWND dialog = OpenKey(window, c.key);
        ASSERT_NE(dialog, nullptr) << int(c.key);
        ASSERT_TRUE(ChooseKind(dialog, KindItem::KeyboardKey)) << int(c.key);
        Capture(dialog, c.typed, c.screenshot);
        ASSERT_TRUE(EndDialog(dialog, kConfirm)) << int(c.key);
        EXPECT_TRUE(WaitCaption(window, c.key, c.caption)) << Caption(window, c.key);
    }
    ClickIn(window, kMainSkin, main_key::kApply);
    const Applied applied = OneApply();
    const ProfileRecord& profile = applied.area->profiles[0];
    ASSERT_EQ(profile.standardkey[50], 152);
    const KeyAssignment& combination = profile.MacroKeyInfo[0];
    EXPECT_EQ(combination.key, 50);
    EXPECT_EQ(combination.kind, static_cast<int>(AssignmentKind::KeyboardKey));
    EXPECT_EQ(combination.action, kActionCombination);
    EXPECT_EQ(combination.count, 2);
    EXPECT_EQ(combination.keys[0], 225);
    EXPECT_EQ(combination.keys[1], 4);
    EXPECT_EQ(profile.standardkey[51], 88);
    EXPECT_EQ(profile.standardkey[52], 40);
    EXPECT_EQ(profile.TotalMacro, 1);
}

TEST_F(KeyAssignmentEndToEnd, ACancelledDialogChangesNothing) {
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    HWND dialog = OpenKey(window, kKeyA);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseKind(dialog, KindItem::Disable));
    ASSERT_TRUE(EndDialog(dialog, kCancel));
    PointerAway(window);
    EXPECT_EQ(Caption(window, kKeyA), L"A");
    EXPECT_EQ(WaitPressedOnScreen(window, ""), "");
    ClickIn(window, kMainSkin, main_key::kApply);
    const Applied applied = OneApply();
    EXPECT_EQ(applied.area->profiles[0].standardkey[kKeyA], 4);
    EXPECT_EQ(applied.area->profiles[0].TotalMacro, 0);
    const auto noFlags = NewBlock();
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(applied.flags.get()) + kSettingsTailOffset,
                          reinterpret_cast<const char*>(noFlags.get()) + kSettingsTailOffset,
                          sizeof(SettingsBlock) - kSettingsTailOffset),
              0);
}

TEST_F(KeyAssignmentEndToEnd, AfterTheDeviceSwitchesProfileEveryKeyShowsTheNewProfile) {
    auto block = NewBlock();
    ResetToDefaults(*block, NoLanguage());
    ProfileRecord& other = block->profiles[3];
    other.standardkey[0] = 0;
    other.standardkey[kKeyA] = 20;
    KeyAssignment combination{};
    FillKeyCombination(combination, std::vector<KeyCode>{225, 4});
    ASSERT_TRUE(StoreEntry(other, kEnter, combination));
    WriteProfiles(*block);
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    PointerAway(window);
    EXPECT_EQ(WaitPressedOnScreen(window, ""), "");

    ASSERT_EQ(standIn.Verb({u"profile", u"3"}), 0);
    EXPECT_TRUE(WaitCaption(window, 0, L"Esc\nDisabled")) << Caption(window, 0);
    EXPECT_EQ(Caption(window, kKeyA), L"A\nQ");
    EXPECT_EQ(Caption(window, kEnter), L"Enter\nShift+A");
    EXPECT_EQ(WaitPressedOnScreen(window, "0 43 45 "), "0 43 45 ");

    ASSERT_EQ(standIn.Verb({u"profile", u"0"}), 0);
    EXPECT_TRUE(WaitCaption(window, 0, L"Esc"));
    EXPECT_EQ(WaitPressedOnScreen(window, ""), "");
}

TEST_F(KeyAssignmentEndToEnd, TheEnterKeyIgnoresClicksOutsideItsOutline) {
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    HWND page = Page(window);
    HWND enter = KeyWindow(window, kEnter);
    ASSERT_NE(enter, nullptr);
    Region shape(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(enter, shape.Get()), ERROR);
    RECT r{};
    GetClientRect(enter, &r);
    // Left of the cap's foot: the "\" key, and the gap around it that belongs to the page.
    POINT outside{-1, -1};
    for (int y = r.bottom - 3; y > r.bottom / 2 && outside.x < 0; --y) {
        for (int x = 0; x < r.right / 2 && outside.x < 0; ++x) {
            POINT onPage{x, y};
            MapWindowPoints(enter, page, &onPage, 1);
            // The hit test of child windows goes by rectangles, not by shapes.
            HWND under = ChildWindowFromPointEx(page, onPage, CWP_SKIPINVISIBLE);
            if (!PtInRegion(shape.Get(), x, y) && (under == page || under == enter)) outside = POINT{x, y};
        }
    }
    ASSERT_GE(outside.x, 0);
    // A press there moves the window: released once the move runs.
    POINT screen = outside;
    ClientToScreen(enter, &screen);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    const DWORD optionThread = GetWindowThreadProcessId(window, nullptr);
    const auto moving = [&] {
        return GetGUIThreadInfo(optionThread, &thread) && (thread.flags & GUI_INMOVESIZE) != 0;
    };
    ClickAt(screen);
    WaitUntil([&] { return !moving(); });
    Settle(option.Process());
    EXPECT_EQ(option.WaitWindow(kDialogTitle, 300), nullptr);

    POINT inside{r.right - 4, r.bottom - 3};
    ASSERT_TRUE(PtInRegion(shape.Get(), inside.x, inside.y));
    ClientToScreen(enter, &inside);
    ClickAt(inside);
    HWND dialog = option.WaitWindow(kDialogTitle, 8000);
    ASSERT_NE(dialog, nullptr);
    Settle(option.Process());
    EXPECT_TRUE(EndDialog(dialog, kCancel));
}

TEST_F(KeyAssignmentEndToEnd, ALaunchPathPickedInTheFileDialogReachesTheProfileFile) {
    const fs::path program = folder.Path() / L"tools" / L"launch me.exe";
    fs::create_directories(program.parent_path());
    { std::ofstream(program) << "MZ"; }
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    HWND dialog = OpenKey(window, kKeyA);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseKind(dialog, KindItem::Launch));
    HWND panel = Panel(dialog);
    ASSERT_NE(panel, nullptr);
    ClickIn(panel, L"Button\\skin_launchApp.ini", 2);
    HWND picker = nullptr;  // the platform's dialog
    ASSERT_TRUE(WaitUntil([&] { return (picker = OtherDialog(dialog)) != nullptr; }, 10000));
    Settle(option.Process(), 800);
    // The field holds the initial name, selected or not.
    PressKey(VK_END);
    PressChord({VK_SHIFT, VK_HOME});
    TypeText(program.wstring());
    Settle(option.Process());
    EXPECT_TRUE(Screenshot({window, picker}, L"launch_file_dialog"));
    PressKey(VK_RETURN);
    const bool closed = WaitUntil([&] { return OtherDialog(dialog) == nullptr; });
    ASSERT_TRUE(closed);
    Settle(option.Process());
    ASSERT_TRUE(EndDialog(dialog, kConfirm));
    EXPECT_TRUE(WaitCaption(window, kKeyA, L"A\nlaunch me")) << Caption(window, kKeyA);

    ClickIn(window, kMainSkin, main_key::kApply);  // no Monitor: the files are written at once
    AnsiCodePageCodec codec;
    Win32FileStore store;
    auto loaded = NewBlock();
    const auto stored = [&] {
        LoadAllSettings(*loaded, SettingsFiles{folder.Path(), {codec, store}}, NoLanguage());
        return loaded->profiles[0].standardkey[kKeyA] == 152;
    };
    ASSERT_TRUE(WaitUntil(stored));
    const KeyAssignment& entry = loaded->profiles[0].MacroKeyInfo[0];
    EXPECT_EQ(entry.kind, static_cast<int>(AssignmentKind::LaunchApplication));
    EXPECT_EQ(entry.action, kActionLaunch);
    EXPECT_EQ(TextIn(entry.path), FromWide(program.wstring()));
}

TEST_F(KeyAssignmentEndToEnd, ALibraryMacroChosenWithAPlayModeReachesTheMonitor) {
    // sequence.dat as the macro manager saves it: a count and one checksummed block per macro.
    struct StoredMacro {
        char16_t name[50];
        std::int32_t repeatCount;
        std::int32_t eventCount;
        std::uint32_t events[50];
    };
    static_assert(sizeof(StoredMacro) == 308);
    const std::wstring file = (folder.Path() / L"config" / L"sequence.dat").wstring();
    const char16_t* names[] = {u"Opening", u"Rapid fire", u"Closing"};
    ASSERT_TRUE(WritePrivateProfileStringW(L"Macros", L"number", L"3", file.c_str()));
    for (int i = 0; i < 3; ++i) {
        StoredMacro macro{};
        SetText(macro.name, names[i]);
        macro.repeatCount = 3;
        macro.eventCount = 2;
        macro.events[0] = 0x00640004u;
        macro.events[1] = 0x00640104u;
        ASSERT_TRUE(WritePrivateProfileStructW(L"Macros", std::to_wstring(i).c_str(), &macro, sizeof macro,
                                               file.c_str()));
    }
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    HWND dialog = OpenKey(window, kKeyA);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseKind(dialog, KindItem::Macro));
    HWND panel = Panel(dialog);
    ASSERT_NE(panel, nullptr);
    const SkinRect list = SkinButton(folder.Path(), L"Button\\skin_set_macro.ini", 2);
    HWND listWindow = ChildAt(panel, list);
    ASSERT_NE(listWindow, nullptr);
    const int line = static_cast<int>(SendMessageW(listWindow, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(line, 0);
    POINT second{(list.right - list.left) / 2, line + line / 2};
    ClientToScreen(listWindow, &second);
    ClickAt(second);
    Settle(option.Process());
    ClickIn(panel, L"Button\\skin_set_macro.ini", 1);  // the play mode's drop-down
    HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
    ASSERT_NE(menu, nullptr);
    Settle(option.Process());
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);  // the second mode: while held
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
    Settle(option.Process());
    EXPECT_TRUE(Screenshot({window, dialog}, L"key_dialog_macro_chosen"));
    ASSERT_TRUE(EndDialog(dialog, kConfirm));
    EXPECT_TRUE(WaitCaption(window, kKeyA, L"A\nRapid fire")) << Caption(window, kKeyA);

    ClickIn(window, kMainSkin, main_key::kApply);
    const Applied applied = OneApply();
    const ProfileRecord& profile = applied.area->profiles[0];
    ASSERT_EQ(profile.standardkey[kKeyA], 152);
    const KeyAssignment& entry = profile.MacroKeyInfo[0];
    EXPECT_EQ(entry.kind, static_cast<int>(AssignmentKind::Macro));
    EXPECT_EQ(entry.action, kActionMacro);
    EXPECT_EQ(TextIn(entry.macroName), u"Rapid fire");
    EXPECT_EQ(entry.playMode, 1);
    EXPECT_EQ(entry.repeatCount, 3);
    EXPECT_EQ(entry.count, 2);
    EXPECT_EQ(entry.events[0], 0x00640004u);
    EXPECT_EQ(entry.events[1], 0x00640104u);
    EXPECT_EQ(applied.flags->KeyEntryChanged[0][0], 1);
}

// Run by the French layout's own test entry (its display and prefix); skipped elsewhere.
TEST_F(KeyAssignmentEndToEnd, OnAFrenchLayoutTheKeyRightOfTabReadsA) {
    const char* layout = std::getenv("TAVRIN_KEYS_LAYOUT");
    if (layout == nullptr || std::string(layout) != "fr") GTEST_SKIP() << "needs the French layout";
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Caption(window, 31), L"A");
    EXPECT_EQ(Caption(window, kKeyA), L"Q");
    EXPECT_EQ(Caption(window, 58), L"W");
    EXPECT_TRUE(Screenshot(window, L"keyboard_page_french"));
}

}  // namespace
}  // namespace tavrin
