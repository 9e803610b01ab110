#include "option/macros/macro_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/macro_editor_harness.h"

namespace tavrin {
namespace {

using testing::PressOf;
using testing::ReleaseOf;

constexpr std::uint32_t kA = 0x41, kB = 0x42;
constexpr KeyCode kCodeA = 4, kCodeB = 5;

struct Stroke {
    std::uint32_t virtualKey;
    std::uint32_t flags = 0;
    std::uint32_t atMs = 0;
};
constexpr std::uint32_t kUp = kHookedKeyReleased, kExt = kHookedKeyExtended;

std::vector<std::uint32_t> Events(const MacroEditBuffer& buffer) {
    return {buffer.events, buffer.events + buffer.eventCount};
}

std::vector<std::uint32_t> Record(MacroEditBuffer& buffer, RecorderMemory& memory,
                                  const std::vector<Stroke>& strokes) {
    const TableKeyboardLayout us = UsLayout();
    for (const Stroke& s : strokes) RecordKey(buffer, memory, {s.virtualKey, s.flags}, s.atMs, us);
    return Events(buffer);
}

TEST(MacroRecorderTest, KeysBecomeEventsAsTheFiltersSay) {
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        std::vector<std::uint32_t> events;
    };
    const Case cases[] = {
        {"a held key repeats its press: one press, one release",
         {{kA}, {kA}, {kA}, {kA, kUp}},
         {PressOf(kCodeA), ReleaseOf(kCodeA)}},
        {"a key typed twice alternates its flags",
         {{kA}, {kA, kUp}, {kA}, {kA, kUp}},
         {PressOf(kCodeA), ReleaseOf(kCodeA), PressOf(kCodeA), ReleaseOf(kCodeA)}},
        {"keypad Enter and Return are two keys", {{13, kExt}, {13}}, {PressOf(88), PressOf(40)}},
        {"keys without a key of their own are dropped",
         {{0xDC}, {0xE2}, {0xF0}, {0xF2}, {0xF3}, {0xF4}, {0xF4, kUp}},
         {}},
        {"0xDD keeps its own number", {{0xDD}, {0xDD, kUp}}, {PressOf(221), ReleaseOf(221)}},
        {"a key the catalogue cannot name is dropped", {{0x07}, {0xFF}, {kB}}, {PressOf(kCodeB)}},
        {"a dropped key between two presses makes the second one no repeat",
         {{kA}, {0xF0}, {kA}},
         {PressOf(kCodeA), PressOf(kCodeA)}},
        {"a key already down when recording started gives neither half",
         {{kB, kUp}, {kA}, {kB}, {kA, kUp}, {kB, kUp}},
         {PressOf(kCodeA), PressOf(kCodeB), ReleaseOf(kCodeA), ReleaseOf(kCodeB)}},
        {"keypad Enter's release does not end a held Return", {{13}, {13, kExt | kUp}, {13, kUp}},
         {PressOf(40), ReleaseOf(40)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroEditBuffer buffer;
        RecorderMemory memory;
        EXPECT_EQ(Record(buffer, memory, c.strokes), c.events);
    }
}

TEST(MacroRecorderTest, RecordedDelaysBelongToTheEventBefore) {
    struct Case {
        const char* what;
        bool recordDelays;
        std::vector<Stroke> strokes;
        std::vector<std::uint32_t> events;
    };
    const Case cases[] = {
        {"120 ms between press and release", true,
         {{kA, 0, 1000}, {kA, kUp, 1120}},
         {PressOf(kCodeA, 120), ReleaseOf(kCodeA)}},
        {"two minutes are 65535 ms", true,
         {{kA, 0, 1000}, {kA, kUp, 1000 + 120000}},
         {PressOf(kCodeA, 65535), ReleaseOf(kCodeA)}},
        {"across the tick count's wrap", true,
         {{kA, 0, 0xFFFFFF00u}, {kA, kUp, 0x100}},
         {PressOf(kCodeA, 512), ReleaseOf(kCodeA)}},
        {"dropped keys take no time of their own", true,
         {{kA, 0, 1000}, {kA, 0, 1500}, {0xF0, 0, 1700}, {kA, kUp, 2000}},
         {PressOf(kCodeA, 1000), ReleaseOf(kCodeA)}},
        {"delays off", false,
         {{kA, 0, 1000}, {kA, kUp, 1120}},
         {PressOf(kCodeA), ReleaseOf(kCodeA)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroEditBuffer buffer;
        buffer.recordDelays = c.recordDelays;
        RecorderMemory memory;
        EXPECT_EQ(Record(buffer, memory, c.strokes), c.events);
    }
}

TEST(MacroRecorderTest, InsertModeGoesBeforeTheChosenEventAndKeepsOtherDelays) {
    struct Case {
        const char* what;
        bool recordDelays;
        int insertionIndex;
        std::vector<std::uint32_t> events;
    };
    // Into B pressed (30 ms), B released; A pressed at 0 and released at 50.
    const Case cases[] = {
        {"before the first event: the first one inserted gets no delay", true, 0,
         {PressOf(kCodeA, 50), ReleaseOf(kCodeA), PressOf(kCodeB, 30), ReleaseOf(kCodeB)}},
        {"between the two: the first inserted is timed from nothing", true, 1,
         {PressOf(kCodeB, 30), PressOf(kCodeA, 50), ReleaseOf(kCodeA), ReleaseOf(kCodeB)}},
        {"after the last event appends", true, 2,
         {PressOf(kCodeB, 30), ReleaseOf(kCodeB), PressOf(kCodeA, 50), ReleaseOf(kCodeA)}},
        {"delays off leave the old ones", false, 1,
         {PressOf(kCodeB, 30), PressOf(kCodeA), ReleaseOf(kCodeA), ReleaseOf(kCodeB)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroEditBuffer buffer;
        buffer.InsertEventAt(0, MacroEvent{PressOf(kCodeB, 30)});
        buffer.InsertEventAt(1, MacroEvent{ReleaseOf(kCodeB)});
        buffer.recordDelays = c.recordDelays;
        buffer.insertionIndex = c.insertionIndex;
        RecorderMemory memory;
        EXPECT_EQ(Record(buffer, memory, {{kA, 0, 0}, {kA, kUp, 50}}), c.events);
        EXPECT_EQ(buffer.insertionIndex, c.insertionIndex + 2);
        EXPECT_EQ(buffer.lastChangedEvent, c.insertionIndex + 1);
    }
}

TEST(MacroRecorderTest, AFullBufferInInsertModeTakesNoEventButStillCountsTheKey) {
    MacroEditBuffer buffer;
    for (int i = 0; i < kMaxMacroEvents; ++i) buffer.InsertEventAt(i, MacroEvent{PressOf(kCodeB)});
    buffer.insertionIndex = 3;
    RecorderMemory memory;
    const TableKeyboardLayout us = UsLayout();
    const RecordedKey result = RecordKey(buffer, memory, {kA, 0}, 500, us);
    EXPECT_TRUE(result.counted);
    EXPECT_FALSE(result.inserted);
    EXPECT_EQ(buffer.eventCount, kMaxMacroEvents);
    EXPECT_EQ(buffer.EventAt(3).Code(), kCodeB);
    EXPECT_EQ(memory.previousEventTimeMs, 500u);
}

// --- recording through the editor, the hook and the view

class MacroRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.UseLibrary({testing::MakeMacro(u"Macro01", {PressOf(kCodeB, 30), ReleaseOf(kCodeB)}),
                      testing::MakeMacro(u"Macro02")});
        h.Editor().FillMacroList();
    }
    std::vector<std::uint32_t> FileEvents(std::size_t position) const {
        const MacroRecord& r = h.store.file.at(position);
        return {r.events, r.events + r.eventCount};
    }

    testing::MacroEditorHarness h;
};

TEST_F(MacroRecordingTest, RecordClearsTheMacroRecordsAndStopCommitsToFileAndKeys) {
    const int slot = h.AssignMacro(2, 10, 0);
    h.Editor().SetRecordDelays(true);
    h.Editor().OnRecordButton();
    EXPECT_TRUE(h.hook.IsInstalled());
    EXPECT_TRUE(h.view.recording);
    EXPECT_TRUE(h.view.lines.empty());
    EXPECT_EQ(h.view.recordCount, u"0 / 50");

    h.clock.nowMs = 5000;
    EXPECT_TRUE(h.hook.Press(kA));
    EXPECT_FALSE(h.hook.Press(kA));  // the held key's repeat
    h.clock.nowMs = 5120;
    EXPECT_TRUE(h.hook.Release(kA));
    // The list follows each event, and the count with it.
    ASSERT_EQ(h.view.lines.size(), 3u);
    EXPECT_EQ(h.view.lines[1].text, u"120 ms");
    EXPECT_EQ(h.view.recordCount, u"2 / 50");

    const int savesBefore = h.store.saves;
    h.Editor().OnRecordButton();
    EXPECT_FALSE(h.hook.IsInstalled());
    EXPECT_FALSE(h.view.recording);
    EXPECT_EQ(h.view.recordCount, u"");
    EXPECT_EQ(h.store.saves, savesBefore + 1);
    const std::vector<std::uint32_t> recorded{PressOf(kCodeA, 120), ReleaseOf(kCodeA)};
    EXPECT_EQ(FileEvents(0), recorded);
    const KeyAssignment& key = h.Entry(2, slot);
    EXPECT_EQ(std::vector<std::uint32_t>(key.events, key.events + key.count), recorded);
    EXPECT_EQ(h.working->KeyEntryChanged[2][slot], 1);
    EXPECT_EQ(h.memory.recorder.previousEventTimeMs, 0u);
}

// A recording with delays, stopped, then "Record after" one key long after: the event before the
// new key keeps its delay; it is not timed from the earlier recording (which would give 65535).
TEST_F(MacroRecordingTest, RecordingAfterAnEarlierRecordingTimesNothingFromIt) {
    h.Editor().SelectMacro(1);
    h.Editor().SetRecordDelays(true);
    h.Editor().OnRecordButton();
    h.clock.nowMs = 5000;
    h.hook.Press(kA);
    h.clock.nowMs = 5120;
    h.hook.Release(kA);
    h.Editor().OnRecordButton();
    ASSERT_EQ(FileEvents(1), (std::vector<std::uint32_t>{PressOf(kCodeA, 120), ReleaseOf(kCodeA)}));

    // Lines: A, 120 ms, A.
    ASSERT_TRUE(h.Editor().RunMenuCommand(kCommandRecordAfter, 2));
    ASSERT_TRUE(h.Editor().IsRecording());
    h.clock.nowMs = 200000;
    h.hook.Press(kB);
    h.clock.nowMs = 200040;
    h.hook.Release(kB);
    h.Editor().OnRecordButton();
    EXPECT_EQ(FileEvents(1), (std::vector<std::uint32_t>{PressOf(kCodeA, 120), ReleaseOf(kCodeA),
                                                         PressOf(kCodeB, 40), ReleaseOf(kCodeB)}));
}

TEST_F(MacroRecordingTest, RecordingStopsByItselfWithTheFiftiethEvent) {
    h.Editor().SelectMacro(1);
    h.Editor().OnRecordButton();
    for (int i = 0; i < 24; ++i) h.hook.Tap(kA);
    h.hook.Press(kB);
    EXPECT_TRUE(h.hook.IsInstalled());
    EXPECT_EQ(h.view.recordCount, u"49 / 50");
    EXPECT_TRUE(h.hook.Release(kB));  // the 50th is recorded
    EXPECT_FALSE(h.hook.IsInstalled());
    EXPECT_FALSE(h.view.recording);
    EXPECT_FALSE(h.hook.Press(kA));  // goes to the application again
    ASSERT_EQ(h.store.file[1].eventCount, 50);
    EXPECT_EQ(h.store.file[1].events[49], ReleaseOf(kCodeB));
    EXPECT_EQ(h.view.lines.size(), 50u);
}

TEST_F(MacroRecordingTest, EveryWayOutOfRecordingRemovesTheHookAndKeepsWhatWasRecorded) {
    struct Way {
        const char* what;
        std::function<void(testing::MacroEditorHarness&)> leave;
    };
    const Way ways[] = {
        {"the record button", [](auto& x) { x.Editor().OnRecordButton(); }},
        {"a refresh of the pages", [](auto& x) { x.Editor().Refresh(); }},
        {"a reload of the library", [](auto& x) { x.Editor().ReloadLibrary(); }},
        {"the manager's OK", [](auto& x) { x.Editor().SaveLibrary(); }},
        {"the window going away", [](auto& x) { x.editor.reset(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        testing::MacroEditorHarness x;
        x.UseLibrary({testing::MakeMacro(u"Macro01"), testing::MakeMacro(u"Macro02")});
        x.Editor().FillMacroList();
        x.Editor().SelectMacro(1);
        x.Editor().OnRecordButton();
        x.hook.Tap(kA);
        way.leave(x);
        EXPECT_FALSE(x.hook.IsInstalled());
        EXPECT_EQ(x.hook.installs, x.hook.removals);
        ASSERT_EQ(x.store.file.size(), 2u);
        EXPECT_EQ(x.store.file[1].eventCount, 2) << "recorded into the macro it was recorded for";
        EXPECT_EQ(x.store.file[0].eventCount, 0);
        if (x.editor) {
            EXPECT_FALSE(x.editor->IsRecording());
        }
    }
}

TEST_F(MacroRecordingTest, WaysIntoRecording) {
    // No macro: only the notice.
    testing::MacroEditorHarness empty;
    empty.Editor().FillMacroList();
    empty.Editor().OnRecordButton();
    EXPECT_EQ(empty.view.noMacroNotices, 1);
    EXPECT_EQ(empty.hook.installs, 0);
    EXPECT_FALSE(empty.Editor().IsRecording());
    EXPECT_TRUE(empty.Editor().RunMenuCommand(kCommandRecordAfter, -1));
    EXPECT_EQ(empty.view.noMacroNotices, 2);
    EXPECT_FALSE(empty.Editor().IsRecording());

    // Record before and after keep the events and choose the place; no line means the end.
    struct Case {
        int command;
        int line;
        int insertionIndex;
    };
    // Macro01's lines: B pressed, 30 ms, B released.
    const Case cases[] = {
        {kCommandRecordBefore, 0, 0}, {kCommandRecordBefore, 1, 0}, {kCommandRecordBefore, 2, 1},
        {kCommandRecordAfter, 2, 2},  {kCommandRecordAfter, -1, -1}, {kCommandRecordBefore, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.command << " on line " << c.line);
        h.Editor().SelectMacro(0);
        ASSERT_TRUE(h.Editor().RunMenuCommand(c.command, c.line));
        EXPECT_TRUE(h.Editor().IsRecording());
        EXPECT_EQ(h.Editor().Buffer().insertionIndex, c.insertionIndex);
        EXPECT_EQ(h.Editor().Buffer().eventCount, 2);
        EXPECT_FALSE(h.Editor().CanOpenEventMenu());
        h.Editor().OnRecordButton();
        EXPECT_FALSE(h.hook.IsInstalled());
    }
}

TEST_F(MacroRecordingTest, ARefusedHookStillRecordsNothingAndTheButtonStops) {
    h.hook.refuseInstall = true;
    h.Editor().OnRecordButton();
    EXPECT_TRUE(h.Editor().IsRecording());
    EXPECT_FALSE(h.hook.Press(kA));
    h.Editor().OnRecordButton();
    EXPECT_FALSE(h.Editor().IsRecording());
    EXPECT_EQ(h.store.file[0].eventCount, 0);
}

TEST_F(MacroRecordingTest, AKeyHeldAcrossRecordingsAndWindowsGivesTheNextNeitherItsRepeatsNorItsRelease) {
    h.Editor().OnRecordButton();
    h.hook.Press(kA);
    h.Editor().OnRecordButton();

    // Another manager window of the same program: A is still down as far as the recorder knows.
    h.editor.reset();
    h.Editor().FillMacroList();
    h.Editor().SelectMacro(1);
    h.Editor().OnRecordButton();
    EXPECT_FALSE(h.hook.Press(kA));
    EXPECT_FALSE(h.hook.Release(kA));
    h.hook.Tap(kB);
    h.Editor().OnRecordButton();
    EXPECT_EQ(FileEvents(1), (std::vector<std::uint32_t>{PressOf(kCodeB), ReleaseOf(kCodeB)}));
}

}  // namespace
}  // namespace tavrin
