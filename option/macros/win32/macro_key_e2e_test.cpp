// A key that plays a library macro, through the real Option.exe and the Monitor stand-in with
// real input: the macro is chosen in the key function dialog, then edited, renamed or deleted
// in the macro manager, and the key has to follow each change on the keyboard map, in the
// shared area and in the profile files.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/keys/assignment_entry.h"
#include "option/macros/macro_file.h"
#include "option/settings/profile_files.h"
#include "option/settings/config_file.h"
#include "option/settings/text_field.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "option/skin/skin_ini.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/scratch_folder.h"
#include "testing/win32/monitor_test_support.h"
#include "testing/win32/option_e2e_fixture.h"
#include "testing/win32/option_e2e_support.h"
#include "tools/monitor/apply_log.h"

namespace tavrin {
namespace {

using namespace e2e;
using monitor_testing::LogLines;
using monitor_testing::StandIn;
using testing::ScratchFolder;

constexpr wchar_t kKeyboardSkin[] = L"skin_main.ini";
constexpr wchar_t kManagerSkin[] = L"skin_macro_manager.ini";
constexpr wchar_t kConfirmSkin[] = L"skin_reset_warn.ini";
constexpr wchar_t kDialogSkin[] = L"Button\\skin_set_button.ini";
constexpr wchar_t kSetMacroSkin[] = L"Button\\skin_set_macro.ini";
constexpr wchar_t kDialogTitle[] = L"Swap key Dialog";
constexpr int kDialogOk = 1;
constexpr int kKindSelector = 3;
constexpr int kPanelArea = 4;
constexpr int kSetMacroList = 2;
constexpr int kPlayModeButton = 1;
constexpr int kMacroKindItem = 5;  // Down presses in the kind menu
constexpr int kManagerOk = 1;
constexpr int kManagerCancel = 2;
constexpr int kManagerDelete = 5;
constexpr int kManagerRecord = 7;
constexpr int kMacroListId = 4096;
constexpr int kEventListId = 4097;
constexpr int kManagerLineHeight = 20;  // the skinned list's item height
constexpr int kFirstKeyPosition = 40;   // "BUTTONPOS" key of KeyIndex 0 on the keyboard page
constexpr KeyIndex kKeyA = 45;
constexpr KeyCode kCodeA = 4;
constexpr KeyCode kCodeB = 5;
constexpr KeyCode kCodeC = 6;

MacroEvent Press(KeyCode code) { return MacroEvent::Make(code, KeyTransition::Press, 0); }
MacroEvent Release(KeyCode code) { return MacroEvent::Make(code, KeyTransition::Release, 0); }

MacroRecord Macro(const std::u16string& name, std::initializer_list<MacroEvent> events) {
    MacroRecord record{};
    SetText(record.name, name);
    record.repeatCount = 2;
    for (const MacroEvent event : events) record.events[record.eventCount++] = event.value;
    return record;
}

std::vector<std::uint32_t> Values(std::initializer_list<MacroEvent> events) {
    std::vector<std::uint32_t> values;
    for (const MacroEvent event : events) values.push_back(event.value);
    return values;
}

std::vector<std::uint32_t> EventsOf(const KeyAssignment& entry) {
    return {entry.events, entry.events + std::min<int>(entry.count, kMacroEventSlots)};
}

void Tap(WORD virtualKey) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    SendInput(1, &input, sizeof input);
    Sleep(40);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
    Sleep(40);
}

void RightClickAt(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    Sleep(80);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    SendInput(1, &input, sizeof input);
    Sleep(60);
    input.mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(1, &input, sizeof input);
}

void DoubleClickAt(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    Sleep(100);
    INPUT input{};
    input.type = INPUT_MOUSE;
    for (const DWORD flag :
         {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof input);
        Sleep(30);
    }
}

// The middle of `line` of a skinned list, on the screen.
POINT LinePoint(HWND list, int line, int lineHeight) {
    RECT client{};
    GetClientRect(list, &client);
    POINT point{client.right / 2, line * lineHeight + lineHeight / 2};
    ClientToScreen(list, &point);
    return point;
}

struct PopupSearch {
    DWORD processId;
    std::vector<HWND> except;
    bool menusOnly;
    HWND found = nullptr;
};

BOOL CALLBACK VisitPopup(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<PopupSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
    for (HWND known : search.except)
        if (known == window) return TRUE;
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    if (search.menusOnly != (std::wstring(name) == L"#32768")) return TRUE;
    search.found = window;
    return FALSE;
}

// A visible menu of the process, or null.
HWND MenuOf(DWORD processId) {
    PopupSearch search{processId, {}, true};
    EnumWindows(VisitPopup, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible top-level window of the process, not a menu, that is none of `known`.
HWND WaitNewWindow(DWORD processId, std::vector<HWND> known) {
    PopupSearch search{processId, std::move(known), false};
    WaitUntil([&] {
        EnumWindows(VisitPopup, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

// The stand-in's apply log line `index` (waited for), and the image its area holds then.
struct Applied {
    std::unique_ptr<SettingsBlock> flags = std::make_unique<SettingsBlock>();
    std::unique_ptr<SettingsBlock> area = std::make_unique<SettingsBlock>();
    bool read = false;
};

class MacroKeyEndToEnd : public OptionEndToEndTest {
protected:
    void SetUp() override {
        OptionEndToEndTest::SetUp();
        MacroLibrary library;
        library.Append(Macro(u"Opening", {Press(kCodeC), Release(kCodeC)}));
        library.Append(Macro(u"Rapid fire", {Press(kCodeA), Release(kCodeA)}));
        fs::create_directories(folder.Path() / L"config");
        ASSERT_TRUE(SaveMacroLibrary(library, MacroFile()));
        ASSERT_TRUE(standIn.Start(folder.Path()));
        ASSERT_NE(StartOption(), nullptr);
    }

    IniFile MacroFile() { return IniFile(MacroFilePath(folder.Path()), {codec, store}); }
    SkinRect PageArea() const { return SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1"); }
    HWND VisiblePage() const { return ChildAt(main, PageArea()); }
    void ClickIn(HWND window, const wchar_t* skin, int key) {
        ClickButton(window, SkinButton(folder.Path(), skin, key));
    }

    // --- the keyboard page
    SkinRect KeyInPage(KeyIndex key) const {
        return SkinButton(folder.Path(), kKeyboardSkin, kFirstKeyPosition + key);
    }
    bool ShowKeyboardPage() {
        ClickMain(main_key::kKeyboardPage);
        return WaitUntil([&] {
            keyboardPage = VisiblePage();
            return keyboardPage != nullptr && GetDlgItem(keyboardPage, kMacroListId) == nullptr;
        });
    }
    std::wstring Caption(KeyIndex key) const { return TextOf(ChildAt(keyboardPage, KeyInPage(key))); }
    bool WaitCaption(KeyIndex key, const std::wstring& text) const {
        return WaitUntil([&] { return Caption(key) == text; });
    }
    Picture PagePicture(const char16_t* key) const {
        ProfileSkinReader reader;
        const SkinIni ini(reader, FromWide((folder.Path() / L"skins").wstring() + L"\\"), u"skin_main.ini");
        return LoadPicture(ToWide(ini.PicturePath(key)).c_str());
    }
    // Whether the screen shows `key` in the pressed look rather than the normal one.
    bool ShownPressed(KeyIndex key) const {
        const RECT place = ToRect(KeyInPage(key));
        const test::Pixels shown = test::ScreenPixelsOf(keyboardPage).Part(place);
        return test::ShowsRatherThan(shown, test::PicturePixels(PagePicture(u"Down"), place),
                                     test::PicturePixels(PagePicture(u"Normal"), place));
    }
    bool ShownNormal(KeyIndex key) const {
        const RECT place = ToRect(KeyInPage(key));
        const test::Pixels shown = test::ScreenPixelsOf(keyboardPage).Part(place);
        return test::ShowsRatherThan(shown, test::PicturePixels(PagePicture(u"Normal"), place),
                                     test::PicturePixels(PagePicture(u"Down"), place));
    }
    // The pointer on the main window's corner, where no key lights up.
    void PointerAway() {
        RECT r{};
        GetWindowRect(main, &r);
        SetCursorPos(r.left + 3, r.top + 3);
        Settle(option.Process());
    }

    // Key A gets library line `line` with the play mode `modeDowns` Down presses into the
    // drop-down, through the key function dialog's macro kind and its OK.
    void AssignMacroToKeyA(int line, int modeDowns) {
        ASSERT_TRUE(ShowKeyboardPage());
        const SkinRect key = KeyInPage(kKeyA);
        const SkinRect area = PageArea();
        ClickButton(main, SkinRect{key.left + area.left, key.top + area.top, key.right + area.left,
                                   key.bottom + area.top});
        HWND dialog = option.WaitWindow(kDialogTitle, kStateWaitMs);
        ASSERT_NE(dialog, nullptr) << "no key function dialog";
        Settle(option.Process());
        ClickIn(dialog, kDialogSkin, kKindSelector);
        ASSERT_TRUE(WaitUntil([&] { return MenuOf(option.Id()) != nullptr; })) << "no kind menu";
        Settle(option.Process());
        EXPECT_TRUE(ChooseMenuItemByKeys(MenuOf(option.Id()), kMacroKindItem));
        ASSERT_TRUE(WaitUntil([&] { return MenuOf(option.Id()) == nullptr; }));
        HWND panel = nullptr;
        HWND list = nullptr;
        const SkinRect listRect = SkinButton(folder.Path(), kSetMacroSkin, kSetMacroList);
        ASSERT_TRUE(WaitUntil([&] {
            panel = ChildAt(dialog, SkinButton(folder.Path(), kDialogSkin, kPanelArea));
            list = panel ? ChildAt(panel, listRect) : nullptr;
            return list != nullptr && SendMessageW(list, LB_GETCOUNT, 0, 0) == 2;
        })) << "no set-macro panel with the library";
        Settle(option.Process());
        const int lineHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        ASSERT_GT(lineHeight, 0);
        ClickAt(LinePoint(list, line, lineHeight));
        ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == line; }));
        ClickIn(panel, kSetMacroSkin, kPlayModeButton);
        ASSERT_TRUE(WaitUntil([&] { return MenuOf(option.Id()) != nullptr; })) << "no play-mode menu";
        Settle(option.Process());
        EXPECT_TRUE(ChooseMenuItemByKeys(MenuOf(option.Id()), modeDowns));
        ASSERT_TRUE(WaitUntil([&] { return MenuOf(option.Id()) == nullptr; }));
        RECT frame{};
        GetWindowRect(dialog, &frame);
        SetCursorPos(frame.left + 5, frame.top + 5);  // the drop-down's caption in its normal colour
        Settle(option.Process());
        EXPECT_TRUE(Screenshot({main, dialog}, L"macro_key_dialog_choice"));
        ClickIn(dialog, kDialogSkin, kDialogOk);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    }

    // --- the macro manager, as page or modal window
    bool ShowMacroPage() {
        ClickMain(main_key::kMacroPage);
        return WaitUntil([&] {
            macroPage = VisiblePage();
            return macroPage != nullptr && GetDlgItem(macroPage, kMacroListId) != nullptr;
        });
    }
    void SelectMacro(HWND manager, int line) {
        HWND list = GetDlgItem(manager, kMacroListId);
        ClickAt(LinePoint(list, line, kManagerLineHeight));
        ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == line; }));
    }
    bool Recording(HWND manager) const { return !IsWindowEnabled(GetDlgItem(manager, kMacroListId)); }

    // --- what reached the stand-in and the files
    Applied Apply(std::size_t logLines) {
        // The apply button is disabled until the stand-in answers the one before.
        HWND apply = ChildAt(main, SkinButton(folder.Path(), kMainSkin, main_key::kApply));
        EXPECT_TRUE(WaitUntil([&] { return apply != nullptr && IsWindowEnabled(apply); }));
        ClickMain(main_key::kApply);
        Applied applied;
        std::vector<std::string> lines;
        if (!WaitUntil([&] { return (lines = LogLines(folder.Path())).size() >= logLines; })) return applied;
        EXPECT_EQ(lines.size(), logLines);
        int kind = -1;
        applied.read = monitor::ParseApplyLine(lines[logLines - 1], kind, *applied.flags) &&
                       ReadSharedImage(*applied.area);
        return applied;
    }
    // The entry that key A of the first profile uses in `image`, or null when it uses none.
    static const KeyAssignment* EntryOfKeyA(const SettingsBlock& image) {
        const ProfileRecord& profile = image.profiles[0];
        const int slot = EntryOfCode(profile.standardkey[kKeyA]);
        return slot >= 0 && slot < kEntryCount ? &profile.MacroKeyInfo[slot] : nullptr;
    }
    // The profile files as the apply wrote them, once `done` holds for them.
    bool WaitProfileFiles(const std::function<bool(const SettingsBlock&)>& done) {
        auto loaded = std::make_unique<SettingsBlock>();
        return WaitUntil([&] {
            LoadAllSettings(*loaded, SettingsFiles{folder.Path(), {codec, store}}, NoLanguage());
            return done(*loaded);
        });
    }

    AnsiCodePageCodec codec;
    Win32FileStore store;
    StandIn standIn;
    HWND keyboardPage = nullptr;
    HWND macroPage = nullptr;
};

TEST_F(MacroKeyEndToEnd, AKeyGivenALibraryMacroPlaysItsEditedEventsAfterApply) {
    ASSERT_NO_FATAL_FAILURE(AssignMacroToKeyA(1, 2));
    PointerAway();
    ASSERT_TRUE(WaitCaption(kKeyA, L"A\nRapid fire")) << Caption(kKeyA);
    EXPECT_TRUE(WaitUntil([&] { return ShownPressed(kKeyA); })) << "key A is not shown assigned";
    EXPECT_TRUE(Screenshot(main, L"macro_key_on_keyboard_page"));
    const Applied assigned = Apply(1);
    ASSERT_TRUE(assigned.read) << "no first apply logged";
    ASSERT_NE(EntryOfKeyA(*assigned.area), nullptr);

    // Record after the last event, one more key; the menu is walked with the keyboard, whose
    // Enter release the recorder does not take.
    ASSERT_TRUE(ShowMacroPage());
    SelectMacro(macroPage, 1);
    HWND events = GetDlgItem(macroPage, kEventListId);
    ASSERT_TRUE(WaitLines(events, {L"A", L"A"})) << Joined(ListLines(events));
    const POINT last = LinePoint(events, 1, kManagerLineHeight);
    ClickAt(last);
    RightClickAt(last);
    ASSERT_TRUE(WaitUntil([&] { return MenuOf(option.Id()) != nullptr; })) << "no event menu";
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    Tap(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Recording(macroPage); })) << "recording did not start";
    Tap('B');
    ASSERT_TRUE(WaitLines(events, {L"A", L"A", L"B", L"B"})) << Joined(ListLines(events));
    ClickIn(macroPage, kManagerSkin, kManagerRecord);
    ASSERT_TRUE(WaitUntil([&] { return !Recording(macroPage); })) << "recording did not stop";

