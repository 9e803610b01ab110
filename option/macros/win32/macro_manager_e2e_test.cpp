// The macro manager of the real Option.exe, as its Macros page and as the modal window of key
// "15", driven by real input: typed keys reach the recorder through the program's low-level
// hook, menus are walked with the keyboard, and what the manager keeps is read back from
// config\sequence.dat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/keys/assignment_entry.h"
#include "option/macros/macro_file.h"
#include "option/settings/config_file.h"
#include "option/settings/text_field.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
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

constexpr wchar_t kManagerSkin[] = L"skin_macro_manager.ini";
constexpr wchar_t kConfirmSkin[] = L"skin_reset_warn.ini";
constexpr KeyIndex kMacroKey = 40;  // the key that plays a macro in the cases that need one
constexpr int kOkKey = 1;
constexpr int kCancelKey = 2;
constexpr int kNewKey = 4;
constexpr int kDeleteKey = 5;
constexpr int kMacroListKey = 6;
constexpr int kRecordKey = 7;
constexpr int kDelaysKey = 8;
constexpr int kRepeatEditKey = 10;
constexpr int kRepeatEditId = 4010;
constexpr int kMacroListId = 4096;
constexpr int kEventListId = 4097;
constexpr int kLineHeight = 20;  // the skinned list's item height

constexpr KeyCode kCodeA = 4;
constexpr KeyCode kCodeB = 5;
constexpr KeyCode kLeftButton = 241;


class MacroFileAccess {
public:
    explicit MacroFileAccess(const fs::path& folder) : folder_(folder) {}
    MacroLibrary Read() const {
        MacroLibrary library;
        LoadMacroLibrary(library, File());
        return library;
    }
    void Write(const MacroLibrary& library) const {
        fs::create_directories(folder_ / L"config");
        ASSERT_TRUE(SaveMacroLibrary(library, File()));
    }

private:
    IniFile File() const { return IniFile(MacroFilePath(folder_), {codec_, store_}); }
    fs::path folder_;
    AnsiCodePageCodec codec_;
    Win32FileStore store_;
};

MacroRecord Macro(const std::u16string& name, std::initializer_list<MacroEvent> events) {
    MacroRecord record{};
    for (std::size_t i = 0; i < name.size() && i + 1 < kMacroRecordNameUnits; ++i) record.name[i] = name[i];
    record.repeatCount = 1;
    for (const MacroEvent event : events) record.events[record.eventCount++] = event.value;
    return record;
}

MacroEvent Press(KeyCode code, std::uint16_t delay = 0) { return MacroEvent::Make(code, KeyTransition::Press, delay); }
MacroEvent Release(KeyCode code, std::uint16_t delay = 0) {
    return MacroEvent::Make(code, KeyTransition::Release, delay);
}

std::vector<std::uint32_t> EventsOf(const MacroRecord& record) {
    return {record.events, record.events + UsableEventCount(record.eventCount)};
}

// A key entry that plays `record`, as the set-macro panel stores it.
KeyAssignment MacroKeyEntry(const MacroRecord& record) {
    KeyAssignment entry{};
    entry.action = kActionMacro;
    entry.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    entry.libraryIndex = -1;
    CopyMacroNameIntoEntry(entry, record);
    entry.count = static_cast<std::uint16_t>(record.eventCount);
    std::copy(std::begin(record.events), std::end(record.events), entry.events);
    entry.repeatCount = record.repeatCount;
    return entry;
}

// Default profiles whose first one has kMacroKey play `record`.
void WriteProfilesWithMacroKey(const fs::path& folder, const MacroRecord& record) {
    AnsiCodePageCodec codec;
    Win32FileStore store;
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    ResetToDefaults(*block, NoLanguage());
    block->CurrentProfile = 0;
    ASSERT_TRUE(StoreEntry(block->profiles[0], kMacroKey, MacroKeyEntry(record)));
    ASSERT_TRUE(SaveAllSettings(*block, SettingsFiles{folder, {codec, store}}));
}

// The image the one apply gave the stand-in: its log line tells which entries of the first
// profile were marked changed, its area holds the image.
struct AppliedImage {
    std::unique_ptr<SettingsBlock> image;
    bool entryMarked = false;  // an entry change flag of the first profile was set
};

