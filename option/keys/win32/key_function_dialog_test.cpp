#include "option/keys/win32/key_function_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/wide_text.h"
#include "option/keys/key_function_model.h"
#include "option/keys/win32/choice_panel.h"
#include "option/keys/win32/default_panel.h"
#include "option/keys/win32/key_capture_panel.h"
#include "option/keys/win32/launch_panel.h"
#include "option/keys/win32/system_keyboard_layout.h"
#include "option/settings/text_field.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "testing/fake_keyboard_hook.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

constexpr KeyIndex kKeyA = 45;
constexpr KeyCode kDefaultOfA = 4;
constexpr KeyCode kOtherKey = 20;        // A sends Q
constexpr int kMenuClosedQuietMs = 250;  // past the drop-downs' 200 ms rule

constexpr int KindNumber(AssignmentKind kind) { return static_cast<int>(kind); }

// True once `done` holds, asked every few milliseconds for up to `timeoutMs`.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(10);
    }
    return true;
}

bool AnyButtonHovered(HWND window) {
    bool hovered = false;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) WINAPI -> BOOL {
            const auto* button = dynamic_cast<const BitmapButton*>(Window::FromHandle(child));
            if (button == nullptr || !button->Hovered()) return TRUE;
            *reinterpret_cast<bool*>(data) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&hovered));
    return hovered;
}

// The picture shows the window at rest: the pointer away from it, and no button still wearing
// the hover look of the click or menu that came before (the kind selector keeps it until the
// pointer is seen elsewhere).
bool SaveWindowShot(HWND window, const std::wstring& name) {
    RECT client{};
    GetClientRect(window, &client);
    test::PointerTo(window, POINT{client.right + 30, client.bottom + 30});
    EXPECT_TRUE(WaitUntil([&] { return !AnyButtonHovered(window); }));
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT area{};
    GetWindowRect(window, &area);
    return test::SaveScreenshot(area, name);
}

POINT CentreOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// A panel handed in through a factory, as the key capture and set-macro panels are: a plain
// child window that counts what the dialog asks of it.
struct FakePanelRecord {
    HWND window = nullptr;
    int shows = 0;
    int closes = 0;
    bool alive = false;
};

class FakePanel final : public KeyFunctionPanel {
public:
    FakePanel(const KeyFunctionPanelSite& site, FakePanelRecord& record) : record_(record) {
        const RECT& a = site.area;
        record_.window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, a.left, a.top, a.right - a.left,
                                         a.bottom - a.top, site.dialog, nullptr, nullptr, nullptr);
        record_.alive = true;
    }
    ~FakePanel() override {
        record_.alive = false;
        if (IsWindow(record_.window)) DestroyWindow(record_.window);
    }
    HWND Handle() const override { return record_.window; }
    void Show() override { ++record_.shows; }
    void Close() override { ++record_.closes; }

private:
    FakePanelRecord& record_;
};

class KeyFunctionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(skin.language.Loaded());
        ASSERT_NE(menuFrames.Install(), nullptr);  // as the program has it from its start
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, skin.language);
        ASSERT_TRUE(host.Open(700, 600));
        state = KeyFunctionState{kOtherKey, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::KeyboardKey)};
        services.keyCapturePanel = [this](const KeyFunctionPanelSite& site) {
            return std::make_unique<FakePanel>(site, capture);
        };
        services.macroPanel = [this](const KeyFunctionPanelSite& site) {
            return std::make_unique<FakePanel>(site, macro);
        };
        services.chooseProgram = [this](HWND) {
            ++browsed;
            return chosenProgram;
        };
        services.showNotice = [this](HWND, std::u16string_view text) { notices.emplace_back(text); };
    }

    ProfileRecord& Profile() { return block->profiles[0]; }

    // Runs the dialog while `script` drives it from a second thread, once the dialog shows.
    bool Run(const std::function<void(HWND)>& script) {
        const DWORD thread = GetCurrentThreadId();
        bool shown = false;
        test::InputScript input([&] {
            HWND window = test::WaitForWindow(thread, nullptr, host.Handle());
            shown = window != nullptr;
            if (shown) script(window);
        });
        result = RunKeyFunctionDialog(host.Handle(), services, edit, Profile());
        input.Join();
        EXPECT_TRUE(shown);
        return result.has_value();
    }

    // Rectangles of the skins, in the client coordinates of their windows.
    RECT DialogRect(int key) const { return PositionIn(u"skin_set_button.ini", key); }
    RECT PositionIn(std::u16string_view file, int key) const {
        const SkinIni ini(skin.reader, SkinFolderPath(skin.context.skinFolder, SkinFolderKind::Button), file);
        return ToRect(ini.ButtonPosition(key).rect);
    }

    static void Click(HWND window, const RECT& rect) { test::LeftClick(window, CentreOf(rect)); }
    void ClickKey(HWND dialog, int key) const { Click(dialog, DialogRect(key)); }

    // The panel shown on the panel rectangle; null when none is.
    HWND VisiblePanel(HWND dialog) const {
        HWND child = ChildWindowFromPointEx(dialog, CentreOf(DialogRect(4)), CWP_SKIPINVISIBLE);
        return child == dialog ? nullptr : child;
    }
    template <class Panel>
    static Panel* PanelObject(HWND panel) {
        return panel != nullptr ? dynamic_cast<Panel*>(Window::FromHandle(panel)) : nullptr;
    }
    // The choice panel shown, and whether it is the one of `table`.
    ChoicePanel* VisibleChoice(HWND dialog, const ChoiceTable& table) const {
        ChoicePanel* panel = PanelObject<ChoicePanel>(VisiblePanel(dialog));
        return panel != nullptr && &panel->Table() == &table ? panel : nullptr;
    }

    // Opens the kind menu with a click on the selector; the menu window, or null.
    HWND OpenKindMenu(HWND dialog) const {
        ClickKey(dialog, 3);
        return test::WaitForWindow(GetWindowThreadProcessId(dialog, nullptr), L"#32768", nullptr);
    }
    // The commands of the open menu's items, in order.
    static std::vector<int> MenuCommands(HWND menuWindow) {
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        std::vector<int> commands;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            commands.push_back(static_cast<int>(GetMenuItemID(menu, i)));
        return commands;
    }
    // Chooses the item of `command` with a click on it; false when the menu did not open or
    // holds no such item.
    bool ChooseKind(HWND dialog, int command, const wchar_t* screenshot = nullptr) const {
        HWND menuWindow = OpenKindMenu(dialog);
        if (menuWindow == nullptr) return false;
        if (screenshot != nullptr) {
            RECT area{}, menuArea{};
            GetWindowRect(dialog, &area);
            GetWindowRect(menuWindow, &menuArea);
            UnionRect(&area, &area, &menuArea);
            EXPECT_TRUE(test::SaveScreenshot(area, screenshot));
        }
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        const std::vector<int> commands = MenuCommands(menuWindow);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (commands[i] != command) continue;
            RECT item{};
            if (!GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &item)) break;
            test::ClickAt(CentreOf(item));
            return test::WaitForNoWindow(GetWindowThreadProcessId(dialog, nullptr), L"#32768");
        }
        test::Key(VK_ESCAPE);
        return false;
    }

    // Runs the dialog for `state` and looks at its title band.
    void CheckTitle();

    // The lit buttons of a choice panel, as their on-states say.
    static std::optional<int> Lit(const ChoicePanel* panel) {
        return panel != nullptr ? panel->LitButton() : std::optional<int>{-1};
    }
    void ClickChoice(HWND panel, const ChoiceTable& table, int button) const {
        Click(panel, PositionIn(table.skinFile, button + 1));
    }

    test::StagedSkin skin;
    MenuFrameHook menuFrames;
    std::unique_ptr<SettingsBlock> block = std::make_unique<SettingsBlock>();
    DropDownGate gate;
    test::RecordingHost host;
    KeyFunctionDialogServices services{skin.context, gate, {}, {}, {}, {}, nullptr};
    KeyFunctionEdit edit;  // the dialog's working copy, seen as its two parts
    KeyFunctionState& state = edit.state;
    KeyAssignment& pending = edit.entry;
    std::optional<KeyFunctionResult> result;  // the last run's
    FakePanelRecord capture, macro;
    std::optional<std::u16string> chosenProgram;
    int browsed = 0;
    std::vector<std::u16string> notices;
};

// Each item of the menu makes its kind current, shows its panel and gives the result that the
// kind's first choice stands for; confirming hands it back.
TEST_F(KeyFunctionDialogTest, EachKindChosenFromTheMenuShowsItsPanelAndResult) {
    struct Case {
        int command;
        const wchar_t* name;
        KeyCode result;
        std::uint8_t pendingKind;
        std::uint8_t pendingAction;
    } cases[] = {
        {1001, L"default", kDefaultOfA, 0, 0}, {1002, L"keyboard_key", kOtherKey, 0, 0},
        {1003, L"mouse", 241, 0, 0},           {1004, L"media", 106, 0, 0},
        {1005, L"macro", kOtherKey, 0, 0},     {1006, L"profile_function", 255, 7, 16},
        {1007, L"launch", 255, 6, 11},         {1008, L"shortcut", 255, 8, 49},
        {1009, L"disable", 0, 0, 0},
    };
    for (const Case& c : cases) {
        state = KeyFunctionState{kOtherKey, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::KeyboardKey)};
        pending = KeyAssignment{};
        const int kind = KindOfCommand(c.command);
        const KindPanel panelKind = PanelOfKind(kind);
        bool chosen = false, rightPanel = false;
        std::optional<int> lit;
        const bool confirmed = Run([&](HWND dialog) {
            chosen = ChooseKind(dialog, c.command);
            rightPanel = WaitUntil([&] {
                HWND panel = VisiblePanel(dialog);
                switch (panelKind) {
                case KindPanel::KeyCapture: return panel == capture.window;
                case KindPanel::Macro: return panel == macro.window;
                case KindPanel::DefaultOrDisable: return PanelObject<DefaultPanel>(panel) != nullptr;
                case KindPanel::Launch: return PanelObject<LaunchPanel>(panel) != nullptr;
                default: {
                    // Shown first, then lit by its show operation.
                    lit = Lit(VisibleChoice(dialog, *ChoiceTableOf(panelKind)));
                    return lit == 0;
                }
                }
            });
            // The stand-ins of the handed-in panels are not worth a picture.
            if (panelKind != KindPanel::KeyCapture && panelKind != KindPanel::Macro) {
                EXPECT_TRUE(SaveWindowShot(dialog, std::wstring(L"key_function_") + c.name));
            }
            ClickKey(dialog, 1);
        });
        EXPECT_TRUE(chosen) << c.command;
        EXPECT_TRUE(rightPanel) << c.command;
        EXPECT_TRUE(confirmed) << c.command;
        EXPECT_EQ(state.kind, kind) << c.command;
        EXPECT_EQ(state.resultCode, c.result) << c.command;
        EXPECT_EQ(pending.kind, c.pendingKind) << c.command;
        EXPECT_EQ(pending.action, c.pendingAction) << c.command;
        EXPECT_EQ(state.defaultCode, kDefaultOfA) << c.command;
        // The result the page stores: the entry for the kinds that fill one, else the code.
        ASSERT_TRUE(result.has_value()) << c.command;
        if (c.result == kResultInPendingEntry) {
            const KeyAssignment* entry = std::get_if<KeyAssignment>(&*result);
            ASSERT_NE(entry, nullptr) << c.command;
            EXPECT_EQ(std::memcmp(entry, &pending, sizeof pending), 0) << c.command;
        } else {
            EXPECT_EQ(std::get_if<KeyCode>(&*result) != nullptr ? int(std::get<KeyCode>(*result)) : -1,
                      c.result)
                << c.command;
        }
        if (ChoiceTableOf(panelKind) != nullptr) {
            EXPECT_EQ(lit, 0) << c.command;
        }
    }
    // The handed-in panels were shown when their kind became current, and let go every time.
    EXPECT_EQ(capture.shows, 10);  // every run opens on keyboard key; one chose it again
    EXPECT_EQ(macro.shows, 1);
    EXPECT_GE(capture.closes, 9);
    EXPECT_GE(macro.closes, 1);
    EXPECT_FALSE(capture.alive);
    EXPECT_FALSE(macro.alive);
}