    const auto edited = Values({Press(kCodeA), Release(kCodeA), Press(kCodeB), Release(kCodeB)});
    const Applied applied = Apply(2);
    ASSERT_TRUE(applied.read) << "no second apply logged";
    EXPECT_EQ(applied.flags->CurrentProfile, 0);
    EXPECT_EQ(applied.flags->KeyEntryChanged[0][0], 1);
    EXPECT_EQ(applied.flags->StandardKeysChanged[0], 0);  // the key still uses its entry
    const KeyAssignment* entry = EntryOfKeyA(*applied.area);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->action, kActionMacro);
    EXPECT_EQ(TextIn(entry->macroName), u"Rapid fire");
    EXPECT_EQ(entry->playMode, 1);
    EXPECT_EQ(entry->repeatCount, 2);
    EXPECT_EQ(EventsOf(*entry), edited);
    EXPECT_TRUE(WaitProfileFiles([&](const SettingsBlock& files) {
        const KeyAssignment* stored = EntryOfKeyA(files);
        return stored != nullptr && EventsOf(*stored) == edited;
    })) << "the profile file does not hold the edited events";
}

TEST_F(MacroKeyEndToEnd, ARenamedMacroShowsOnItsKeyAndReachesTheEntry) {
    ASSERT_NO_FATAL_FAILURE(AssignMacroToKeyA(1, 0));
    ASSERT_TRUE(WaitCaption(kKeyA, L"A\nRapid fire")) << Caption(kKeyA);

    ASSERT_TRUE(ShowMacroPage());
    HWND list = GetDlgItem(macroPage, kMacroListId);
    DoubleClickAt(LinePoint(list, 1, kManagerLineHeight));
    ASSERT_TRUE(WaitUntil([&] { return FindWindowExW(list, nullptr, L"Edit", nullptr) != nullptr; }))
        << "no editor over the name";
    TypeText(L"Burst");
    Tap(VK_RETURN);
    ASSERT_TRUE(WaitLines(list, {L"Opening", L"Burst"})) << Joined(ListLines(list));

    ASSERT_TRUE(ShowKeyboardPage());
    EXPECT_TRUE(WaitCaption(kKeyA, L"A\nBurst")) << Caption(kKeyA);
    PointerAway();
    EXPECT_TRUE(Screenshot(main, L"macro_key_renamed"));
    const Applied applied = Apply(1);
    ASSERT_TRUE(applied.read) << "no apply logged";
    const KeyAssignment* entry = EntryOfKeyA(*applied.area);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->action, kActionMacro);
    EXPECT_EQ(TextIn(entry->macroName), u"Burst");
    EXPECT_EQ(EventsOf(*entry), Values({Press(kCodeA), Release(kCodeA)}));
    EXPECT_EQ(applied.flags->KeyEntryChanged[0][0], 1);
}