AppliedImage ReadAppliedImage(const fs::path& folder) {
    AppliedImage applied;
    std::vector<std::string> lines;
    WaitUntil([&] { return !(lines = LogLines(folder)).empty(); });
    if (lines.size() != 1) return applied;
    auto flags = std::make_unique<SettingsBlock>();
    int kind = -1;
    auto image = std::make_unique<SettingsBlock>();
    if (!monitor::ParseApplyLine(lines[0], kind, *flags) || !ReadSharedImage(*image)) return applied;
    for (const std::int32_t flag : flags->KeyEntryChanged[0]) applied.entryMarked = applied.entryMarked || flag != 0;
    applied.image = std::move(image);
    return applied;
}

// The name of the macro that kMacroKey of the first profile plays, or "-" when it plays none.
std::u16string MacroOfKey(const SettingsBlock& image) {
    const ProfileRecord& profile = image.profiles[0];
    const int slot = EntryOfCode(profile.standardkey[kMacroKey]);
    if (slot < 0 || slot >= kEntryCount || profile.MacroKeyInfo[slot].action != kActionMacro) return u"-";
    return std::u16string(TextIn(profile.MacroKeyInfo[slot].macroName));
}

void KeyEvent(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void Tap(WORD virtualKey) {
    KeyEvent(virtualKey, false);
    Sleep(40);
    KeyEvent(virtualKey, true);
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

// Both clicks well inside the double-click time, at one place.
void DoubleClickAt(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    Sleep(100);
    INPUT input{};
    input.type = INPUT_MOUSE;
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof input);
        Sleep(30);
    }
}

POINT LinePoint(HWND list, int line) {
    POINT point{40, line * kLineHeight + kLineHeight / 2};
    ClientToScreen(list, &point);
    return point;
}

struct MenuSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK VisitMenu(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<MenuSearch*>(data);
    wchar_t name[16] = L"";
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 &&
        std::wstring(name) == L"#32768") {
        search.found.insert(search.found.begin(), window);
    }
    return TRUE;
}

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> except;
    HWND found = nullptr;
};

BOOL CALLBACK VisitOther(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
    for (HWND known : search.except)
        if (known == window) return TRUE;
    search.found = window;
    return FALSE;
}