// Every choice panel captions its buttons with the language strings of its choices, in order.
TEST_F(KeyFunctionDialogTest, EachChoicePanelsButtonsCarryTheirChoicesStrings) {
    struct Case {
        AssignmentKind kind;
        KeyCode code;  // the key's code, so that the panel opens on its kind
        const ChoiceTable& table;
        unsigned firstString;
        int buttons;
    } cases[] = {
        {AssignmentKind::MouseFunction, 241, kMouseChoices, 111, 7},
        {AssignmentKind::MediaFunction, 106, kMediaChoices, 85, 6},
        {AssignmentKind::ProfileFunction, 152, kProfileFunctionChoices, 121, 3},
        {AssignmentKind::Shortcut, 152, kShortcutChoices, 91, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindNumber(c.kind));
        state = KeyFunctionState{c.code, kDefaultOfA, kKeyA, KindNumber(c.kind)};
        pending = KeyAssignment{};
        std::vector<std::u16string> captions;
        int count = 0;
        Run([&](HWND dialog) {
            ChoicePanel* panel = nullptr;
            WaitUntil([&] { return (panel = VisibleChoice(dialog, c.table)) != nullptr; });
            if (panel != nullptr) {
                count = panel->ButtonCount();
                for (int i = 0; i < count; ++i) captions.push_back(panel->Button(i)->Caption());
            }
            ClickKey(dialog, 2);
        });
        EXPECT_EQ(count, c.buttons);
        std::vector<std::u16string> expected;
        for (int i = 0; i < c.buttons; ++i) expected.push_back(skin.language.Text(c.firstString + i));
        EXPECT_EQ(captions, expected);
        for (const std::u16string& caption : captions) EXPECT_FALSE(caption.empty());
    }
}

// What the kind selector holds in its window the moment the dialog has handled a kind command,
// before its thread pumps anything else: taken by a hook on that thread as the command returns.
struct SelectorAtCommand {
    static inline HWND dialog = nullptr;
    static inline HWND selector = nullptr;
    static inline int command = 0;
    static inline test::Pixels pixels;
    static LRESULT CALLBACK AfterProcedure(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && call->hwnd == dialog && call->message == WM_COMMAND &&
            LOWORD(call->wParam) == command)
            pixels = test::WindowPixels(selector);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

// A kind command repaints the selector with its new caption at once, not when the queue next
// brings a paint.
TEST_F(KeyFunctionDialogTest, TheKindSelectorShowsTheNewKindAsSoonAsTheCommandIsHandled) {
    test::Pixels before, after;
    bool hooked = false;
    Run([&](HWND dialog) {
        HWND selector = ChildWindowFromPointEx(dialog, CentreOf(DialogRect(3)), CWP_SKIPINVISIBLE);
        ASSERT_NE(selector, dialog);
        test::ScreenPixelsOf(selector);  // painted once
        before = test::WindowPixels(selector);
        SelectorAtCommand::dialog = dialog;
        SelectorAtCommand::selector = selector;
        SelectorAtCommand::command = 1004;
        SelectorAtCommand::pixels = {};
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &SelectorAtCommand::AfterProcedure, nullptr,
                                       GetWindowThreadProcessId(dialog, nullptr));
        hooked = hook != nullptr;
        SendMessageW(dialog, WM_COMMAND, 1004, 0);
        if (hook != nullptr) UnhookWindowsHookEx(hook);
        WaitUntil([&] { return state.kind == KindNumber(AssignmentKind::MediaFunction); });
        after = test::ScreenPixelsOf(selector);
        ClickKey(dialog, 2);
    });
    ASSERT_TRUE(hooked);
    EXPECT_EQ(state.kind, KindNumber(AssignmentKind::MediaFunction));
    ASSERT_FALSE(SelectorAtCommand::pixels.Empty());
    EXPECT_NE(before.colours, after.colours) << "the caption did not change";
    EXPECT_EQ(SelectorAtCommand::pixels.colours, after.colours);
}