TEST_F(MacroKeyEndToEnd, AMacroDeletedInTheModalManagerLeavesItsKeyWithItsDefault) {
    ASSERT_NO_FATAL_FAILURE(AssignMacroToKeyA(1, 0));
    ASSERT_TRUE(WaitCaption(kKeyA, L"A\nRapid fire")) << Caption(kKeyA);
    const Applied assigned = Apply(1);
    ASSERT_TRUE(assigned.read) << "no first apply logged";
    ASSERT_EQ(assigned.area->profiles[0].TotalMacro, 1);

    ClickMain(main_key::kMacroManager);
    HWND manager = option.WaitOtherWindow(main);
    ASSERT_NE(manager, nullptr) << "no modal manager";
    HWND list = GetDlgItem(manager, kMacroListId);
    ASSERT_TRUE(WaitLines(list, {L"Opening", L"Rapid fire"})) << Joined(ListLines(list));
    SelectMacro(manager, 1);
    ClickIn(manager, kManagerSkin, kManagerDelete);
    HWND confirm = WaitNewWindow(option.Id(), {main, manager});
    ASSERT_NE(confirm, nullptr) << "no confirmation";
    ClickIn(confirm, kConfirmSkin, 1);
    ASSERT_TRUE(WaitLines(list, {L"Opening"})) << Joined(ListLines(list));
    ClickIn(manager, kManagerSkin, kManagerOk);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(manager); })) << "OK left the manager open";

    PointerAway();
    EXPECT_TRUE(WaitCaption(kKeyA, L"A")) << Caption(kKeyA);
    EXPECT_TRUE(WaitUntil([&] { return ShownNormal(kKeyA); })) << "key A is still shown assigned";
    const Applied applied = Apply(2);
    ASSERT_TRUE(applied.read) << "no second apply logged";
    const ProfileRecord& profile = applied.area->profiles[0];
    EXPECT_EQ(profile.standardkey[kKeyA], DefaultKeyTable[kKeyA]);
    EXPECT_EQ(profile.TotalMacro, 0);
    EXPECT_EQ(applied.flags->StandardKeysChanged[0], 1);
    EXPECT_TRUE(WaitProfileFiles([](const SettingsBlock& files) {
        return files.profiles[0].standardkey[kKeyA] == DefaultKeyTable[kKeyA] &&
               files.profiles[0].TotalMacro == 0;
    })) << "the profile file still gives key A its macro";
}