// A visible top-level window of the process that is none of `known`.
HWND WaitNewWindow(DWORD processId, std::vector<HWND> known) {
    WindowSearch search{processId, std::move(known)};
    WaitUntil([&] {
        EnumWindows(VisitOther, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

// The visible popup menus of a process, outermost first (the window list has the newest on top).
std::vector<HWND> MenuWindows(DWORD processId) {
    MenuSearch search{processId, {}};
    EnumWindows(VisitMenu, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the screen shows in a client rectangle of a window of the program.
test::Pixels ClientPixels(HWND window, RECT part) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&part, origin.x, origin.y);
    return test::ScreenPixels(part);
}

// Pixels of `shown` that are not `ground`: what was drawn on it.
int InkOn(const test::Pixels& shown, std::uint32_t ground) {
    return static_cast<int>(std::count_if(shown.colours.begin(), shown.colours.end(),
                                          [ground](std::uint32_t c) { return c != ground; }));
}

int BrightPixels(const test::Pixels& shown) {
    return static_cast<int>(std::count_if(shown.colours.begin(), shown.colours.end(), [](std::uint32_t c) {
        return (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200;
    }));
}

class MacroManagerEndToEnd : public OptionEndToEndTest {
protected:
    // Option with its Macros page shown; the page's lists found.
    bool StartOnMacroPage() {
        if (StartOption() == nullptr) return false;
        ClickMain(main_key::kMacroPage);
        const SkinRect area = SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1");
        if (!WaitUntil([&] { return (page = ChildAt(main, area)) != nullptr && GetDlgItem(page, kMacroListId); }))
            return false;
        macroList = GetDlgItem(page, kMacroListId);
        eventList = GetDlgItem(page, kEventListId);
        return macroList != nullptr && eventList != nullptr;
    }
    void Click(HWND window, int key) { ClickButton(window, SkinButton(folder.Path(), kManagerSkin, key)); }
    bool Recording(HWND manager) const { return !IsWindowEnabled(GetDlgItem(manager, kMacroListId)); }

    // Opens the event list's menu over `line` and walks it with the keys, the last one choosing.
    void ChooseFromMenu(int line, std::initializer_list<WORD> keys, const std::wstring& screenshot = L"") {
        ClickAt(LinePoint(eventList, line));
        RightClickAt(LinePoint(eventList, line));
        ASSERT_TRUE(WaitUntil([&] { return !MenuWindows(option.Id()).empty(); })) << "no menu opened";
        std::size_t i = 0;
        for (const WORD key : keys) {
            if (++i == keys.size() && !screenshot.empty()) {
                Settle(option.Process(), 300);
                std::vector<HWND> shown = MenuWindows(option.Id());
                shown.insert(shown.begin(), main);
                Screenshot({shown[0], shown[shown.size() > 1 ? 1 : 0], shown.back()}, screenshot);
            }
            Tap(key);
            Sleep(60);
        }
        ASSERT_TRUE(WaitUntil([&] { return MenuWindows(option.Id()).empty(); })) << "the menu stayed open";
    }

    // Opens the event list's menu over `line` and clicks its top-level item `item`.
    void ClickMenuItem(int line, int item) {
        ClickAt(LinePoint(eventList, line));
        RightClickAt(LinePoint(eventList, line));
        ASSERT_TRUE(WaitUntil([&] { return !MenuWindows(option.Id()).empty(); })) << "no menu opened";
        HWND menu = MenuWindows(option.Id()).front();
        RECT client{};
        GetClientRect(menu, &client);
        constexpr int kTopItems = 6;  // three commands, the mouse submenu, two commands
        POINT point{client.right / 2, (2 * item + 1) * client.bottom / (2 * kTopItems)};
        ClientToScreen(menu, &point);
        ClickAt(point);
        ASSERT_TRUE(WaitUntil([&] { return MenuWindows(option.Id()).empty(); })) << "the menu stayed open";
    }

    // Delete in the modal `manager`, confirmed in the question it asks; its list then shows
    // `remaining`.
    void DeleteConfirmed(HWND manager, HWND modalList, const std::vector<std::wstring>& remaining) {
        Click(manager, kDeleteKey);
        HWND confirm = WaitNewWindow(option.Id(), {main, manager});
        ASSERT_NE(confirm, nullptr) << "no confirmation";
        ClickButton(confirm, SkinButton(folder.Path(), kConfirmSkin, 1));
        ASSERT_TRUE(WaitLines(modalList, remaining)) << Joined(ListLines(modalList));
    }

    // The in-place editor over the event list, or null.
    HWND DelayEditor() const { return FindWindowExW(eventList, nullptr, L"Edit", nullptr); }

    MacroFileAccess macros{folder.Path()};
    HWND page = nullptr;
    HWND macroList = nullptr;
    HWND eventList = nullptr;
};

TEST_F(MacroManagerEndToEnd, RecordsATypedKeyWithTheTimeBetweenPressAndRelease) {
    ASSERT_TRUE(StartOnMacroPage());
    Click(page, kNewKey);
    ASSERT_TRUE(WaitLines(macroList, {L"Macro01"})) << Joined(ListLines(macroList));

    Click(page, kDelaysKey);
    Click(page, kRecordKey);
    ASSERT_TRUE(WaitUntil([&] { return Recording(page); })) << "recording did not start";
    KeyEvent('A', false);
    Sleep(120);  // the gap the recorder is to measure
    KeyEvent('A', true);
    ASSERT_TRUE(WaitUntil([&] { return ListLines(eventList).size() == 3; })) << Joined(ListLines(eventList));
    Settle(option.Process());
    EXPECT_TRUE(Screenshot(main, L"macro_page_recording"));

    Click(page, kRecordKey);
    ASSERT_TRUE(WaitUntil([&] { return !Recording(page); })) << "recording did not stop";
    const auto lines = ListLines(eventList);
    ASSERT_EQ(lines.size(), 3u) << Joined(lines);
    EXPECT_EQ(lines[0], L"A");
    EXPECT_EQ(lines[2], L"A");
    const int shownDelay = std::wcstol(lines[1].c_str(), nullptr, 10);
    EXPECT_GE(shownDelay, 100) << lines[1];
    EXPECT_LE(shownDelay, 400) << lines[1];
    EXPECT_EQ(lines[1], std::to_wstring(shownDelay) + L" ms");

    MacroLibrary saved;
    ASSERT_TRUE(WaitUntil([&] {
        saved = macros.Read();
        return saved.size() == 1 && saved[0].eventCount == 2;
    })) << "sequence.dat does not hold the recording";
    EXPECT_EQ(EventsOf(saved[0]), (std::vector<std::uint32_t>{Press(kCodeA, static_cast<std::uint16_t>(shownDelay)).value,
                                                            Release(kCodeA).value}));
    Settle(option.Process());
    EXPECT_TRUE(Screenshot(main, L"macro_page"));
}

TEST_F(MacroManagerEndToEnd, EditsEventsFromTheContextMenuAndInPlace) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA)}));
    macros.Write(library);
    ASSERT_TRUE(StartOnMacroPage());
    ASSERT_TRUE(WaitLines(eventList, {L"A", L"A"})) << Joined(ListLines(eventList));

    // Record before the first event, without delays, chosen with the keyboard: Enter's release
    // is not recorded.
    ChooseFromMenu(0, {VK_DOWN, VK_RETURN});
    ASSERT_TRUE(WaitUntil([&] { return Recording(page); })) << "recording did not start";
    Tap('B');
    ASSERT_TRUE(WaitLines(eventList, {L"B", L"B", L"A", L"A"})) << Joined(ListLines(eventList));
    Click(page, kRecordKey);
    ASSERT_TRUE(WaitUntil([&] { return !Recording(page); }));
    ASSERT_TRUE(WaitUntil([&] { return macros.Read()[0].eventCount == 4; }));
    EXPECT_EQ(EventsOf(macros.Read()[0]),
              (std::vector<std::uint32_t>{Press(kCodeB).value, Release(kCodeB).value, Press(kCodeA).value,
                                          Release(kCodeA).value}));

    // Mouse events > L Button > Click, before the first event.
    ChooseFromMenu(0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN},
                   L"macro_context_menu");
    ASSERT_TRUE(WaitLines(eventList, {L"L Button Down", L"L Button Up", L"B", L"B", L"A", L"A"}))
        << Joined(ListLines(eventList));
    ASSERT_TRUE(WaitUntil([&] { return macros.Read()[0].eventCount == 6; }));
    EXPECT_EQ(macros.Read()[0].events[0], Press(kLeftButton).value);
    EXPECT_EQ(macros.Read()[0].events[1], Release(kLeftButton).value);

    // Insert delay before the button's release (1 ms), then edit it in place to "70000".
    ChooseFromMenu(1, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_TRUE(WaitUntil([&] { return ListLines(eventList).size() == 7; })) << Joined(ListLines(eventList));
    EXPECT_EQ(ListLines(eventList)[1], L"1 ms");
    ClickMenuItem(1, 4);
    ASSERT_TRUE(WaitUntil([&] { return DelayEditor() != nullptr; })) << "no editor over the delay";
    TypeText(L"70000");
    Settle(option.Process());
    EXPECT_TRUE(Screenshot(main, L"macro_delay_edit"));
    Tap(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return DelayEditor() == nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return ListLines(eventList).size() == 7 && ListLines(eventList)[1] == L"65535 ms"; }))
        << Joined(ListLines(eventList));
    ASSERT_TRUE(WaitUntil([&] { return macros.Read()[0].events[0] == Press(kLeftButton, 65535).value; }))
        << std::hex << macros.Read()[0].events[0];

    // Escape in the editor, and an empty commit, leave the delay line as it was.
    const std::vector<std::wstring> before = ListLines(eventList);
    for (const WORD ending : {WORD{VK_ESCAPE}, WORD{VK_RETURN}}) {
        ChooseFromMenu(1, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
        ASSERT_TRUE(WaitUntil([&] { return DelayEditor() != nullptr; }));
        if (ending == VK_RETURN) Tap(VK_DELETE);  // the editor starts with all its text selected
        Tap(ending);
        ASSERT_TRUE(WaitUntil([&] { return DelayEditor() == nullptr; }));
        EXPECT_TRUE(WaitLines(eventList, before)) << ending << ": " << Joined(ListLines(eventList));
    }
    EXPECT_EQ(macros.Read()[0].events[0], Press(kLeftButton, 65535).value);
}