// A click on a button lights it alone and stores its value.
TEST_F(KeyFunctionDialogTest, AChoiceClickLightsThatButtonAloneAndStoresItsValue) {
    state = KeyFunctionState{106, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::MediaFunction)};
    std::optional<int> litBefore, litAfter;
    const bool confirmed = Run([&](HWND dialog) {
        ChoicePanel* panel = nullptr;
        WaitUntil([&] { return (panel = VisibleChoice(dialog, kMediaChoices)) != nullptr; });
        if (panel == nullptr) return;
        litBefore = panel->LitButton();
        if (HWND menu = OpenKindMenu(dialog)) {
            RECT area{}, menuArea{};
            GetWindowRect(dialog, &area);
            GetWindowRect(menu, &menuArea);
            UnionRect(&area, &area, &menuArea);
            EXPECT_TRUE(test::SaveScreenshot(area, L"key_function_kind_menu"));
            test::Key(VK_ESCAPE);
            test::WaitForNoWindow(GetWindowThreadProcessId(dialog, nullptr), L"#32768");
        }
        ClickChoice(panel->Handle(), kMediaChoices, 3);
        WaitUntil([&] { return panel->LitButton() == 3; });
        litAfter = panel->LitButton();
        ClickKey(dialog, 1);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(litBefore, 0);
    EXPECT_EQ(litAfter, 3);
    EXPECT_EQ(state.resultCode, 115);
}

// A key given the fifth shortcut opens on the shortcut panel with button 4 lit; a code outside
// the row lights none and survives a confirm unchanged.
TEST_F(KeyFunctionDialogTest, ReopeningShowsTheStoredChoiceAndKeepsOneOutsideTheRow) {
    struct Case {
        std::uint8_t action;
        std::optional<int> lit;
    } cases[] = {{53, 4}, {58, std::nullopt}};
    for (const Case& c : cases) {
        state = KeyFunctionState{152, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::Shortcut)};
        pending = KeyAssignment{};
        pending.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
        pending.action = c.action;
        std::optional<int> lit = -1;
        const bool confirmed = Run([&](HWND dialog) {
            ChoicePanel* panel = nullptr;
            WaitUntil([&] { return (panel = VisibleChoice(dialog, kShortcutChoices)) != nullptr; });
            lit = Lit(panel);
            if (c.action == 53) {
                EXPECT_TRUE(SaveWindowShot(dialog, L"key_function_shortcut_reopened"));
            }
            ClickKey(dialog, 1);
        });
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(lit, c.lit) << int(c.action);
        EXPECT_EQ(pending.action, c.action);
        EXPECT_EQ(state.resultCode, kResultInPendingEntry);
    }
}

// With all 30 entries in use a key without an entry is offered no kind that needs one; the key
// that owns entry 0 still is.
TEST_F(KeyFunctionDialogTest, ThirtyEntriesInUseWithholdTheEntryKindsFromAPlainKey) {
    KeyAssignment entry{};
    entry.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
    entry.action = 49;
    for (KeyIndex key = 0; key < 30; ++key) ASSERT_TRUE(StoreEntry(Profile(), key, entry));
    ASSERT_EQ(Profile().TotalMacro, 30);
    // The window system reports a separator's command as 0.
    const std::vector<int> plain = {1001, 0, 1002, 1003, 1004, 0, 1009};
    const std::vector<int> all = {1001, 0, 1002, 1003, 1004, 1005, 0, 1006, 1007, 1008, 0, 1009};
    struct Case {
        KeyIndex key;
        KeyCode code;
        const std::vector<int>& items;
    } cases[] = {{kKeyA, kOtherKey, plain}, {0, 152, all}};
    for (const Case& c : cases) {
        state = KeyFunctionState{c.code, kDefaultOfA, c.key, KindNumber(AssignmentKind::KeyboardKey)};
        std::vector<int> shown;
        const bool confirmed = Run([&](HWND dialog) {
            if (HWND menu = OpenKindMenu(dialog)) {
                shown = MenuCommands(menu);
                test::Key(VK_ESCAPE);
                test::WaitForNoWindow(GetWindowThreadProcessId(dialog, nullptr), L"#32768");
            }
            ClickKey(dialog, 2);
        });
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(shown, c.items) << c.key;
        Sleep(kMenuClosedQuietMs);
    }
}

// The click that closes the menu on the selector does not open it again; one after the quiet
// time does.
TEST_F(KeyFunctionDialogTest, ASelectorClickWithin200MsOfTheMenuClosingIsIgnored) {
    bool opened = false, reopened = true, openedLater = false;
    Run([&](HWND dialog) {
        const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
        opened = OpenKindMenu(dialog) != nullptr;
        ClickKey(dialog, 3);  // closes it
        test::WaitForNoWindow(thread, L"#32768");
        reopened = test::WaitForWindow(thread, L"#32768", nullptr, 150) != nullptr;
        if (reopened) test::Key(VK_ESCAPE);
        Sleep(kMenuClosedQuietMs);
        openedLater = OpenKindMenu(dialog) != nullptr;
        test::Key(VK_ESCAPE);
        test::WaitForNoWindow(thread, L"#32768");
        ClickKey(dialog, 5);
    });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(reopened);
    EXPECT_TRUE(openedLater);
    EXPECT_EQ(state.kind, KindNumber(AssignmentKind::KeyboardKey));
}