// The entry of a key that plays a macro the library's file does not hold.
KeyAssignment OutsideMacroEntry(std::u16string_view name) {
    KeyAssignment entry{};
    entry.action = kActionMacro;
    entry.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    entry.libraryIndex = -1;
    SetText(entry.macroName, name);
    entry.count = 2;
    entry.events[0] = Press(kCodeB).value;
    entry.events[1] = Release(kCodeB).value;
    entry.repeatCount = 1;
    return entry;
}

BOOL CALLBACK FindFileNameBox(HWND window, LPARAM found) {
    // The file name box of the explorer-style dialog (cmb13), or the old one (edt1).
    HWND name = GetDlgItem(window, 0x47C);
    if (name == nullptr) name = GetDlgItem(window, 0x480);
    if (name != nullptr && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// `found` is a pair of the process id and where the dialog goes.
BOOL CALLBACK FindProcessFileDialog(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const auto* wanted = reinterpret_cast<const std::pair<DWORD, HWND*>*>(found);
    return process == wanted->first ? FindFileNameBox(window, reinterpret_cast<LPARAM>(wanted->second)) : TRUE;
}

class OutsideMacroEndToEnd : public MacroKeyEndToEnd {
protected:
    // Key A of the first profile shows "Outside", a macro the library's file does not hold: the
    // manager leaves with Cancel, and the key, its macro and the next Apply keep it. Reading the
    // file again took the key back to its default, and the Apply sent the loss on.
    void ExpectCancelKeepsTheKey() {
        ASSERT_TRUE(WaitCaption(kKeyA, L"A\nOutside")) << Caption(kKeyA);
        ClickMain(main_key::kMacroManager);
        HWND manager = option.WaitOtherWindow(main);
        ASSERT_NE(manager, nullptr) << "no modal manager";
        HWND list = GetDlgItem(manager, kMacroListId);
        EXPECT_TRUE(WaitLines(list, {L"Opening", L"Rapid fire", L"Outside"})) << Joined(ListLines(list));
        ClickIn(manager, kManagerSkin, kManagerCancel);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(manager); })) << "Cancel left the manager open";
        Settle(option.Process());
        PointerAway();
        EXPECT_EQ(Caption(kKeyA), L"A\nOutside");

        const Applied applied = Apply(1);
        ASSERT_TRUE(applied.read) << "no apply logged";
        const KeyAssignment* sent = EntryOfKeyA(*applied.area);
        ASSERT_NE(sent, nullptr) << "key A lost its macro";
        EXPECT_EQ(TextIn(sent->macroName), u"Outside");
        EXPECT_EQ(EventsOf(*sent), Values({Press(kCodeB), Release(kCodeB)}));
        EXPECT_EQ(applied.area->profiles[0].TotalMacro, 1);
        EXPECT_TRUE(WaitUntil([&] {
            MacroLibrary saved;
            LoadMacroLibrary(saved, MacroFile());
            return MacroNameExists(saved, u"Outside");
        })) << "the apply did not save the macro";
    }
};