TEST_F(MacroManagerEndToEnd, RenamesAMacroInPlace) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA)}));
    library.Append(Macro(u"Macro02", {Press(kCodeB), Release(kCodeB)}));
    macros.Write(library);
    WriteProfilesWithMacroKey(folder.Path(), library[1]);
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    ASSERT_TRUE(StartOnMacroPage());
    ASSERT_TRUE(WaitLines(macroList, {L"Macro01", L"Macro02"}));

    DoubleClickAt(LinePoint(macroList, 1));
    ASSERT_TRUE(WaitUntil([&] { return FindWindowExW(macroList, nullptr, L"Edit", nullptr) != nullptr; }))
        << "no editor over the name";
    TypeText(L"  Fire ");
    Tap(VK_RETURN);
    ASSERT_TRUE(WaitLines(macroList, {L"Macro01", L"Fire"})) << Joined(ListLines(macroList));
    ASSERT_TRUE(WaitUntil([&] { return macros.Read().size() == 2 && std::u16string(macros.Read()[1].name) == u"Fire"; }));
    EXPECT_EQ(EventsOf(macros.Read()[1]), (std::vector<std::uint32_t>{Press(kCodeB).value, Release(kCodeB).value}));

    // The key that played the macro plays it under its new name.
    ClickMain(main_key::kApply);
    const AppliedImage applied = ReadAppliedImage(folder.Path());
    ASSERT_NE(applied.image, nullptr) << "no apply logged";
    EXPECT_EQ(MacroOfKey(*applied.image), u"Fire");
    EXPECT_TRUE(applied.entryMarked);
}

