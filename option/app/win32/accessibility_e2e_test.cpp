// What a screen reader learns of the real Option.exe: every window's controls read from this
// process through the accessibility interface (AccessibleObjectFromWindow, IAccessible), as a
// screen reader reads them, for the main window and each page, the key function dialog with
// each panel, the colour select dialog and the profile settings dialog, and again after a key is
// reassigned and a swatch recoloured. Each window's table of names is left in the build's
// accessibility folder.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/app/main_window_model.h"
#include "option/lighting/lighting_page_model.h"
#include "option/macros/macro_file.h"
#include "option/settings/config_file.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/win32/option_e2e_fixture.h"
#include "testing/win32/option_e2e_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

using namespace e2e;

constexpr wchar_t kPageSkin[] = L"skin_main.ini";
constexpr wchar_t kLightingSkin[] = L"Skin_color_control.ini";
constexpr wchar_t kKeyDialogSkin[] = L"Button\\skin_set_button.ini";
constexpr wchar_t kColourSkin[] = L"skin_Color_Select.ini";
constexpr wchar_t kProfileSkin[] = L"skin_profile.ini";
constexpr int kProfileCancelKey = 5;
constexpr wchar_t kKeyDialogTitle[] = L"Swap key Dialog";
constexpr int kKindSelector = 3;
constexpr int kPanelArea = 4;
constexpr int kKeyConfirm = 1;
constexpr int kKindItems = 9;  // the kind menu's items, separators left out
constexpr int kShortcutItem = 8;
constexpr int kBluePresetKey = 11;
constexpr int kColourConfirmKey = 14;
constexpr KeyIndex kKeyA = 45;
constexpr int kCurrent = 0;
constexpr int kSecond = 1;
constexpr KeyCode kCodeQ = 20;
constexpr COLORREF kSecondFirstSwatch = RGB(0x12, 0x34, 0x56);

// What a screen reader reads of one window's client object.
struct Facts {
    bool read = false;
    long role = 0;
    long state = 0;
    std::wstring name;
    std::wstring value;
    std::wstring description;
    std::vector<std::wstring> items;  // a list's lines
};

std::wstring Taken(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

Facts Read(HWND window) {
    Facts facts;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        return facts;
    }
    const VARIANT self = Child(CHILDID_SELF);
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text))) facts.name = Taken(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accValue(self, &text))) facts.value = Taken(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &text))) facts.description = Taken(text);
    VARIANT answer;
    VariantInit(&answer);
    if (object->get_accRole(self, &answer) == S_OK && answer.vt == VT_I4) facts.role = answer.lVal;
    VariantClear(&answer);
    if (object->get_accState(self, &answer) == S_OK && answer.vt == VT_I4) facts.state = answer.lVal;
    VariantClear(&answer);
    long count = 0;
    if (facts.role == ROLE_SYSTEM_LIST && object->get_accChildCount(&count) == S_OK) {
        for (long id = 1; id <= count; ++id) {
            text = nullptr;
            object->get_accName(Child(id), &text);
            facts.items.push_back(Taken(text));
        }
    }
    object->Release();
    facts.read = true;
    return facts;
}

std::wstring RoleText(long role) {
    wchar_t text[64] = L"";
    GetRoleTextW(static_cast<DWORD>(role), text, 64);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

struct Row {
    HWND window;
    Facts facts;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM rows) {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(rows)->push_back(window);
    return TRUE;
}

// Every visible window inside `parent`, at any depth, with what a screen reader reads of it.
std::vector<Row> ReadAll(HWND parent) {
    std::vector<HWND> windows;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&windows));
    std::vector<Row> rows;
    for (HWND window : windows) rows.push_back({window, Read(window)});
    return rows;
}

const Row* Find(const std::vector<Row>& rows, HWND window) {
    for (const Row& row : rows)
        if (row.window == window) return &row;
    return nullptr;
}