// A profile import puts its keys' macros into the library but not yet into the file.
TEST_F(OutsideMacroEndToEnd, CancelInTheManagerAfterAProfileImportKeepsTheImportedKey) {
    ASSERT_TRUE(ShowKeyboardPage());
    auto profile = std::make_unique<ProfileRecord>();
    std::memset(profile.get(), 0, sizeof(ProfileRecord));
    DefaultProfile(*profile, 0, NoLanguage());
    ASSERT_TRUE(StoreEntry(*profile, kKeyA, OutsideMacroEntry(u"Outside")));
    const fs::path picked = folder.Path() / L"Travel.gkp";
    ASSERT_TRUE(SaveProfileFile(*profile, picked, {codec, store}));

    ClickMain(main_key::kImport);
    HWND dialog = nullptr;
    std::pair<DWORD, HWND*> search{option.Id(), &dialog};
    ASSERT_TRUE(WaitUntil([&] {
        EnumWindows(FindProcessFileDialog, reinterpret_cast<LPARAM>(&search));
        return dialog != nullptr;
    })) << "no open-file dialog";
    HWND name = GetDlgItem(dialog, 0x47C);
    if (name == nullptr) name = GetDlgItem(dialog, 0x480);
    const std::wstring path = picked.wstring();
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectCancelKeepsTheKey());
}

// The device service's image (0x4E7) can carry a macro the library lacks.
TEST_F(OutsideMacroEndToEnd, CancelInTheManagerAfterTheDevicesImageKeepsItsKey) {
    ASSERT_TRUE(ShowKeyboardPage());
    auto image = std::make_unique<SettingsBlock>();
    ASSERT_TRUE(ReadSharedImage(*image));
    ASSERT_TRUE(StoreEntry(image->profiles[0], kKeyA, OutsideMacroEntry(u"Outside")));
    const fs::path imageFile = folder.Path() / L"device.image";
    {
        std::ofstream out(imageFile, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.get()), sizeof(SettingsBlock));
    }
    ASSERT_EQ(standIn.Verb({u"changed", imageFile.u16string()}), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectCancelKeepsTheKey());
}

}  // namespace
}  // namespace tavrin