TEST_F(MacroManagerEndToEnd, TheModalManagerBringsADeletedMacroBackOnCancel) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA)}));
    library.Append(Macro(u"Macro02", {Press(kCodeB), Release(kCodeB)}));
    macros.Write(library);
    WriteProfilesWithMacroKey(folder.Path(), library[0]);
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    ASSERT_TRUE(StartOnMacroPage());
    ClickMain(main_key::kMacroManager);
    HWND manager = option.WaitOtherWindow(main);
    ASSERT_NE(manager, nullptr) << "no modal manager";
    HWND modalList = GetDlgItem(manager, kMacroListId);
    ASSERT_TRUE(WaitLines(modalList, {L"Macro01", L"Macro02"})) << Joined(ListLines(modalList));
    Settle(option.Process());
    EXPECT_TRUE(Screenshot({main, manager}, L"macro_manager_modal"));

    ASSERT_NO_FATAL_FAILURE(DeleteConfirmed(manager, modalList, {L"Macro02"}));

    Click(manager, kCancelKey);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(manager); })) << "Cancel left the manager open";
    EXPECT_TRUE(WaitLines(macroList, {L"Macro01", L"Macro02"})) << Joined(ListLines(macroList));
    EXPECT_EQ(macros.Read().size(), 2u);

    // The key that the delete reverted plays the macro again.
    ClickMain(main_key::kApply);
    const AppliedImage applied = ReadAppliedImage(folder.Path());
    ASSERT_NE(applied.image, nullptr) << "no apply logged";
    EXPECT_EQ(MacroOfKey(*applied.image), u"Macro01");
}

TEST_F(MacroManagerEndToEnd, TheModalManagerKeepsADeleteOnOk) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA)}));
    library.Append(Macro(u"Macro02", {Press(kCodeB), Release(kCodeB)}));
    macros.Write(library);
    ASSERT_TRUE(StartOnMacroPage());
    ClickMain(main_key::kMacroManager);
    HWND manager = option.WaitOtherWindow(main);
    ASSERT_NE(manager, nullptr);
    HWND modalList = GetDlgItem(manager, kMacroListId);
    ASSERT_TRUE(WaitLines(modalList, {L"Macro01", L"Macro02"}));
    ASSERT_NO_FATAL_FAILURE(DeleteConfirmed(manager, modalList, {L"Macro02"}));

    Click(manager, kOkKey);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(manager); }));
    EXPECT_TRUE(WaitLines(macroList, {L"Macro02"})) << Joined(ListLines(macroList));
    ASSERT_TRUE(WaitUntil([&] { return macros.Read().size() == 1; }));
    EXPECT_EQ(std::u16string(macros.Read()[0].name), u"Macro02");
}

// The system's close of the modal manager is a cancel: the library is read back (the deleted
// macro is shown again), and nothing is saved.
TEST_F(MacroManagerEndToEnd, ClosingTheModalManagerReloadsAndSavesNothing) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA)}));
    library.Append(Macro(u"Macro02", {Press(kCodeB), Release(kCodeB)}));
    macros.Write(library);
    ASSERT_TRUE(StartOnMacroPage());
    ClickMain(main_key::kMacroManager);
    HWND manager = option.WaitOtherWindow(main);
    ASSERT_NE(manager, nullptr);
    HWND modalList = GetDlgItem(manager, kMacroListId);
    ASSERT_TRUE(WaitLines(modalList, {L"Macro01", L"Macro02"}));
    // Past the start's own save of the library.
    const fs::file_time_type written = fs::last_write_time(folder.Path() / L"config" / L"sequence.dat");
    ASSERT_NO_FATAL_FAILURE(DeleteConfirmed(manager, modalList, {L"Macro02"}));

    PostMessageW(manager, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(manager); })) << "the close left the manager open";
    EXPECT_TRUE(WaitLines(macroList, {L"Macro01", L"Macro02"})) << Joined(ListLines(macroList));
    EXPECT_EQ(macros.Read().size(), 2u);
    EXPECT_EQ(fs::last_write_time(folder.Path() / L"config" / L"sequence.dat"), written) << "saved on close";
}

