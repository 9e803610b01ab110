// The set-macro panel in a window of the test's own, driven by real pointer and keyboard
// input: the library's list, a macro chosen, the play mode from its drop-down, and what the
// panel shows when it is opened again.
#include "option/macros/win32/set_macro_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "option/keys/assignment_entry.h"
#include "option/settings/text_field.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

constexpr RECT kPanelArea{10, 98, 310, 298};  // the key function dialog's panel rectangle

MacroRecord Record(std::u16string_view name, int eventCount, int repeat) {
    MacroRecord r{};
    SetText(r.name, name);
    r.eventCount = eventCount;
    r.repeatCount = repeat;
    for (int i = 0; i < eventCount && i < kMaxMacroEvents; ++i)
        r.events[i] = MacroEvent::Make(static_cast<KeyCode>(4 + i), KeyTransition::Press, 10).value;
    return r;
}

int Selection(const EditableList& list) { return static_cast<int>(SendMessageW(list.Handle(), LB_GETCURSEL, 0, 0)); }

class SetMacroPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(skin.language.Loaded());
        ASSERT_NE(menuFrames.Install(), nullptr);  // as the program has it from its start
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, skin.language);
        for (const char16_t* name : {u"Run and jump", u"Reload", u"Grenade", u"Crouch"})
            library.Append(Record(name, 6, 2));
        // The key carries "Grenade" from when it was the first macro of the library.
        pending.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
        pending.action = kActionMacro;
        pending.libraryIndex = 0;
        const std::u16string keysName = u"grenade ";  // in a string: GCC misreads the literal's bounds
        SetText(pending.macroName, keysName);
        ASSERT_TRUE(host.Open(320, 352));
        const KeyFunctionPanelSite site{host.Handle(), kPanelArea, skin.context, state, pending,
                                        block->profiles[0], gate};
        std::unique_ptr<KeyFunctionPanel> made = MakeSetMacroPanelFactory(library)(site);
        ASSERT_NE(made, nullptr);
        panel.reset(static_cast<SetMacroPanel*>(made.release()));
        ShowWindow(panel->Handle(), SW_SHOW);
        panel->Show();
        ASSERT_TRUE(test::PumpUntil([&] { return IsWindowVisible(panel->Handle()) != FALSE; }));
    }
    // The list's line `line` clicked with the pointer.
    void ClickLine(int line) {
        RECT item{};
        SendMessageW(panel->List().Handle(), LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
        test::LeftClick(panel->List().Handle(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }
    // The play-mode drop-down opened by a click, then `keys` pressed in its menu; the menu's
    // tracking loop runs on this thread, so the input comes from a script thread.
    void ChoosePlayMode(std::vector<WORD> keys, const wchar_t* screenshot = nullptr) {
        const DWORD thread = GetCurrentThreadId();
        const HWND button = panel->PlayModeButton().Handle();
        bool opened = false;
        test::InputScript script([&] {
            RECT client{};
            GetClientRect(button, &client);
            test::LeftClick(button, POINT{client.right / 2, client.bottom / 2});
            HWND menu = test::WaitForWindow(thread, L"#32768", nullptr);
            opened = menu != nullptr;
            if (!opened) return;
            if (screenshot != nullptr) {
                RECT area{}, menuArea{};
                GetWindowRect(panel->Handle(), &area);
                GetWindowRect(menu, &menuArea);
                UnionRect(&area, &area, &menuArea);
                EXPECT_TRUE(test::SaveScreenshot(area, screenshot));
            }
            for (WORD key : keys) test::Key(key);
            EXPECT_TRUE(test::WaitForNoWindow(thread, L"#32768"));
        });
        ASSERT_TRUE(test::PumpWhileScripting(script));
        script.Join();
        ASSERT_TRUE(opened);
    }

    test::StagedSkin skin;
    MenuFrameHook menuFrames;
    std::unique_ptr<SettingsBlock> block = std::make_unique<SettingsBlock>();
    MacroLibrary library;
    KeyFunctionState state;
    KeyAssignment pending{};
    DropDownGate gate;
    test::RecordingHost host;
    std::unique_ptr<SetMacroPanel> panel;
};

TEST_F(SetMacroPanelTest, ListsTheLibraryAndSelectsTheKeysMacroByName) {
    ASSERT_EQ(panel->List().Count(), 4);
    EXPECT_EQ(panel->List().ItemText(0), u"Run and jump");
    EXPECT_EQ(panel->List().ItemText(3), u"Crouch");
    EXPECT_EQ(Selection(panel->List()), 2);
    EXPECT_EQ(pending.libraryIndex, 2);
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
    EXPECT_EQ(panel->PlayModeCaptionId(), 125u);
}

// The chosen line is lit in the buttons' blue (42, 91, 131) with white text; the others stay
// white on the list's black.
TEST_F(SetMacroPanelTest, TheChosenLineIsLitAndTheOthersStayBlack) {
    ClickLine(1);
    ASSERT_TRUE(test::PumpUntil([&] { return Selection(panel->List()) == 1; }));
    constexpr std::uint32_t kLit = 0x2A5B83, kBlack = 0x000000, kWhite = 0xFFFFFF;
    struct Line {
        int lit = 0, black = 0, white = 0, all = 0;
    };
    std::vector<Line> lines;
    const bool shown = test::PumpUntil([&] {
        const test::Pixels pixels = test::ScreenPixelsOf(panel->List().Handle());
        lines.assign(4, Line{});
        for (int line = 0; line < 4; ++line) {
            RECT item{};
            SendMessageW(panel->List().Handle(), LB_GETITEMRECT, static_cast<WPARAM>(line),
                         reinterpret_cast<LPARAM>(&item));
            for (const std::uint32_t colour : pixels.Part(item).colours) {
                Line& l = lines[static_cast<std::size_t>(line)];
                l.lit += colour == kLit;
                l.black += colour == kBlack;
                l.white += colour == kWhite;
                ++l.all;
            }
        }
        return lines[1].lit > lines[1].all / 2;
    });
    EXPECT_TRUE(shown) << "the chosen line is not lit";
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        const Line& l = lines[static_cast<std::size_t>(line)];
        EXPECT_GE(l.white, 10) << "no white text";
        if (line == 1) {
            EXPECT_GT(l.lit, l.all / 2);  // a band inside the line's rectangle
        } else {
            EXPECT_GT(l.black, l.all / 2);
            EXPECT_EQ(l.lit, 0);
        }
    }
}

TEST_F(SetMacroPanelTest, AClickedMacroAndAPlayModeGoIntoThePendingEntryAndStayOnReopening) {
    ClickLine(1);
    ASSERT_TRUE(test::PumpUntil([&] { return pending.libraryIndex == 1; }));
    EXPECT_EQ(TextIn(pending.macroName), u"Reload");
    EXPECT_EQ(pending.count, 6);
    EXPECT_EQ(pending.repeatCount, 2);
    EXPECT_EQ(pending.events[5], library[1].events[5]);

    ChoosePlayMode({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, L"set_macro_panel_play_mode");
    ASSERT_TRUE(test::PumpUntil([&] { return pending.playMode == 2; }));
    EXPECT_EQ(panel->PlayModeCaptionId(), 127u);

    // Another kind was shown meanwhile; coming back shows the same choice.
    ShowWindow(panel->Handle(), SW_HIDE);
    state.resultCode = 0;
    ShowWindow(panel->Handle(), SW_SHOW);
    panel->Show();
    EXPECT_EQ(Selection(panel->List()), 1);
    EXPECT_EQ(pending.libraryIndex, 1);
    EXPECT_EQ(panel->PlayModeCaptionId(), 127u);
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
    // Every line is drawn again, in white in the black well, before the screenshot.
    RedrawWindow(panel->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(test::PumpUntil([&] {
        const test::Pixels shown = test::ScreenPixelsOf(panel->List().Handle());
        for (int line = 0; line < 4; ++line) {
            RECT item{};
            SendMessageW(panel->List().Handle(), LB_GETITEMRECT, static_cast<WPARAM>(line),
                         reinterpret_cast<LPARAM>(&item));
            const test::Pixels text = shown.Part(item);
            if (std::count(text.colours.begin(), text.colours.end(), 0xFFFFFFu) < 10) return false;
        }
        return true;
    }));
    RECT area{};
    GetWindowRect(panel->Handle(), &area);
    EXPECT_TRUE(test::SaveScreenshot(area, L"set_macro_panel"));
}

}  // namespace
}  // namespace tavrin