// A window that holds others (a page, a panel, also one with nothing inside) needs no name of its
// own; every other control tells its kind and its name.
std::wstring Unnamed(const std::vector<Row>& rows) {
    std::wstring unnamed;
    for (const Row& row : rows) {
        const bool holder = GetWindow(row.window, GW_CHILD) != nullptr || ClassOf(row.window) == L"#32770";
        if (holder && row.facts.role == ROLE_SYSTEM_CLIENT) continue;
        if (row.facts.read && !row.facts.name.empty() && row.facts.role != ROLE_SYSTEM_CLIENT) continue;
        unnamed += L"[" + ClassOf(row.window) + L" " + std::to_wstring(GetDlgCtrlID(row.window)) + L" " +
                   RoleText(row.facts.role) + L" '" + row.facts.name + L"']";
    }
    return unnamed;
}

// The table of a window's names, in the build's accessibility folder: control id, class, role,
// name, value, description, state, and a list's lines.
void WriteTable(const std::vector<Row>& rows, const std::wstring& name) {
    const fs::path folder = fs::path(test::ProgramFolder()) / L".." / L"accessibility";
    fs::create_directories(folder);
    std::ofstream file(folder / (name + L".txt"), std::ios::binary);
    file << "| id | class | role | name | value | description | state |\n|---|---|---|---|---|---|---|\n";
    const auto cell = [](const std::wstring& text) {
        std::wstring flat = text;
        std::replace(flat.begin(), flat.end(), L'\n', L' ');
        return ToUtf8(FromWide(flat));
    };
    for (const Row& row : rows) {
        file << "| " << GetDlgCtrlID(row.window) << " | " << cell(ClassOf(row.window)) << " | "
             << cell(RoleText(row.facts.role)) << " | " << cell(row.facts.name) << " | " << cell(row.facts.value)
             << " | " << cell(row.facts.description) << " | "
             << ((row.facts.state & STATE_SYSTEM_CHECKED) != 0 ? "checked " : "")
             << ((row.facts.state & STATE_SYSTEM_UNAVAILABLE) != 0 ? "unavailable" : "") << " |\n";
        for (const std::wstring& item : row.facts.items) file << "| | | list item | " << cell(item) << " | | | |\n";
    }
}

std::unique_ptr<SettingsBlock> DefaultBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    ResetToDefaults(*block, NoLanguage());
    return block;
}

MacroRecord Macro(const std::u16string& name) {
    MacroRecord record{};
    for (std::size_t i = 0; i < name.size() && i + 1 < kMacroRecordNameUnits; ++i) record.name[i] = name[i];
    record.repeatCount = 1;
    record.events[record.eventCount++] = MacroEvent::Make(4, KeyTransition::Press, 0).value;
    record.events[record.eventCount++] = MacroEvent::Make(4, KeyTransition::Release, 30).value;
    return record;
}

// Distinct colours in every swatch, lighting mode 0 (the whole grid shown), and two macros in
// the library.
void WriteFolder(const fs::path& folder) {
    AnsiCodePageCodec codec;
    Win32FileStore store;
    auto block = DefaultBlock();
    block->CurrentProfile = kCurrent;
    for (int set = 0; set < kColourSets; ++set)
        for (int row = 0; row < kColourRows; ++row)
            StoreSwatchColour(block->profiles[kCurrent], set, row, RGB(200 + set * 9, 40 + row * 25, 250 - set * 30));
    block->profiles[kCurrent].LtSwitch = 0;
    // The second profile: key A sends Q, the first swatch another colour.
    block->profiles[kSecond].standardkey[kKeyA] = kCodeQ;
    block->profiles[kSecond].LtSwitch = 0;
    StoreSwatchColour(block->profiles[kSecond], 0, 0, kSecondFirstSwatch);
    ASSERT_TRUE(SaveAllSettings(*block, SettingsFiles{folder, {codec, store}}));
    MacroLibrary library;
    library.Append(Macro(u"Greeting"));
    library.Append(Macro(u"Copy twice"));
    ASSERT_TRUE(SaveMacroLibrary(library, IniFile(MacroFilePath(folder), {codec, store})));
}