// OK while the repeat box still has the focus (its number not yet taken by a focus change)
// stores the number typed.
TEST_F(MacroManagerEndToEnd, TheModalManagersOkTakesTheRepeatBoxStillFocused) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA)}));
    macros.Write(library);
    ASSERT_TRUE(StartOnMacroPage());
    ClickMain(main_key::kMacroManager);
    HWND manager = option.WaitOtherWindow(main);
    ASSERT_NE(manager, nullptr);
    HWND repeatBox = GetDlgItem(manager, kRepeatEditId);
    ASSERT_NE(repeatBox, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(repeatBox) == L"1"; })) << TextOf(repeatBox);
    Click(manager, kRepeatEditKey);
    PressKey(VK_END);
    PressChord({VK_SHIFT, VK_HOME});
    TypeText(L"42");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(repeatBox) == L"42"; })) << TextOf(repeatBox);
    GUITHREADINFO info{sizeof info};
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(manager, nullptr), &info));
    ASSERT_EQ(info.hwndFocus, repeatBox);

    // The OK button's command, as its click sends it, without the click moving the focus first.
    constexpr int kButtonIdBase = 100;
    HWND ok = GetDlgItem(manager, kButtonIdBase + kOkKey);
    ASSERT_NE(ok, nullptr);
    PostMessageW(manager, WM_COMMAND, MAKEWPARAM(kButtonIdBase + kOkKey, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(manager); })) << "OK left the manager open";
    EXPECT_TRUE(WaitUntil([&] { return macros.Read()[0].repeatCount == 42; })) << macros.Read()[0].repeatCount;
}

TEST_F(MacroManagerEndToEnd, ThePagesCancelBringsTheLibraryBackAndItsOkSavesIt) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA)}));
    library.Append(Macro(u"Macro02", {Press(kCodeB), Release(kCodeB)}));
    macros.Write(library);
    ASSERT_TRUE(StartOnMacroPage());
    ASSERT_TRUE(WaitLines(macroList, {L"Macro01", L"Macro02"}));

    const auto deleteFirst = [&] {
        ClickAt(LinePoint(macroList, 0));
        Click(page, kDeleteKey);
        HWND confirm = WaitNewWindow(option.Id(), {main});
        ASSERT_NE(confirm, nullptr) << "no confirmation";
        ClickButton(confirm, SkinButton(folder.Path(), kConfirmSkin, 1));
        ASSERT_TRUE(WaitLines(macroList, {L"Macro02"})) << Joined(ListLines(macroList));
    };
    deleteFirst();
    Click(page, kCancelKey);
    EXPECT_TRUE(WaitLines(macroList, {L"Macro01", L"Macro02"})) << Joined(ListLines(macroList));
    EXPECT_TRUE(IsWindowVisible(page));

    deleteFirst();
    Click(page, kOkKey);
    ASSERT_TRUE(WaitUntil([&] { return macros.Read().size() == 1; })) << "OK did not save";
    EXPECT_EQ(std::u16string(macros.Read()[0].name), u"Macro02");
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_EQ(ListLines(macroList), std::vector<std::wstring>{L"Macro02"});
}

TEST_F(MacroManagerEndToEnd, TheRepeatBoxTakesItsNumberWhenItLosesTheFocus) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA)}));
    macros.Write(library);
    ASSERT_TRUE(StartOnMacroPage());
    HWND repeatBox = GetDlgItem(page, kRepeatEditId);
    ASSERT_NE(repeatBox, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(repeatBox) == L"1"; })) << TextOf(repeatBox);

    Click(page, kRepeatEditKey);
    PressKey(VK_END);
    PressChord({VK_SHIFT, VK_HOME});
    TypeText(L"300");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(repeatBox) == L"300"; })) << TextOf(repeatBox);
    ClickAt(LinePoint(eventList, 0));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(repeatBox) == L"255"; })) << TextOf(repeatBox);
    Click(page, kOkKey);
    EXPECT_TRUE(WaitUntil([&] { return macros.Read()[0].repeatCount == 255; })) << macros.Read()[0].repeatCount;
}

