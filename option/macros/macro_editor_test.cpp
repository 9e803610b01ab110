#include "option/macros/macro_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/wide_text.h"
#include "testing/macro_editor_harness.h"

namespace tavrin {
namespace {

using testing::MakeMacro;
using testing::PressOf;
using testing::ReleaseOf;

std::vector<std::u16string> Names(const MacroLibrary& library) {
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < library.size(); ++i) names.emplace_back(TextIn(library[i].name));
    return names;
}

std::vector<std::uint32_t> Events(const MacroRecord& record) {
    return {record.events, record.events + record.eventCount};
}

TEST(MacroNamingTest, NewNamesFollowTheCountAndAvoidTakenOnes) {
    struct Case {
        std::vector<std::u16string> names;
        std::u16string expected;
    };
    const Case cases[] = {
        {{}, u"Macro01"},
        {{u"Macro01", u"Macro02", u"Macro04"}, u"Macro04_1"},
        {{u"Macro03", u" macro02 "}, u"Macro03_1"},
        {{u"Macro04", u"Macro04_1", u"MACRO04_2 "}, u"Macro04_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.expected));
        MacroLibrary library;
        for (const std::u16string& name : c.names) AppendEmptyMacro(library, name);
        EXPECT_EQ(NewMacroName(library), c.expected);
    }
}

TEST(MacroNamingTest, ThePendingKeysMacroIsSelectedByItsWholeName) {
    MacroLibrary library;
    for (const char16_t* name : {u"Other", u"Macro01_1", u" macro01 "}) AppendEmptyMacro(library, name);
    struct Case {
        std::uint8_t action;
        std::u16string_view name;
        int selected;
    };
    const Case cases[] = {
        {kActionMacro, u"Macro01", 2},  // not the "Macro01_1" a prefix finds first
        {kActionMacro, u"MACRO01_1", 1},
        {kActionMacro, u"Gone", 0},
        {kActionPlainKey, u"Macro01", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        KeyAssignment pending{};
        pending.action = c.action;
        SetText(pending.macroName, c.name);
        EXPECT_EQ(FirstSelectedMacro(library, pending), c.selected);
    }
    EXPECT_EQ(FirstSelectedMacro(MacroLibrary{}, KeyAssignment{}), -1);
}

class MacroEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Macro01: A pressed with 40 ms, A released; Macro02: empty.
        h.UseLibrary({MakeMacro(u"Macro01", {PressOf(4, 40), ReleaseOf(4)}, 3), MakeMacro(u"Macro02")});
        h.Editor().FillMacroList();
    }
    MacroEditor& E() { return h.Editor(); }

    testing::MacroEditorHarness h;
};

TEST_F(MacroEditorTest, FillingShowsTheLibraryAndLoadsTheSelectedMacro) {
    EXPECT_EQ(h.view.macroNames, (std::vector<std::u16string>{u"Macro01", u"Macro02"}));
    EXPECT_EQ(h.view.selectedMacro, 0);
    ASSERT_EQ(h.view.lines.size(), 3u);
    EXPECT_EQ(h.view.repeatText, u"3");
    EXPECT_TRUE(h.view.repeatToggle);

    E().SelectMacro(1);
    EXPECT_TRUE(h.view.lines.empty());
    EXPECT_EQ(h.view.caretLine, -1);
    EXPECT_EQ(h.view.repeatText, u"1");  // never set: shown as 1, toggle off
    EXPECT_FALSE(h.view.repeatToggle);

    testing::MacroEditorHarness empty;
    empty.Editor().FillMacroList();
    EXPECT_TRUE(empty.view.macroNames.empty());
    EXPECT_EQ(empty.view.selectedMacro, -1);
    EXPECT_TRUE(empty.view.lines.empty());
}

TEST_F(MacroEditorTest, NewSavesAndSelectsTheNewMacro) {
    E().NewMacro();
    EXPECT_EQ(Names(h.library), (std::vector<std::u16string>{u"Macro01", u"Macro02", u"Macro03"}));
    EXPECT_EQ(h.store.file.size(), 3u);
    EXPECT_EQ(h.view.selectedMacro, 2);
    EXPECT_EQ(E().SelectedMacro(), 2);
    EXPECT_TRUE(h.view.lines.empty());
}

TEST_F(MacroEditorTest, RefusedRenamesChangeNothingAndShowTheListAgain) {
    E().SelectMacro(1);
    const std::u16string_view refused[] = {u"macro02", u" MACRO01 ", u"", u"   ", u"ABCDEFGHIJKLMNOPQRSTU"};
    for (const std::u16string_view text : refused) {
        SCOPED_TRACE(ToUtf8(text));
        h.view.macroNames.clear();
        EXPECT_FALSE(E().RenameMacro(1, text));
        EXPECT_EQ(Names(h.library), (std::vector<std::u16string>{u"Macro01", u"Macro02"}));
        EXPECT_EQ(h.view.macroNames, (std::vector<std::u16string>{u"Macro01", u"Macro02"}));
        EXPECT_EQ(h.view.selectedMacro, 1);
        EXPECT_EQ(h.store.saves, 0);
        EXPECT_EQ(h.host.keyButtonRefreshes, 0);
    }
    EXPECT_TRUE(E().RenameMacro(1, u"  ABCDEFGHIJKLMNOPQRST  "));  // twenty, once trimmed
    EXPECT_EQ(Names(h.library)[1], u"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(TextIn(h.store.file[1].name), u"ABCDEFGHIJKLMNOPQRST");
}

TEST_F(MacroEditorTest, ARenameTakesEveryKeyThatPlaysTheMacroAlong) {
    const int first = h.AssignMacro(0, 10, 0);
    const int second = h.AssignMacro(3, 20, 0);
    const int other = h.AssignMacro(3, 21, 1);
    SetText(h.Entry(3, second).macroName, u" MACRO01");  // a key's spelling may differ
    const std::int32_t totals = h.working->profiles[3].TotalMacro;
    ClearChangeFlags(*h.working);

    E().SelectMacro(0);
    ASSERT_TRUE(E().RenameMacro(0, u"Jump"));
    EXPECT_EQ(TextIn(h.Entry(0, first).macroName), u"Jump");
    EXPECT_EQ(TextIn(h.Entry(3, second).macroName), u"Jump");
    EXPECT_EQ(TextIn(h.Entry(3, other).macroName), u"Macro02");
    EXPECT_EQ(h.working->KeyEntryChanged[0][first], 1);
    EXPECT_EQ(h.working->KeyEntryChanged[3][second], 1);
    EXPECT_EQ(h.working->KeyEntryChanged[3][other], 0);
    EXPECT_EQ(h.host.keyButtonRefreshes, 1);  // the caps show the new name

    // The next event edit propagates: the keys still play the macro, now with its new events.
    E().DeleteEventLine(1);  // the 40 ms
    for (const auto& [profile, key, slot] : {std::tuple{0, 10, first}, std::tuple{3, 20, second}}) {
        EXPECT_EQ(h.working->profiles[profile].standardkey[key], CodeOfEntry(slot));
        EXPECT_EQ(h.Entry(profile, slot).action, kActionMacro);
        EXPECT_EQ(h.Entry(profile, slot).events[0], PressOf(4));
    }
    EXPECT_EQ(h.working->profiles[3].TotalMacro, totals);
}

TEST_F(MacroEditorTest, DeleteAsksRevertsTheKeysKeepsTheClampedSelectionAndDoesNotSave) {
    const int slot = h.AssignMacro(1, 10, 1);
    E().SelectMacro(1);
    h.view.confirmDelete = false;
    E().DeleteSelectedMacro();
    EXPECT_EQ(h.library.size(), 2u);

    h.view.confirmDelete = true;
    E().DeleteSelectedMacro();
    EXPECT_EQ(Names(h.library), (std::vector<std::u16string>{u"Macro01"}));
    EXPECT_EQ(h.view.macroNames, (std::vector<std::u16string>{u"Macro01"}));
    EXPECT_EQ(E().SelectedMacro(), 0);
    EXPECT_EQ(h.view.selectedMacro, 0);
    EXPECT_EQ(h.view.lines.size(), 3u);  // Macro01 loaded
    EXPECT_EQ(h.working->profiles[1].standardkey[10], DefaultKeyTable[10]);
    EXPECT_EQ(h.Entry(1, slot).action, kActionPlainKey);
    EXPECT_EQ(h.host.keyButtonRefreshes, 1);
    EXPECT_EQ(h.store.saves, 0);
    EXPECT_EQ(h.store.file.size(), 2u);

    E().DeleteSelectedMacro();
    EXPECT_EQ(E().SelectedMacro(), -1);
    EXPECT_EQ(h.view.selectedMacro, -1);
    EXPECT_TRUE(h.view.lines.empty());
    E().DeleteSelectedMacro();  // nothing selected: not even asked
    EXPECT_EQ(h.view.deleteQuestions, 3);
}

// Deleting the first of two macros leaves the selection on the first line, now the other macro.
TEST_F(MacroEditorTest, DeletingTheFirstOfTwoKeepsTheSelectionOnTheFirstLine) {
    E().SelectMacro(0);
    h.view.confirmDelete = true;
    E().DeleteSelectedMacro();
    EXPECT_EQ(Names(h.library), (std::vector<std::u16string>{u"Macro02"}));
    EXPECT_EQ(E().SelectedMacro(), 0);
    EXPECT_EQ(h.view.selectedMacro, 0);
    EXPECT_TRUE(h.view.lines.empty());  // Macro02's, which has no events
}

// A macro played once has its repeat toggle on; only a count never set (0) shows it off.
TEST_F(MacroEditorTest, ARepeatCountOfOneShowsTheToggleOn) {
    h.UseLibrary({MakeMacro(u"Once", {PressOf(4)}, 1), MakeMacro(u"Never", {PressOf(4)}, 0)});
    E().FillMacroList();
    E().SelectMacro(0);
    EXPECT_EQ(h.view.repeatText, u"1");
    EXPECT_TRUE(h.view.repeatToggle);
    E().SelectMacro(1);
    EXPECT_EQ(h.view.repeatText, u"1");
    EXPECT_FALSE(h.view.repeatToggle);
}

// After an insert the caret stands on what was inserted: the new delay line, or the last of the
// mouse events put in (the list is short, so the caret is not moved on).
TEST_F(MacroEditorTest, TheCaretStandsOnWhatAnInsertPutIn) {
    // Lines of {A pressed, 40 ms, A released, B pressed}: 0, 1 (delay), 2, 3.
    const std::vector<std::uint32_t> base{PressOf(4, 40), ReleaseOf(4), PressOf(5)};
    struct Case {
        const char* what;
        void (*operation)(MacroEditor&);
        int caret;
        std::u16string caretText;
    } cases[] = {
        {"delay before B", [](MacroEditor& e) { e.InsertDelay(3); }, 3, u"1 ms"},
        {"L Button click before A released", [](MacroEditor& e) { e.RunMenuCommand(1022, 2); }, 3,
         u"L Button Up"},
        {"M Button press at the end", [](MacroEditor& e) { e.RunMenuCommand(1026, -1); }, 4, u"M Button Down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.UseLibrary({MakeMacro(u"Macro01", base, 1)});
        E().FillMacroList();
        c.operation(E());
        ASSERT_GE(h.view.caretLine, 0);
        ASSERT_LT(h.view.caretLine, static_cast<int>(h.view.lines.size()));
        EXPECT_EQ(h.view.caretLine, c.caret);
        EXPECT_EQ(h.view.lines[static_cast<std::size_t>(h.view.caretLine)].text, c.caretText);
    }
}

// Recording over a macro with more events: the slots past the new count are zero in the file
// and in the key that plays the macro, not what the longer macro left there.
TEST_F(MacroEditorTest, RecordingOverALongerMacroLeavesNoOldEventsInTheSlotsPastIt) {
    std::vector<std::uint32_t> many;
    for (int i = 0; i < 20; ++i) many.push_back(i % 2 == 0 ? PressOf(5, 7) : ReleaseOf(5, 7));
    h.UseLibrary({MakeMacro(u"Long", many, 2)});
    const int slot = h.AssignMacro(0, 10, 0);
    E().FillMacroList();
    E().OnRecordButton();
    h.hook.Tap(0x41);
    E().OnRecordButton();
    ASSERT_EQ(h.store.file.at(0).eventCount, 2);
    const KeyAssignment& key = h.Entry(0, slot);
    ASSERT_EQ(key.count, 2);
    for (int i = 2; i < kMaxMacroEvents; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.store.file[0].events[i], 0u);
        EXPECT_EQ(h.library[0].events[i], 0u);
        EXPECT_EQ(key.events[i], 0u);
    }
}

TEST_F(MacroEditorTest, AReloadAfterDeleteGivesTheKeysTheirMacroBack) {
    const int retaken = h.AssignMacro(2, 10, 0);
    const int kept = h.AssignMacro(2, 11, 0);
    const int recoded = h.AssignMacro(4, 12, 0);
    const std::int32_t total2 = h.working->profiles[2].TotalMacro, total4 = h.working->profiles[4].TotalMacro;
    const KeyAssignment keptEntry = h.Entry(2, kept);
    E().DeleteSelectedMacro();
    ASSERT_EQ(h.working->profiles[2].TotalMacro, total2 - 2);

    // Meanwhile key 13 takes the entry that key 10 had, and key 12 is given another code.
    KeyAssignment launch{};
    launch.action = kActionLaunch;
    launch.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
    ASSERT_TRUE(StoreEntry(h.working->profiles[2], 13, launch));
    ASSERT_EQ(h.working->profiles[2].standardkey[13], CodeOfEntry(retaken));
    StorePlainCode(h.working->profiles[4], 12, 30);
    ClearChangeFlags(*h.working);

    E().ReloadLibrary();  // the Cancel of the manager
    EXPECT_EQ(Names(h.library), (std::vector<std::u16string>{u"Macro01", u"Macro02"}));
    const ProfileRecord& p2 = h.working->profiles[2];
    EXPECT_EQ(p2.standardkey[11], CodeOfEntry(kept));
    EXPECT_EQ(h.Entry(2, kept).action, kActionMacro);
    EXPECT_EQ(TextIn(h.Entry(2, kept).macroName), TextIn(keptEntry.macroName));
    EXPECT_EQ(std::vector<std::uint32_t>(h.Entry(2, kept).events, h.Entry(2, kept).events + 2),
              Events(h.library[0]));
    EXPECT_EQ(h.working->KeyEntryChanged[2][kept], 1);
    EXPECT_EQ(p2.standardkey[10], DefaultKeyTable[10]);
    EXPECT_EQ(h.Entry(2, retaken).action, kActionLaunch);
    EXPECT_EQ(p2.TotalMacro, total2);  // key 11 back, and key 13's launch
    EXPECT_EQ(h.working->profiles[4].standardkey[12], 30);
    EXPECT_EQ(h.Entry(4, recoded).action, kActionPlainKey);
    EXPECT_EQ(h.working->profiles[4].TotalMacro, total4 - 1);
    EXPECT_EQ(h.host.keyButtonRefreshes, 2);
    EXPECT_TRUE(h.memory.revertedKeys.empty());
}

TEST_F(MacroEditorTest, NothingComesBackOnceTheFileOrTheImageMovedOn) {
    struct Case {
        const char* what;
        void (*between)(testing::MacroEditorHarness&);
    };
    const Case cases[] = {
        {"the device service replaced the image", [](auto& x) { x.Editor().OnImageReplaced(); }},
        {"an edit saved the library without the macro", [](auto& x) { x.Editor().InsertMouseEvent(1022, -1); }},
        {"the manager's OK", [](auto& x) { x.Editor().SaveLibrary(); }},
        {"another macro saved under the deleted name", [](auto& x) { x.Editor().RenameMacro(0, u"Macro01"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::MacroEditorHarness x;
        x.UseLibrary({MakeMacro(u"Macro01", {PressOf(4)}), MakeMacro(u"Macro02")});
        const int slot = x.AssignMacro(0, 10, 0);
        x.Editor().FillMacroList();
        x.Editor().DeleteSelectedMacro();
        c.between(x);
        x.Editor().ReloadLibrary();
        EXPECT_EQ(x.working->profiles[0].standardkey[10], DefaultKeyTable[10]);
        EXPECT_EQ(x.Entry(0, slot).action, kActionPlainKey);
    }
}

// A profile import puts its keys' macros into the library but not yet into the file. Leaving
// the manager without OK must give back only what the manager changed: reading the file again
// took every imported key back to its default.
TEST_F(MacroEditorTest, LeavingWithoutOkKeepsTheKeysOfMacrosItDidNotTouch) {
    struct Case {
        const char* what;
        void (*change)(MacroEditor&);
    };
    const Case cases[] = {
        {"nothing changed", [](MacroEditor&) {}},
        {"a repeat count of the file's macro", [](MacroEditor& e) { e.CommitRepeatText(u"9"); }},
        {"the imported macro deleted", [](MacroEditor& e) {
             e.SelectMacro(2);
             e.DeleteSelectedMacro();
         }},
        {"the imported macro's repeat count", [](MacroEditor& e) {
             e.SelectMacro(2);
             e.CommitRepeatText(u"7");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::MacroEditorHarness x;
        x.UseLibrary({MakeMacro(u"Macro01", {PressOf(4, 40), ReleaseOf(4)}, 3), MakeMacro(u"Macro02")});
        const int fileKey = x.AssignMacro(0, 10, 0);
        // What an import leaves: the key, and its macro in the library only.
        x.library.Append(MakeMacro(u"Imported", {PressOf(5), ReleaseOf(5)}, 2));
        const int importedKey = x.AssignMacro(3, 20, 2);
        const int importedKey2 = x.AssignMacro(4, 21, 2);
        const auto before = std::make_unique<SettingsBlock>(*x.working);
        std::vector<MacroRecord> library;
        for (std::size_t i = 0; i < x.library.size(); ++i) library.push_back(x.library[i]);

        x.Editor().FillMacroList();
        c.change(x.Editor());
        x.Editor().ReloadLibrary();  // Cancel, Exit or the close button

        ASSERT_EQ(x.library.size(), library.size());
        for (std::size_t i = 0; i < library.size(); ++i)
            EXPECT_EQ(std::memcmp(&x.library[i], &library[i], sizeof(MacroRecord)), 0) << i;
        for (const auto& [profile, slot] : {std::pair{0, fileKey}, std::pair{3, importedKey}, std::pair{4, importedKey2}}) {
            EXPECT_EQ(std::memcmp(&x.Entry(profile, slot), &before->profiles[profile].MacroKeyInfo[slot],
                                  sizeof(KeyAssignment)),
                      0)
                << profile;
        }
        for (int p = 0; p < kProfileCount; ++p) {
            EXPECT_EQ(x.working->profiles[p].TotalMacro, before->profiles[p].TotalMacro) << p;
            EXPECT_EQ(std::memcmp(x.working->profiles[p].standardkey, before->profiles[p].standardkey,
                                  sizeof before->profiles[p].standardkey),
                      0)
                << p;
        }
        EXPECT_FALSE(x.memory.unsavedFrom.has_value());
        EXPECT_EQ(x.store.saves, 0);
    }
}

TEST_F(MacroEditorTest, ARefreshWhileRecordingCommitsToTheRecordedMacroThenRefills) {
    h.pendingEntry = testing::MacroKeyEntry(h.library[0]);
    E().SelectMacro(1);
    E().OnRecordButton();
    h.hook.Tap(0x42);
    E().Refresh();  // a profile button, say
    EXPECT_FALSE(E().IsRecording());
    EXPECT_FALSE(h.hook.IsInstalled());
    EXPECT_EQ(Events(h.store.file[1]), (std::vector<std::uint32_t>{PressOf(5), ReleaseOf(5)}));
    EXPECT_EQ(Events(h.store.file[0]), (std::vector<std::uint32_t>{PressOf(4, 40), ReleaseOf(4)}));
    EXPECT_EQ(E().SelectedMacro(), 0);
    EXPECT_EQ(h.view.lines.size(), 3u);
}

TEST_F(MacroEditorTest, TheRepeatBoxIsClampedAndStoredWhateverTheToggleShows) {
    const int slot = h.AssignMacro(1, 10, 0);
    struct Step {
        const char* what;
        void (*act)(MacroEditor&);
        std::u16string shown;
        int stored;
    };
    const Step steps[] = {
        {"300", [](MacroEditor& e) { e.CommitRepeatText(u"300"); }, u"255", 255},
        {"empty", [](MacroEditor& e) { e.CommitRepeatText(u""); }, u"1", 1},
        {"12", [](MacroEditor& e) { e.CommitRepeatText(u" 12"); }, u"12", 12},
        {"toggle off", [](MacroEditor& e) { e.SetRepeatToggle(false); }, u"12", 12},
        {"toggle on", [](MacroEditor& e) { e.SetRepeatToggle(true); }, u"12", 12},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(E());
        EXPECT_EQ(h.view.repeatText, step.shown);
        EXPECT_EQ(h.library[0].repeatCount, step.stored);
        EXPECT_EQ(h.Entry(1, slot).repeatCount, step.stored);
    }
    EXPECT_EQ(h.store.saves, 0);  // the repeat count is saved with the next save

    testing::MacroEditorHarness empty;
    empty.Editor().FillMacroList();
    empty.Editor().CommitRepeatText(u"300");
    EXPECT_EQ(empty.view.repeatText, u"255");
}

TEST_F(MacroEditorTest, TheMenuNeedsAMacroAndIsNotOfferedWhileRecording) {
    EXPECT_FALSE(E().RunMenuCommand(1035, 0));
    E().OnRecordButton();
    EXPECT_FALSE(E().CanOpenEventMenu());
    E().OnRecordButton();
    EXPECT_TRUE(E().CanOpenEventMenu());

    testing::MacroEditorHarness empty;
    empty.Editor().FillMacroList();
    for (const int command : {kCommandInsertDelay, kCommandEditDelay, kCommandDeleteEvent, 1022}) {
        EXPECT_TRUE(empty.Editor().RunMenuCommand(command, 0));
    }
    EXPECT_EQ(empty.view.noMacroNotices, 4);
    EXPECT_EQ(empty.store.saves, 0);
}

// --- the event list's operations

struct EventOperationCase {
    const char* what;
    std::vector<std::uint32_t> before;
    void (*operation)(MacroEditor&);
    std::vector<std::uint32_t> after;
};

class MacroEventOperationTest : public ::testing::TestWithParam<EventOperationCase> {};

TEST_P(MacroEventOperationTest, ChangesTheEventsAndCommitsEveryChange) {
    const EventOperationCase& c = GetParam();
    testing::MacroEditorHarness h;
    h.UseLibrary({MakeMacro(u"Macro01", c.before, 1)});
    const int slot = h.AssignMacro(0, 10, 0);
    h.Editor().FillMacroList();
    c.operation(h.Editor());
    const bool changed = c.after != c.before;
    EXPECT_EQ(Events(h.library[0]), c.after);
    EXPECT_EQ(h.store.saves > 0, changed) << "saved exactly when something changed";
    if (changed) {
        EXPECT_EQ(Events(h.store.file[0]), c.after);
    }
    const KeyAssignment& key = h.Entry(0, slot);
    EXPECT_EQ(std::vector<std::uint32_t>(key.events, key.events + key.count), c.after);
    // The list shows the buffer.
    testing::MacroEditorHarness shown;
    shown.UseLibrary({MakeMacro(u"M", c.after)});
    shown.Editor().FillMacroList();
    EXPECT_EQ(h.view.lines, shown.view.lines);
}

std::vector<std::uint32_t> Taps(int taps) {
    std::vector<std::uint32_t> events;
    for (int i = 0; i < taps; ++i) {
        events.push_back(PressOf(4));
        events.push_back(ReleaseOf(4));
    }
    return events;
}

std::vector<std::uint32_t> With(std::vector<std::uint32_t> events, const std::vector<std::uint32_t>& more) {
    events.insert(events.end(), more.begin(), more.end());
    return events;
}

// Lines of {A pressed, 40 ms, A released, B pressed}: 0, 1 (delay), 2, 3.
const std::vector<std::uint32_t> kABase{PressOf(4, 40), ReleaseOf(4), PressOf(5)};

INSTANTIATE_TEST_SUITE_P(
    Operations, MacroEventOperationTest,
    ::testing::Values(
        EventOperationCase{"insert delay before B", kABase, [](MacroEditor& e) { e.InsertDelay(3); },
                           {PressOf(4, 40), ReleaseOf(4, 1), PressOf(5)}},
        EventOperationCase{"insert delay where one is", kABase, [](MacroEditor& e) { e.InsertDelay(2); }, kABase},
        EventOperationCase{"insert delay on the first event", kABase, [](MacroEditor& e) { e.InsertDelay(0); },
                           kABase},
        EventOperationCase{"insert delay on a delay line", kABase, [](MacroEditor& e) { e.InsertDelay(1); },
                           kABase},
        EventOperationCase{"delete an event with its delay", kABase,
                           [](MacroEditor& e) { e.DeleteEventLine(0); }, {ReleaseOf(4), PressOf(5)}},
        EventOperationCase{"delete only the delay", kABase, [](MacroEditor& e) { e.DeleteEventLine(1); },
                           {PressOf(4), ReleaseOf(4), PressOf(5)}},
        EventOperationCase{"delete with no line", kABase, [](MacroEditor& e) { e.DeleteEventLine(-1); }, kABase},
        EventOperationCase{"edit a delay to 70000", kABase,
                           [](MacroEditor& e) {
                               e.BeginDelayEdit(1);
                               e.CommitDelayEdit(1, u"70000");
                           },
                           {PressOf(4, 65535), ReleaseOf(4), PressOf(5)}},
        EventOperationCase{"edit a delay to letters", kABase,
                           [](MacroEditor& e) {
                               e.BeginDelayEdit(1);
                               e.CommitDelayEdit(1, u"abc");
                           },
                           {PressOf(4, 1), ReleaseOf(4), PressOf(5)}},
        EventOperationCase{"an emptied delay editor", kABase,
                           [](MacroEditor& e) {
                               e.BeginDelayEdit(1);
                               e.CommitDelayEdit(1, u"");
                           },
                           kABase},
        EventOperationCase{"Escape in the delay editor", kABase,
                           [](MacroEditor& e) {
                               e.BeginDelayEdit(1);
                               e.CancelDelayEdit();
                           },
                           kABase},
        EventOperationCase{"edit on an event line", kABase,
                           [](MacroEditor& e) {
                               e.BeginDelayEdit(2);
                               e.CommitDelayEdit(2, u"500");
                           },
                           kABase},
        EventOperationCase{"L Button click before A released", kABase,
                           [](MacroEditor& e) { e.RunMenuCommand(1022, 2); },
                           {PressOf(4, 40), PressOf(241), ReleaseOf(241), ReleaseOf(4), PressOf(5)}},
        EventOperationCase{"Button 5 release at the end", kABase, [](MacroEditor& e) { e.RunMenuCommand(1033, -1); },
                           With(kABase, {ReleaseOf(245)})},
        EventOperationCase{"a click on 49 events", With(Taps(24), {PressOf(5)}),
                           [](MacroEditor& e) { e.InsertMouseEvent(1022, -1); }, With(Taps(24), {PressOf(5)})},
        EventOperationCase{"a press on 49 events", With(Taps(24), {PressOf(5)}),
                           [](MacroEditor& e) { e.InsertMouseEvent(1026, 0); },
                           With({PressOf(243)}, With(Taps(24), {PressOf(5)}))}));

}  // namespace
}  // namespace tavrin
