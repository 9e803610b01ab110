#include "option/macros/set_macro_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "option/keys/assignment_entry.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

constexpr auto kMacroKind = static_cast<std::uint8_t>(AssignmentKind::Macro);

MacroRecord Record(std::u16string_view name, int eventCount, int repeat) {
    MacroRecord r{};
    SetText(r.name, name);
    r.eventCount = eventCount;
    r.repeatCount = repeat;
    for (int i = 0; i < kMaxMacroEvents; ++i)
        r.events[i] = MacroEvent::Make(static_cast<KeyCode>(4 + i % 26), KeyTransition::Press, 0).value;
    return r;
}

// A pending entry that already holds a macro, as a key that carries one opens the dialog.
KeyAssignment MacroEntry(std::u16string_view name, int libraryIndex) {
    KeyAssignment e{};
    e.kind = kMacroKind;
    e.action = kActionMacro;
    e.libraryIndex = libraryIndex;
    SetText(e.macroName, name);
    return e;
}

class SetMacroChoiceTest : public ::testing::Test {
protected:
    SetMacroChoiceTest() {
        library.Append(Record(u"Run", 4, 1));
        library.Append(Record(u"Jump", 6, 2));
        library.Append(Record(u"Combo", 2, 3));
        state.resultCode = 30;
    }
    MacroLibrary library;
    KeyFunctionState state;
};

TEST_F(SetMacroChoiceTest, AKeyOfAnotherKindStartsAsAMacroWithNoneChosen) {
    KeyAssignment pending{};
    pending.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
    pending.action = 51;
    pending.libraryIndex = 2;
    SetText(pending.macroName, u"Jump");  // left over; the kind says it is no macro
    const SetMacroList list = ShowSetMacroChoice(library, state, pending);
    EXPECT_EQ(list.names, (std::vector<std::u16string>{u"Run", u"Jump", u"Combo"}));
    EXPECT_EQ(list.selected, -1);
    EXPECT_EQ(pending.kind, kMacroKind);
    EXPECT_EQ(pending.action, kActionMacro);
    EXPECT_EQ(pending.libraryIndex, -1);
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);

    const MacroLibrary empty;
    KeyAssignment other{};
    const SetMacroList none = ShowSetMacroChoice(empty, state, other);
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.selected, -1);
    EXPECT_EQ(other.libraryIndex, -1);
}