// The program carries the pictures its lists and menus draw: a marker in front of each event line
// by its kind, and an arrow on each menu item that opens a submenu.
TEST_F(MacroManagerEndToEnd, EventLinesShowTheMarkerOfTheirKindAndSubmenuItemsTheirArrow) {
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {Press(kCodeA), Release(kCodeA, 50), Press(kLeftButton), Release(kLeftButton),
                                      Press(kCodeB)}));
    macros.Write(library);
    ASSERT_TRUE(StartOnMacroPage());
    ASSERT_TRUE(WaitLines(eventList, {L"A", L"A", L"50 ms", L"L Button Down", L"L Button Up", L"B"}))
        << Joined(ListLines(eventList));
    Settle(option.Process());

    // Lines 0 to 3 (key pressed, key released, delay, mouse button) are not selected: the caret
    // is on the last line. Each marker room holds a drawing of its own.
    constexpr std::uint32_t kListGround = 0x121212;
    const char* const kinds[] = {"key pressed", "key released", "delay", "mouse button"};
    std::vector<test::Pixels> markers;
    for (int line = 0; line < 4; ++line) {
        markers.push_back(ClientPixels(eventList, RECT{5, line * kLineHeight + 2, 21, line * kLineHeight + 18}));
        ASSERT_FALSE(markers.back().Empty());
        EXPECT_GE(InkOn(markers.back(), kListGround), 20) << kinds[line] << ": no marker drawn";
        for (int other = 0; other < line; ++other)
            EXPECT_NE(markers[static_cast<std::size_t>(other)].colours, markers.back().colours)
                << kinds[line] << " shows the marker of " << kinds[other];
    }
    EXPECT_TRUE(Screenshot(main, L"macro_event_markers"));

    // Mouse events (item 3 of 6) opens its submenu, whose button items open submenus again.
    ClickAt(LinePoint(eventList, 0));
    RightClickAt(LinePoint(eventList, 0));
    ASSERT_TRUE(WaitUntil([&] { return MenuWindows(option.Id()).size() == 1; })) << "no menu opened";
    for (const WORD key : {WORD{VK_DOWN}, WORD{VK_DOWN}, WORD{VK_DOWN}, WORD{VK_DOWN}, WORD{VK_RIGHT}}) {
        Tap(key);
        Sleep(60);
    }
    ASSERT_TRUE(WaitUntil([&] { return MenuWindows(option.Id()).size() == 2; })) << "no submenu opened";
    Settle(option.Process(), 300);
    const std::vector<HWND> menus = MenuWindows(option.Id());
    // The arrow's room at an item's right end, in the client area of a menu of `items` items.
    const auto arrowRoom = [](HWND menu, int items, int item) {
        RECT client{};
        GetClientRect(menu, &client);
        const int height = client.bottom / items;
        return ClientPixels(menu, RECT{client.right - 20, item * height + 2, client.right - 2, (item + 1) * height - 2});
    };
    const struct {
        int menu;
        int items;
        int item;
        bool arrow;
        const char* name;
    } items[] = {
        {0, 6, 2, false, "Insert delay"}, {0, 6, 3, true, "Mouse events"},
        {1, 5, 0, true, "L Button"},      {1, 5, 4, true, "Button 5"},
    };
    for (const auto& item : items) {
        const test::Pixels room = arrowRoom(menus[static_cast<std::size_t>(item.menu)], item.items, item.item);
        ASSERT_FALSE(room.Empty()) << item.name;
        if (item.arrow) {
            EXPECT_GE(BrightPixels(room), 8) << item.name << ": no arrow";
        } else {
            EXPECT_EQ(BrightPixels(room), 0) << item.name << ": an arrow on a command";
        }
    }
    EXPECT_TRUE(Screenshot({main, menus[0], menus[1]}, L"macro_menu_arrows"));
    Tap(VK_ESCAPE);
    Tap(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return MenuWindows(option.Id()).empty(); })) << "the menu stayed open";
}