// Browsing: a cancelled choice and a path too long for the entry both leave the shown and the
// pending path; the second tells the user why. A path that fits is shown and taken.
TEST_F(KeyFunctionDialogTest, BrowsingTakesAFittingPathOnlyAndACancelKeepsThePath) {
    state = KeyFunctionState{152, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::LaunchApplication)};
    pending.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
    pending.action = kActionLaunch;
    SetText(pending.path, u"C:\\Games\\old.exe");
    const std::u16string tooLong = u"C:\\" + std::u16string(260, u'p') + u".exe";
    struct Step {
        std::optional<std::u16string> chosen;
        std::u16string shownAfter;
        std::size_t noticesAfter;
    } steps[] = {
        {std::nullopt, u"C:\\Games\\old.exe", 0},
        {tooLong, u"C:\\Games\\old.exe", 1},
        {u"D:\\Tools\\new.exe", u"D:\\Tools\\new.exe", 1},
    };
    std::vector<std::wstring> shown;
    std::vector<std::u16string> pendingPaths;
    const bool confirmed = Run([&](HWND dialog) {
        LaunchPanel* panel = nullptr;
        WaitUntil([&] { return (panel = PanelObject<LaunchPanel>(VisiblePanel(dialog))) != nullptr; });
        if (panel == nullptr) return;
        shown.push_back(test::TextOf(panel->Field()));
        for (const Step& step : steps) {
            chosenProgram = step.chosen;
            const int before = browsed;
            Click(panel->Handle(), PositionIn(u"skin_launchApp.ini", LaunchPanel::kBrowseId));
            WaitUntil([&] { return browsed > before; });
            WaitUntil([&] { return test::TextOf(panel->Field()) == ToWide(step.shownAfter); });
            shown.push_back(test::TextOf(panel->Field()));
            pendingPaths.push_back(LaunchPathOf(pending));
        }
        EXPECT_TRUE(SaveWindowShot(dialog, L"key_function_launch_chosen"));
        ClickKey(dialog, 1);
    });
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], L"C:\\Games\\old.exe");
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(shown[i + 1], ToWide(steps[i].shownAfter)) << i;
        EXPECT_EQ(pendingPaths[i], steps[i].shownAfter) << i;
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], skin.language.Text(1068));
    EXPECT_FALSE(notices[0].empty());
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
}

// Confirm ends with true; cancel and the close button with false. Every way out lets go of the
// handed-in panel that was made; a factory that gives no panel leaves its kind without one, and
// the panel shown before is hidden.
TEST_F(KeyFunctionDialogTest, ConfirmCancelAndCloseEndTheDialogAndEachClosesThePanels) {
    int macroAsked = 0;
    services.macroPanel = [&](const KeyFunctionPanelSite&) -> std::unique_ptr<KeyFunctionPanel> {
        ++macroAsked;
        return nullptr;
    };
    struct Case {
        int key;
        bool confirmed;
    } cases[] = {{1, true}, {2, false}, {5, false}};
    for (const Case& c : cases) {
        const int closesBefore = capture.closes;
        macroAsked = 0;
        // The menu of the case before closed moments ago; each dialog here is a fresh start.
        gate = DropDownGate{};
        state = KeyFunctionState{kOtherKey, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::KeyboardKey)};
        HWND shownFirst = nullptr, shownAfter = reinterpret_cast<HWND>(1);
        bool chosen = false;
        const bool confirmed = Run([&](HWND dialog) {
            shownFirst = VisiblePanel(dialog);
            chosen = ChooseKind(dialog, 1005);
            WaitUntil([&] {
                return state.kind == KindNumber(AssignmentKind::Macro) && VisiblePanel(dialog) == nullptr;
            });
            shownAfter = VisiblePanel(dialog);
            ClickKey(dialog, c.key);
        });
        EXPECT_EQ(confirmed, c.confirmed) << c.key;
        EXPECT_TRUE(chosen) << c.key;
        EXPECT_EQ(shownFirst, capture.window) << c.key;
        EXPECT_EQ(shownAfter, nullptr) << c.key;
        EXPECT_EQ(macroAsked, 1) << c.key;
        EXPECT_GT(capture.closes, closesBefore) << c.key;
        EXPECT_FALSE(capture.alive) << c.key;
        EXPECT_EQ(state.resultCode, kOtherKey) << c.key;
    }
}

// The program's key capture panel, through its factory: shown on the panel rectangle, and its
// hook, installed by a click on the capture box, is gone once the dialog is closed, though the
// box never lost the focus.
TEST_F(KeyFunctionDialogTest, TheKeyCapturePanelLetsGoOfTheHookWhenTheDialogIsClosed) {
    testing::FakeKeyboardHook hook;
    const SystemKeyboardLayout layout;
    services.keyCapturePanel = MakeKeyCapturePanelFactory(hook, layout);
    bool shown = false, capturing = false;
    const bool confirmed = Run([&](HWND dialog) {
        HWND panel = nullptr;
        shown =
            WaitUntil([&] { return PanelObject<KeyCapturePanel>(panel = VisiblePanel(dialog)) != nullptr; });
        if (!shown) return;
        EXPECT_TRUE(SaveWindowShot(dialog, L"key_function_keyboard_key"));
        Click(panel, PositionIn(u"skin_Keyboard_button.ini", 1));
        capturing = WaitUntil([&] { return hook.IsInstalled(); });
        PostMessageW(dialog, WM_CLOSE, 0, 0);  // the system's close, which moves no focus
    });
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(capturing);
    EXPECT_FALSE(hook.IsInstalled());
    EXPECT_GE(hook.removals, 1);
}