// A macro entry finds its line by name, whatever index it kept from an older library.
TEST_F(SetMacroChoiceTest, AMacroEntryIsSelectedByItsNameNotByItsOldIndex) {
    struct Case {
        const char* what;
        KeyAssignment pending;
        int selected;
    };
    KeyAssignment notAMacroAction = MacroEntry(u"Jump", 1);
    notAMacroAction.action = kActionCombination;
    const Case cases[] = {
        {"index from before a deletion", MacroEntry(u"Jump", 2), 1},
        {"name with blanks, other case", MacroEntry(u"  jUMP ", 0), 1},
        {"index past the end", MacroEntry(u"Combo", 40), 2},
        {"name no longer in the library", MacroEntry(u"Walk", 0), -1},
        {"no macro action", notAMacroAction, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyAssignment pending = c.pending;
        const SetMacroList list = ShowSetMacroChoice(library, state, pending);
        EXPECT_EQ(list.selected, c.selected);
        EXPECT_EQ(pending.libraryIndex, c.selected);
        EXPECT_EQ(pending.kind, kMacroKind);
    }
    KeyAssignment pending = MacroEntry(u"Jump", 1);
    const MacroLibrary empty;
    EXPECT_EQ(ShowSetMacroChoice(empty, state, pending).selected, -1);
    EXPECT_EQ(pending.libraryIndex, -1);
}

TEST_F(SetMacroChoiceTest, AChosenMacroIsCopiedAndKeptWhenThePanelIsShownAgain) {
    KeyAssignment pending{};
    SetText(pending.macroName, u"A much longer old name");
    ShowSetMacroChoice(library, state, pending);
    ASSERT_TRUE(ChooseMacro(library, 1, pending));
    EXPECT_EQ(pending.libraryIndex, 1);
    EXPECT_EQ(TextIn(pending.macroName), u"Jump");
    for (int i = 4; i < kMacroNameUnits; ++i) EXPECT_EQ(pending.macroName[i], u'\0') << i;
    EXPECT_EQ(pending.count, 6);
    EXPECT_EQ(pending.repeatCount, 2);
    EXPECT_EQ(pending.events[5], library[1].events[5]);
    EXPECT_EQ(pending.action, kActionMacro);

    pending.kind = kMacroKind;  // unchanged by the choice; shown again in the same dialog
    state.resultCode = 0;
    const SetMacroList again = ShowSetMacroChoice(library, state, pending);
    EXPECT_EQ(again.selected, 1);
    EXPECT_EQ(TextIn(pending.macroName), u"Jump");
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
}

TEST_F(SetMacroChoiceTest, EventCountsOutsideTheSlotsAreClampedAndMissingLinesChangeNothing) {
    const std::pair<int, int> counts[] = {{70, 50}, {-3, 0}, {0x10005, 50}, {50, 50}};
    for (const auto& [eventCount, copied] : counts) {
        SCOPED_TRACE(eventCount);
        library[2].eventCount = eventCount;
        KeyAssignment pending{};
        ASSERT_TRUE(ChooseMacro(library, 2, pending));
        EXPECT_EQ(pending.count, copied);
    }
    KeyAssignment pending = MacroEntry(u"Run", 0);
    const KeyAssignment before = pending;
    EXPECT_FALSE(ChooseMacro(library, 3, pending));
    EXPECT_FALSE(ChooseMacro(library, -1, pending));
    EXPECT_EQ(std::memcmp(&pending, &before, sizeof pending), 0);
}

// A 50-event macro arrives whole: every slot, and the macro action over whatever action the
// entry held (a macro kind with a combination's action, from a profile file).
TEST_F(SetMacroChoiceTest, AllFiftySlotsAreCopiedAndTheActionBecomesTheMacros) {
    MacroRecord full = Record(u"Full", kMaxMacroEvents, 4);
    for (int i = 0; i < kMaxMacroEvents; ++i) {
        const auto transition = i % 2 == 0 ? KeyTransition::Press : KeyTransition::Release;
        full.events[i] = MacroEvent::Make(static_cast<KeyCode>(4 + i), transition, static_cast<std::uint16_t>(10 * i + 1)).value;
    }
    library.Append(full);
    KeyAssignment pending = MacroEntry(u"Run", 0);
    pending.action = kActionCombination;
    std::fill(std::begin(pending.events), std::end(pending.events), 0xFFFFFFFFu);
    ASSERT_TRUE(ChooseMacro(library, 3, pending));
    EXPECT_EQ(pending.count, kMaxMacroEvents);
    EXPECT_EQ(std::memcmp(pending.events, library[3].events, sizeof pending.events), 0);
    EXPECT_EQ(pending.action, kActionMacro);
}

// A macro file from elsewhere can hold any repeat count; the key and the device get at most
// 255, and 0 (the repeat toggle off) stays 0.
TEST_F(SetMacroChoiceTest, RepeatCountsAboveWhatTheDevicePlaysBecome255) {
    const std::pair<int, int> counts[] = {{100000, 255}, {256, 255}, {255, 255}, {7, 7}, {1, 1}, {0, 0}, {-5, 0}};
    for (const auto& [stored, copied] : counts) {
        SCOPED_TRACE(stored);
        library[0].repeatCount = stored;
        KeyAssignment pending{};
        ASSERT_TRUE(ChooseMacro(library, 0, pending));
        EXPECT_EQ(pending.repeatCount, copied);
    }
}

TEST(SetMacroPlayMode, CommandsAndCaptions) {
    const std::pair<unsigned, std::int32_t> commands[] = {{4001, 0}, {4002, 1}, {4003, 2}, {4050, 1}, {4100, 1}};
    for (const auto& [command, mode] : commands) {
        SCOPED_TRACE(command);
        KeyAssignment pending{};
        pending.playMode = 7;
        ASSERT_TRUE(IsPlayModeCommand(command));
        ChoosePlayMode(command, pending);
        EXPECT_EQ(pending.playMode, mode);
    }
    EXPECT_FALSE(IsPlayModeCommand(4000));
    EXPECT_FALSE(IsPlayModeCommand(4101));
    const std::pair<std::int32_t, unsigned> captions[] = {{0, 125}, {1, 126}, {2, 127}, {3, 125}, {-1, 125}};
    for (const auto& [mode, text] : captions) EXPECT_EQ(PlayModeCaption(mode), text) << mode;
}

}  // namespace
}  // namespace tavrin