class AccessibilityEndToEnd : public OptionEndToEndTest {
protected:
    void SetUp() override {
        OptionEndToEndTest::SetUp();
        com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        WriteFolder(folder.Path());
    }
    void TearDown() override {
        if (SUCCEEDED(com_)) CoUninitialize();
    }

    SkinRect PageArea() const { return SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1"); }
    HWND Page() const { return ChildAt(main, PageArea()); }
    void ShowPage(int key) {
        ClickMain(key);
        Settle(option.Process());
    }
    // A control of the page in the main window's client coordinates.
    SkinRect InPage(const wchar_t* skin, int key) const {
        SkinRect place = SkinButton(folder.Path(), skin, key);
        const SkinRect area = PageArea();
        return SkinRect{place.left + area.left, place.top + area.top, place.right + area.left,
                        place.bottom + area.top};
    }
    HWND KeyCap(KeyIndex key) const { return ChildAt(Page(), SkinButton(folder.Path(), kPageSkin, 40 + key)); }
    HWND Swatch(int set, int row) const {
        return ChildAt(Page(), SkinButton(folder.Path(), kLightingSkin, kFirstSwatchKey + set * kColourRows + row));
    }
    // The screen's colour at the centre of `window`, as a COLORREF.
    static COLORREF ShownAt(HWND window) {
        RECT place{};
        GetWindowRect(window, &place);
        const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        const std::uint32_t pixel =
            test::ScreenPixels(RECT{centre.x, centre.y, centre.x + 1, centre.y + 1}).At(0, 0);
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    static std::wstring ColourText(COLORREF colour) {
        wchar_t text[8];
        swprintf(text, 8, L"#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
        return text;
    }
    HWND OpenDialog(const SkinRect& place, const wchar_t* title) {
        ClickButton(main, place);
        HWND dialog = option.WaitWindow(title, 8000);
        if (dialog != nullptr) Settle(option.Process());
        return dialog;
    }
    HWND OtherWindow() const { return option.WaitOtherWindow(main, 8000); }
    bool ChooseKind(HWND dialog, int item) {
        Sleep(250);  // past the quiet time of the last menu
        ClickButton(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKindSelector));
        HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
        if (menu == nullptr) return false;
        Settle(option.Process());
        const bool chosen = ChooseMenuItemByKeys(menu, item);
        const bool closed = WaitUntil([&] { return !IsWindowVisible(menu); });
        Settle(option.Process());
        return chosen && closed;
    }
    bool WaitName(HWND window, const std::wstring& name) const {
        return WaitUntil([&] { return Read(window).name == name; });
    }

    HRESULT com_ = E_FAIL;
};

TEST_F(AccessibilityEndToEnd, TheMainWindowAndEveryPageNameEachControlWithItsKindAndValueAlsoForAnotherProfile) {
    ASSERT_NE(StartOption(), nullptr);

    // The main window's own buttons: the page buttons by their captions, the shown page's
    // checked.
    std::vector<Row> rows = ReadAll(main);
    WriteTable(rows, L"main_window_and_keyboard_page");
    EXPECT_EQ(Unnamed(rows), L"");
    const std::pair<int, const wchar_t*> pageButtons[] = {{main_key::kKeyboardPage, L"Keyboard"},
                                                          {main_key::kMacroPage, L"Macros"},
                                                          {main_key::kAdvancedPage, L"Advanced"},
                                                          {main_key::kLightingPage, L"Lighting"}};
    for (const auto& [key, name] : pageButtons) {
        const Row* row = Find(rows, MainControl(key));
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->facts.name, name) << key;
        EXPECT_EQ(row->facts.role, ROLE_SYSTEM_RADIOBUTTON) << RoleText(row->facts.role);
        EXPECT_EQ((row->facts.state & STATE_SYSTEM_CHECKED) != 0, key == main_key::kKeyboardPage) << key;
    }

    // The keyboard page: each cap by its legend, in the active layout.
    const Row* keyA = Find(rows, KeyCap(kKeyA));
    ASSERT_NE(keyA, nullptr);
    EXPECT_EQ(keyA->facts.name, L"A");
    EXPECT_EQ(keyA->facts.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_FALSE(keyA->facts.description.empty());
    int caps = 0;
    for (int k = 0; k < kKeyCount; ++k) caps += Find(rows, KeyCap(static_cast<KeyIndex>(k))) != nullptr ? 1 : 0;
    EXPECT_EQ(caps, kKeyCount);

    // The macro page: both lists with their lines, an event's line with what its marker shows.
    ShowPage(main_key::kMacroPage);
    rows = ReadAll(Page());
    WriteTable(rows, L"macro_page");
    EXPECT_EQ(Unnamed(rows), L"");
    std::vector<std::wstring> listNames;
    for (const Row& row : rows) {
        if (row.facts.role != ROLE_SYSTEM_LIST) continue;
        listNames.push_back(row.facts.name);
        if (row.facts.name == L"Macro list") {
            EXPECT_EQ(row.facts.items, ListLines(row.window));
            EXPECT_EQ(row.facts.items, (std::vector<std::wstring>{L"Greeting", L"Copy twice"}));
        } else {
            EXPECT_EQ(ListLines(row.window), (std::vector<std::wstring>{L"A", L"A", L"30 ms"}));
            EXPECT_EQ(row.facts.items, (std::vector<std::wstring>{L"A, Press", L"A, Release", L"30 ms"}));
        }
    }
    EXPECT_EQ(listNames, (std::vector<std::wstring>{L"Macro list", L"Key events"}));

    ShowPage(main_key::kAdvancedPage);
    rows = ReadAll(Page());
    WriteTable(rows, L"advanced_page");
    EXPECT_EQ(Unnamed(rows), L"");
    // Two groups of choices, one chosen in each.
    int choices = 0, chosen = 0;
    for (const Row& row : rows) {
        if (row.facts.role != ROLE_SYSTEM_RADIOBUTTON) continue;
        ++choices;
        chosen += (row.facts.state & STATE_SYSTEM_CHECKED) != 0 ? 1 : 0;
    }
    EXPECT_EQ(choices, 6);
    EXPECT_EQ(chosen, 2);

    // The lighting page: every swatch named by the colour it shows, the sliders by their
    // headings with their values (mode 0 hides the speed slider).
    ShowPage(main_key::kLightingPage);
    rows = ReadAll(Page());
    WriteTable(rows, L"lighting_page");
    EXPECT_EQ(Unnamed(rows), L"");
    std::wstring wrong;
    for (int set = 0; set < kColourSets; ++set) {
        for (int row = 0; row < kColourRows; ++row) {
            const Row* swatch = Find(rows, Swatch(set, row));
            if (swatch == nullptr) {
                wrong += L"[missing]";
                continue;
            }
            const std::wstring shown = ColourText(ShownAt(swatch->window));
            if (swatch->facts.name != shown) wrong += L"[" + swatch->facts.name + L" shows " + shown + L"]";
        }
    }
    EXPECT_EQ(wrong, L"");
    int sliders = 0;
    for (const Row& row : rows) {
        if (row.facts.role != ROLE_SYSTEM_SLIDER) continue;
        ++sliders;
        EXPECT_TRUE(row.facts.name == L"Brightness" || row.facts.name == L"Speed") << row.facts.name;
        EXPECT_FALSE(row.facts.value.empty());
    }
    EXPECT_GE(sliders, 1);

    // Another profile: the pages refreshed for it, and the names with them.
    ClickMain(ProfileSelectorKey(kSecond));
    Settle(option.Process());
    EXPECT_TRUE(WaitName(Swatch(0, 0), L"#123456")) << Read(Swatch(0, 0)).name;
    EXPECT_EQ(ColourText(ShownAt(Swatch(0, 0))), L"#123456");
    ShowPage(main_key::kKeyboardPage);
    EXPECT_TRUE(WaitName(KeyCap(kKeyA), L"A: Q")) << Read(KeyCap(kKeyA)).name;
    EXPECT_EQ(Read(KeyCap(kKeyA)).description, L"Keyboard key: Q");
    EXPECT_NE(Read(MainControl(ProfileSelectorKey(kSecond))).state & STATE_SYSTEM_CHECKED, 0);
}

TEST_F(AccessibilityEndToEnd, TheDialogsNameTheirControlsAndAReassignedKeyAndARecolouredSwatchTheirNewState) {
    ASSERT_NE(StartOption(), nullptr);

    // The key function dialog with each of its panels.
    HWND dialog = OpenDialog(InPage(kPageSkin, 40 + kKeyA), kKeyDialogTitle);
    ASSERT_NE(dialog, nullptr);
    for (int item = 1; item <= kKindItems; ++item) {
        ASSERT_TRUE(ChooseKind(dialog, item)) << item;
        const std::vector<Row> rows = ReadAll(dialog);
        WriteTable(rows, L"key_function_dialog_" + std::to_wstring(item));
        EXPECT_EQ(Unnamed(rows), L"") << item;
    }
    // Key A pastes: its name says so at once.
    ASSERT_TRUE(ChooseKind(dialog, kShortcutItem));
    HWND panel = ChildAt(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kPanelArea));
    ASSERT_NE(panel, nullptr);
    ClickButton(panel, SkinButton(folder.Path(), L"Button\\skin_set_shortcut.ini", 3));
    Settle(option.Process());
    ClickButton(dialog, SkinButton(folder.Path(), kKeyDialogSkin, kKeyConfirm));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    Settle(option.Process());
    EXPECT_TRUE(WaitName(KeyCap(kKeyA), L"A: Paste")) << Read(KeyCap(kKeyA)).name;
    EXPECT_EQ(Read(KeyCap(kKeyA)).description, L"Shortcut: Paste");

    // The profile settings dialog.
    ClickMain(main_key::kEditProfile);
    dialog = OtherWindow();
    ASSERT_NE(dialog, nullptr);
    std::vector<Row> rows = ReadAll(dialog);
    WriteTable(rows, L"profile_settings_dialog");
    EXPECT_EQ(Unnamed(rows), L"");
    int fields = 0;
    for (const Row& row : rows) fields += row.facts.role == ROLE_SYSTEM_TEXT ? 1 : 0;
    EXPECT_EQ(fields, 2);
    ClickButton(dialog, SkinButton(folder.Path(), kProfileSkin, kProfileCancelKey));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    Settle(option.Process());

    // The colour select dialog, and the swatch it recolours named by its new colour.
    ShowPage(main_key::kLightingPage);
    HWND swatch = Swatch(0, 0);
    ASSERT_NE(swatch, nullptr);
    const std::wstring before = Read(swatch).name;
    ClickButton(main, InPage(kLightingSkin, kFirstSwatchKey));
    dialog = OtherWindow();
    ASSERT_NE(dialog, nullptr);
    Settle(option.Process());
    rows = ReadAll(dialog);
    WriteTable(rows, L"colour_select_dialog");
    EXPECT_EQ(Unnamed(rows), L"");
    int spins = 0;
    for (const Row& row : rows) {
        if (row.facts.role != ROLE_SYSTEM_SPINBUTTON) continue;
        ++spins;
        EXPECT_FALSE(row.facts.value.empty()) << row.facts.name;
    }
    EXPECT_EQ(spins, 3);
    ClickButton(dialog, SkinButton(folder.Path(), kColourSkin, kBluePresetKey));
    Settle(option.Process());
    ClickButton(dialog, SkinButton(folder.Path(), kColourSkin, kColourConfirmKey));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    Settle(option.Process());
    EXPECT_TRUE(WaitUntil([&] { return Read(swatch).name != before; })) << before;
    EXPECT_EQ(Read(swatch).name, ColourText(ShownAt(swatch)));
}

}  // namespace
}  // namespace tavrin