// The heading in white ends at the right of its box; the key's name in red sits in the middle
// of its own box; both lie within the title band. F1, whose own code the catalogue leaves
// unnamed, is named too.
TEST_F(KeyFunctionDialogTest, TheTitleShowsTheHeadingAndTheKeysNameInTheirBoxes) {
    struct Case {
        KeyIndex key;
        KeyCode defaultCode;
    } cases[] = {{kKeyA, kDefaultOfA}, {1, 208}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        state = KeyFunctionState{c.defaultCode, c.defaultCode, c.key, KindNumber(AssignmentKind::DefaultKey)};
        CheckTitle();
    }
}

void KeyFunctionDialogTest::CheckTitle() {
    test::Pixels title;
    std::wstring windowText;
    const bool confirmed = Run([&](HWND dialog) {
        windowText = test::TextOf(dialog);
        title = test::ScreenPixelsOf(dialog).Part(RECT{0, 0, 280, 60});
        ClickKey(dialog, 2);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(windowText, L"Swap key Dialog");
    ASSERT_FALSE(title.Empty());
    // The columns and rows that show a colour, as a box around them.
    const auto extent = [&](std::uint32_t colour) {
        RECT box{title.width, title.height, -1, -1};
        for (int y = 0; y < title.height; ++y) {
            for (int x = 0; x < title.width; ++x) {
                if (title.At(x, y) != colour) continue;
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
        return box;
    };
    const RECT heading = extent(0xFFFFFF);
    const RECT name = extent(0xFF0000);
    ASSERT_LT(heading.left, heading.right) << "no white heading";
    ASSERT_LT(name.left, name.right) << "no red key name";
    EXPECT_GE(heading.left, 0);
    EXPECT_LE(heading.right, 190);
    EXPECT_GT(heading.right, 180) << "right-aligned";
    EXPECT_GE(name.left, 198);
    EXPECT_LE(name.right, 277);
    EXPECT_NEAR((name.left + name.right) / 2.0, (198 + 277) / 2.0, 2.0) << "centred";
    for (const RECT& text : {heading, name}) {
        EXPECT_GE(text.top, 13);
        EXPECT_LE(text.bottom, 53);
        EXPECT_NEAR((text.top + text.bottom) / 2.0, 33.0, 4.0) << "vertically centred";
    }
}

struct Place {
    RECT rect;
    bool visible;
};
struct PlaceWalk {
    HWND dialog;
    std::vector<Place>* places;
};
BOOL CALLBACK SeePlace(HWND child, LPARAM data) {
    const PlaceWalk& walk = *reinterpret_cast<const PlaceWalk*>(data);
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, walk.dialog, reinterpret_cast<POINT*>(&rect), 2);
    walk.places->push_back({rect, IsWindowVisible(child) != FALSE});
    return TRUE;
}

// Over the skin set of 150 % the dialog and each kind's panel come one and a half times as large,
// every control where the pictures of that set have it, and the heading, the key's name and the
// kind menu at the scale. Skipped where the program folder has no set of 150 %.
TEST_F(KeyFunctionDialogTest, OverTheSetOf150EveryPanelAndTextComesAtTheScale) {
    const DisplayScale scale{150};
    SkinContext scaled{
        skin.reader, skin.language, FromWide(test::ProgramFolder()) + SkinSetFolderName(scale), nullptr,
        {},          scale};
    if (GetFileAttributesW((ToWide(scaled.skinFolder) + L"skin_Config.ini").c_str()) ==
        INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no skin set of 150 % in the program folder";
    KeyFunctionDialogServices scaledServices{scaled,
                                             gate,
                                             services.keyCapturePanel,
                                             services.macroPanel,
                                             services.chooseProgram,
                                             services.showNotice,
                                             services.layout};
    // Every window of the dialog, in the dialog's client coordinates, and where the white heading
    // and the red key name are.
    const auto look = [](HWND dialog, std::vector<Place>& places, RECT& heading, RECT& name) {
        PlaceWalk walk{dialog, &places};
        EnumChildWindows(dialog, &SeePlace, reinterpret_cast<LPARAM>(&walk));
        const test::Pixels pixels = test::ScreenPixelsOf(dialog);
        const auto extent = [&](std::uint32_t colour, LONG bottom) {
            RECT box{pixels.width, pixels.height, -1, -1};
            for (int y = 0; y < std::min<int>(bottom, pixels.height); ++y)
                for (int x = 0; x < pixels.width; ++x)
                    if (pixels.At(x, y) == colour)
                        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                                   std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            return box;
        };
        RECT client{};
        GetClientRect(dialog, &client);
        heading = extent(0xFFFFFF, client.bottom / 8);
        name = extent(0xFF0000, client.bottom / 8);
    };
    for (int command = 1001; command <= 1009; ++command) {
        SCOPED_TRACE(command);
        std::vector<Place> at100, at150;
        RECT heading100{}, name100{}, heading150{}, name150{};
        state = KeyFunctionState{kOtherKey, kDefaultOfA, kKeyA, KindOfCommand(command)};
        Run([&](HWND dialog) {
            look(dialog, at100, heading100, name100);
            ClickKey(dialog, 2);
        });
        const DWORD thread = GetCurrentThreadId();
        test::InputScript input([&] {
            HWND dialog = test::WaitForWindow(thread, nullptr, host.Handle());
            if (dialog == nullptr) return;
            look(dialog, at150, heading150, name150);
            if (command == 1001) {
                // The kind menu opened with the selector at its scaled place.
                RECT selector{};
                GetWindowRect(GetDlgItem(dialog, 100 + 3), &selector);
                test::ClickAt(
                    POINT{(selector.left + selector.right) / 2, (selector.top + selector.bottom) / 2});
                if (HWND menu = test::WaitForWindow(thread, L"#32768", nullptr)) {
                    RECT area{}, menuArea{};
                    GetWindowRect(dialog, &area);
                    GetWindowRect(menu, &menuArea);
                    UnionRect(&area, &area, &menuArea);
                    EXPECT_TRUE(test::SaveScreenshot(area, L"scaled_150_key_function_kind_menu"));
                    // Its items at the scale: 20 pixels high at 100 %.
                    HMENU handle = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
                    RECT item{};
                    EXPECT_TRUE(GetMenuItemRect(nullptr, handle, 0, &item));
                    EXPECT_EQ(item.bottom - item.top, scale.Px(20));
                    test::Key(VK_ESCAPE);
                    test::WaitForNoWindow(thread, L"#32768");
                }
            }
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        RunKeyFunctionDialog(host.Handle(), scaledServices, edit, Profile());
        input.Join();
        ASSERT_EQ(at150.size(), at100.size());
        for (std::size_t i = 0; i < at100.size(); ++i) {
            const RECT& base = at100[i].rect;
            const RECT& big = at150[i].rect;
            EXPECT_EQ(at150[i].visible, at100[i].visible) << i;
            for (const auto& [edge150, edge100] :
                 {std::pair{big.left, base.left}, std::pair{big.top, base.top},
                  std::pair{big.right, base.right}, std::pair{big.bottom, base.bottom}})
                EXPECT_NEAR(edge150, scale.Px(edge100), 1) << "window " << i;
        }
        // The texts of the title at the scale: as high, as far down, and at the same ends.
        for (const auto& [big, base] : {std::pair{heading150, heading100}, std::pair{name150, name100}}) {
            ASSERT_LT(base.left, base.right);
            EXPECT_NEAR(big.top, scale.Px(base.top), 3);
            EXPECT_NEAR(big.bottom, scale.Px(base.bottom), 3);
            EXPECT_GE(big.right - big.left, (base.right - base.left) * 13 / 10);
        }
        EXPECT_NEAR(heading150.right, scale.Px(heading100.right), 3) << "right-aligned";
        EXPECT_NEAR(name150.left + name150.right, scale.Px(name100.left + name100.right), 4) << "centred";
    }
}

// The pointer resting on the close button shows its tip, the one the skin gives it.
TEST_F(KeyFunctionDialogTest, TheCloseButtonShowsItsTipWhenThePointerRestsOnIt) {
    const SkinIni ini(skin.reader, SkinFolderPath(skin.context.skinFolder, SkinFolderKind::Button),
                      u"skin_set_button.ini");
    const std::wstring expected = ToWide(ini.ButtonPosition(5).tip);
    ASSERT_FALSE(expected.empty());
    std::wstring shown;
    const bool confirmed = Run([&](HWND dialog) {
        const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
        // From the background onto the button, as a hand moves: the first move over it lights
        // it, the next ones reach its tip.
        const RECT close = DialogRect(5);
        const POINT centre = CentreOf(close);
        test::PointerTo(dialog, POINT{close.left - 6, centre.y});
        for (const int dx : {-4, -2, 0}) test::PointerTo(dialog, POINT{centre.x + dx, centre.y});
        WaitUntil([&] { return (shown = test::ShownToolTipText(thread)) == expected; }, 8000);
        ClickKey(dialog, 2);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(shown, expected);
}

// A press on the dialog's background, and one on a panel's background, moves the dialog.
TEST_F(KeyFunctionDialogTest, DraggingTheBackgroundOrAPanelsBackgroundMovesTheDialog) {
    state = KeyFunctionState{kDefaultOfA, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::DefaultKey)};
    std::vector<POINT> moves;
    Run([&](HWND dialog) {
        HWND panel = VisiblePanel(dialog);
        ASSERT_NE(PanelObject<DefaultPanel>(panel), nullptr);
        const struct {
            HWND window;
            POINT from;
        } presses[] = {{dialog, POINT{20, 320}}, {panel, POINT{150, 100}}};
        for (const auto& press : presses) {
            RECT before{};
            GetWindowRect(dialog, &before);
            test::PointerTo(press.window, press.from);
            test::LeftDown();
            // The drag is the system's move loop, started by a message the press posts: the
            // pointer moves once it runs, as a hand's would a moment after the press.
            EXPECT_TRUE(WaitUntil([&] {
                GUITHREADINFO gui{sizeof(gui)};
                return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui) &&
                       (gui.flags & GUI_INMOVESIZE) != 0;
            }));
            POINT to = press.from;
            ClientToScreen(press.window, &to);
            for (int step = 1; step <= 4; ++step) test::MoveTo(POINT{to.x + 10 * step, to.y + 5 * step});
            RECT after{};
            const auto arrived = [&] {
                GetWindowRect(dialog, &after);
                return after.left == before.left + 40 && after.top == before.top + 20;
            };
            // Under load the move loop now and then misses the last move; a hand still holding
            // the pointer there would jiggle it, which the loop then sees.
            const POINT last{to.x + 40, to.y + 20};
            for (int attempt = 0; attempt < 4 && !WaitUntil(arrived, 1500); ++attempt) {
                test::MoveTo(POINT{last.x + 1, last.y});
                test::MoveTo(last);
            }
            test::LeftUp();
            moves.push_back(POINT{after.left - before.left, after.top - before.top});
        }
        ClickKey(dialog, 2);
    });
    ASSERT_EQ(moves.size(), 2u);
    for (const POINT& moved : moves) {
        EXPECT_EQ(moved.x, 40);
        EXPECT_EQ(moved.y, 20);
    }
}

// The path field shows the path the key launches, and only browsing changes it: keys typed into
// it change neither the field nor the pending path, and its text shows on the field's own
// colours (a read-only field is coloured by another message than an editable one).
TEST_F(KeyFunctionDialogTest, TypingIntoThePathFieldChangesNothing) {
    state = KeyFunctionState{152, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::LaunchApplication)};
    pending.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
    pending.action = kActionLaunch;
    SetText(pending.path, u"C:\\Games\\old.exe");
    std::wstring shownAfter;
    bool focused = false;
    test::Pixels field;
    const bool confirmed = Run([&](HWND dialog) {
        LaunchPanel* panel = nullptr;
        WaitUntil([&] { return (panel = PanelObject<LaunchPanel>(VisiblePanel(dialog))) != nullptr; });
        if (panel == nullptr) return;
        RECT box{};
        GetClientRect(panel->Field(), &box);
        test::LeftClick(panel->Field(), POINT{box.right - 4, box.bottom / 2});
        focused = WaitUntil([&] {
            GUITHREADINFO info{sizeof info};
            return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) &&
                   info.hwndFocus == panel->Field();
        });
        field = test::ScreenPixelsOf(panel->Field());
        test::Key(VK_END);
        test::Type(L"X9");
        for (int i = 0; i < 3; ++i) test::Key(VK_BACK);
        // Shift+Home selects back to the start, in a read-only field too: once it has, the keys
        // before it have reached the field.
        test::Key(VK_HOME, true);
        WaitUntil([&] {
            DWORD start = 1, end = 0;
            SendMessageW(panel->Field(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            return start == 0 && end > 0;
        });
        shownAfter = test::TextOf(panel->Field());
        ClickKey(dialog, 1);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(focused);
    EXPECT_EQ(shownAfter, L"C:\\Games\\old.exe");
    EXPECT_EQ(LaunchPathOf(pending), u"C:\\Games\\old.exe");
    ASSERT_FALSE(field.Empty());
    // The field's background (230, 230, 230) and black text, as an editable field had them.
    int background = 0, ink = 0;
    for (const std::uint32_t colour : field.colours) {
        background += colour == 0xE6E6E6;
        ink += colour == 0x000000;
    }
    EXPECT_GT(background, static_cast<int>(field.colours.size()) / 2);
    EXPECT_GT(ink, 0);
}

// Without a chooser of the test's the browse button opens the platform's file-open dialog;
// cancelling it leaves the path shown and the pending path.
TEST_F(KeyFunctionDialogTest, ThePlatformsFileDialogCancelledLeavesThePath) {
    services.chooseProgram = nullptr;
    state = KeyFunctionState{152, kDefaultOfA, kKeyA, KindNumber(AssignmentKind::LaunchApplication)};
    pending.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
    pending.action = kActionLaunch;
    SetText(pending.path, u"C:\\Games\\old.exe");
    bool fileDialogShown = false, fileDialogGone = false;
    std::wstring fileName, folderName, shownAfter;
    const bool confirmed = Run([&](HWND dialog) {
        LaunchPanel* panel = nullptr;
        WaitUntil([&] { return (panel = PanelObject<LaunchPanel>(VisiblePanel(dialog))) != nullptr; });
        if (panel == nullptr) return;
        Click(panel->Handle(), PositionIn(u"skin_launchApp.ini", LaunchPanel::kBrowseId));
        const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
        HWND files = test::WaitForWindow(thread, L"#32770", dialog, 10000);
        fileDialogShown = files != nullptr;
        if (files != nullptr) {
            EXPECT_TRUE(SaveWindowShot(files, L"key_function_launch_file_dialog"));
            // The initial name "<desktop>\.exe" opens on the desktop with ".exe" in the name
            // box (control 1148), and the folder box (1137) names the desktop.
            fileName = test::TextOf(GetDlgItem(files, 1148));
            folderName = test::TextOf(GetDlgItem(files, 1137));

            PostMessageW(files, WM_COMMAND, IDCANCEL, 0);
            fileDialogGone = WaitUntil([&] { return !IsWindow(files); }, 10000);
        }
        shownAfter = test::TextOf(panel->Field());
        ClickKey(dialog, 1);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(fileDialogShown);
    EXPECT_TRUE(fileDialogGone);
    EXPECT_EQ(fileName, L".exe");
    EXPECT_EQ(folderName, L"Desktop");
    EXPECT_EQ(shownAfter, L"C:\\Games\\old.exe");
    EXPECT_EQ(LaunchPathOf(pending), u"C:\\Games\\old.exe");
}

}  // namespace
}  // namespace tavrin