// Run by the French-layout entry only: the key right of Tab sends 'A' there, and the recorder
// keeps its position (code 20, "Q" on a US keyboard) and names it as the layout does.
TEST_F(MacroManagerEndToEnd, EventLinesNameKeysByTheActiveLayout) {
    const char* layout = std::getenv("TAVRIN_KEYS_LAYOUT");
    if (layout == nullptr || std::string(layout) != "fr") GTEST_SKIP() << "needs the French layout";
    MacroLibrary library;
    library.Append(Macro(u"Macro01", {}));
    macros.Write(library);
    ASSERT_TRUE(StartOnMacroPage());
    Click(page, kRecordKey);
    ASSERT_TRUE(WaitUntil([&] { return Recording(page); }));
    Tap('A');
    ASSERT_TRUE(WaitLines(eventList, {L"A", L"A"})) << Joined(ListLines(eventList));
    Click(page, kRecordKey);
    ASSERT_TRUE(WaitUntil([&] { return !Recording(page); }));
    ASSERT_TRUE(WaitUntil([&] { return macros.Read()[0].eventCount == 2; }));
    EXPECT_EQ(macros.Read()[0].events[0], Press(20).value);
}

// A window of the test's own that the user would type into once the recording has gone.
class TypingTarget {
public:
    TypingTarget() {
        edit_ = CreateWindowExW(WS_EX_TOPMOST, L"EDIT", L"", WS_POPUP | WS_VISIBLE | WS_BORDER, 900, 600, 200, 30,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~TypingTarget() {
        if (edit_ != nullptr) DestroyWindow(edit_);
    }
    // Brings it to the front with the focus, types `key` and waits until its character shows.
    bool Receives(WORD key, const std::wstring& shown) {
        if (edit_ == nullptr) return false;
        SetForegroundWindow(edit_);
        SetFocus(edit_);
        if (!Pump([&] { return GetForegroundWindow() == edit_ && GetFocus() == edit_; })) return false;
        Tap(key);
        return Pump([&] { return TextOf(edit_) == shown; });
    }

private:
    static bool Pump(const std::function<bool()>& done) {
        const DWORD start = GetTickCount();
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (done()) return true;
            if (GetTickCount() - start >= kStateWaitMs) return false;
            Sleep(20);
        }
    }
    HWND edit_ = nullptr;
};

TEST_F(MacroManagerEndToEnd, ARecordingEndsIntoItsMacroWhenItsPageIsHiddenOrTheWindowMinimisedOrClosed) {
    struct Way {
        const char* what;
        int mainButton;  // clicked on the main window while recording
        bool ends;       // the program ends with it
    };
    constexpr Way ways[] = {
        {"another page chosen", main_key::kKeyboardPage, false},
        {"the window minimised", main_key::kMinimise, false},
        {"the window closed", main_key::kCancel, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        ScratchFolder scratch;
        StageProgramFolder(scratch.Path());
        const MacroFileAccess file{scratch.Path()};
        MacroLibrary library;
        library.Append(Macro(u"Macro01", {}));
        ASSERT_NO_FATAL_FAILURE(file.Write(library));
        OptionProcess running;
        ASSERT_TRUE(running.Start(scratch.Path()));
        HWND window = running.WaitWindow(kOptionWindowTitle);
        ASSERT_NE(window, nullptr);
        Settle(running.Process(), 500);
        ClickButton(window, SkinButton(scratch.Path(), kMainSkin, main_key::kMacroPage));
        const SkinRect area = SkinPosition(scratch.Path(), kMainSkin, L"PAGEPOSITION", L"1");
        HWND manager = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (manager = ChildAt(window, area)) != nullptr && GetDlgItem(manager, kMacroListId); }));
        HWND events = GetDlgItem(manager, kEventListId);

        ClickButton(manager, SkinButton(scratch.Path(), kManagerSkin, kRecordKey));
        ASSERT_TRUE(WaitUntil([&] { return Recording(manager); })) << "recording did not start";
        Tap('A');
        ASSERT_TRUE(WaitLines(events, {L"A", L"A"})) << Joined(ListLines(events));

        ClickButton(window, SkinButton(scratch.Path(), kMainSkin, way.mainButton));
        if (way.ends) {
            EXPECT_EQ(running.WaitExit(kStateWaitMs), 0);
        } else {
            EXPECT_TRUE(WaitUntil([&] { return !Recording(manager); })) << "still recording";
        }
        MacroLibrary saved;
        EXPECT_TRUE(WaitUntil([&] {
            saved = file.Read();
            return saved.size() == 1 && saved[0].eventCount == 2;
        })) << "sequence.dat does not hold what was recorded";
        if (saved.size() == 1) {
            EXPECT_EQ(EventsOf(saved[0]), (std::vector<std::uint32_t>{Press(kCodeA).value, Release(kCodeA).value}));
        }
        TypingTarget target;
        EXPECT_TRUE(target.Receives('B', L"b")) << "typed keys do not reach the program in front";
        if (!way.ends) running.End();
    }
}

}  // namespace
}  // namespace tavrin
