#include "option/macros/macro_manager_flow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/macro_editor_harness.h"

namespace tavrin {
namespace {

using testing::PressOf;
using testing::ReleaseOf;

constexpr std::uint32_t kReturn = 13, kB = 0x42, kC = 0x43;
constexpr KeyCode kCodeA = 4, kCodeB = 5, kCodeC = 6, kCodeReturn = 40;

// One thing that happens at the desk, in the order it happens.
struct Step {
    enum Kind { Down, Up, Command, Poll } kind;
    std::uint32_t virtualKey = 0;
};
constexpr Step EnterDown{Step::Down, kReturn}, EnterUp{Step::Up, kReturn}, RecordAfter{Step::Command},
    Tick{Step::Poll};
constexpr Step Down(std::uint32_t key) { return {Step::Down, key}; }
constexpr Step Up(std::uint32_t key) { return {Step::Up, key}; }

// The manager over the fake hook, with a keyboard whose keys are down or up as the steps say:
// the hook sees a key only while it is installed (the key otherwise goes to the focused
// window), and a poll reads Enter as the platform's key state would.
struct Desk {
    Desk() {
        h.UseLibrary({testing::MakeMacro(u"Macro01", {PressOf(kCodeA), ReleaseOf(kCodeA)})});
        h.Editor().FillMacroList();
        h.view.onShowRecording = [this](bool on) {
            if (on) hookInPlaceWhenShown = h.hook.IsInstalled();
        };
    }

    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Down:
                down[step.virtualKey] = true;
                h.hook.Press(step.virtualKey);
                break;
            case Step::Up:
                down[step.virtualKey] = false;
                h.hook.Release(step.virtualKey);
                break;
            case Step::Command:
                // "Record after" on the last line, A released.
                polling = flow.MenuCommand(kCommandRecordAfter, 1, down[kReturn]);
                break;
            case Step::Poll:
                // A timer message may still come after the wait ended and the timer was killed.
                if (flow.EnterPoll(down[kReturn])) polling = false;
                break;
            }
        }
    }
    std::vector<std::uint32_t> Recorded() const {
        const MacroEditBuffer& b = h.editor->Buffer();
        return {b.events, b.events + b.eventCount};
    }

    testing::MacroEditorHarness h;
    MacroManagerFlow flow{h.Editor()};
    std::map<std::uint32_t, bool> down;
    bool polling = false;
    bool hookInPlaceWhenShown = false;
};

TEST(MacroManagerFlowTest, RecordingAfterAnEnterCommandTakesWholeKeystrokesAndNeverEntersRelease) {
    const std::vector<std::uint32_t> macro{PressOf(kCodeA), ReleaseOf(kCodeA)};
    auto with = [&](std::vector<std::uint32_t> more) {
        std::vector<std::uint32_t> all = macro;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::uint32_t> events;
    };
    const Case cases[] = {
        {"Enter up before the next key",
         {EnterDown, RecordAfter, EnterUp, Tick, Tick, Down(kB), Up(kB)},
         with({PressOf(kCodeB), ReleaseOf(kCodeB)})},
        {"Enter up between the next key's press and release: neither half",
         {EnterDown, RecordAfter, Down(kB), EnterUp, Tick, Tick, Up(kB), Down(kC), Up(kC)},
         with({PressOf(kCodeC), ReleaseOf(kCodeC)})},
        {"Enter up after the next key's press and release",
         {EnterDown, RecordAfter, Down(kB), Up(kB), EnterUp, Tick, Tick, Down(kC), Up(kC)},
         with({PressOf(kCodeC), ReleaseOf(kCodeC)})},
        {"a poll that still finds Enter down starts the count again",
         {EnterDown, RecordAfter, Tick, Tick, EnterUp, Tick, Down(kB), Tick, Up(kB), Down(kC), Up(kC)},
         with({PressOf(kCodeC), ReleaseOf(kCodeC)})},
        {"a late timer: keys typed before it are the window's",
         {EnterDown, RecordAfter, EnterUp, Down(kB), Up(kB), Tick, Tick, Down(kC), Up(kC), Tick},
         with({PressOf(kCodeC), ReleaseOf(kCodeC)})},
        {"two keys between two polls",
         {EnterDown, RecordAfter, EnterUp, Tick, Tick, Down(kB), Down(kC), Up(kB), Up(kC), Tick},
         with({PressOf(kCodeB), PressOf(kCodeC), ReleaseOf(kCodeB), ReleaseOf(kCodeC)})},
        {"chosen with the mouse, recording starts at once",
         {RecordAfter, Down(kB), Up(kB)},
         with({PressOf(kCodeB), ReleaseOf(kCodeB)})},
        {"Enter typed during the recording is recorded like any key",
         {EnterDown, RecordAfter, EnterUp, Tick, Tick, EnterDown, EnterUp},
         with({PressOf(kCodeReturn), ReleaseOf(kCodeReturn)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        desk.Run(c.steps);
        EXPECT_FALSE(desk.flow.WaitingForEnter());
        EXPECT_FALSE(desk.polling) << "the window would poll for ever";
        ASSERT_TRUE(desk.h.editor->IsRecording());
        EXPECT_TRUE(desk.hookInPlaceWhenShown) << "shown as recording before the hook was in place";
        EXPECT_EQ(desk.Recorded(), c.events);
        desk.h.editor->StopRecording();
        EXPECT_EQ(desk.h.store.file.at(0).eventCount, static_cast<int>(c.events.size()));
    }
}

TEST(MacroManagerFlowTest, ACommandWaitingForEnterIsReplacedByTheNextAndRunsOnceWithoutPolls) {
    Desk desk;
    testing::MacroEditorHarness& h = desk.h;
    MacroManagerFlow& flow = desk.flow;
    EXPECT_TRUE(flow.MenuCommand(kCommandInsertDelay, 1, true));
    EXPECT_TRUE(flow.MenuCommand(kCommandRecordAfter, 1, true));
    EXPECT_FALSE(h.editor->IsRecording());
    flow.RunPendingCommand();  // no timer to poll with
    EXPECT_TRUE(h.editor->IsRecording());
    EXPECT_EQ(h.editor->Buffer().EventAt(0).DelayMs(), 0) << "the replaced command ran too";
    EXPECT_FALSE(flow.WaitingForEnter());
    EXPECT_TRUE(flow.EnterPoll(false));
    h.editor->StopRecording();
    const int installs = h.hook.installs;
    flow.RunPendingCommand();
    EXPECT_EQ(h.hook.installs, installs);
}

// Macro01 with a 40 ms delay after the press: lines "A", "40 ms", "A".
class DelayEditFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.UseLibrary({testing::MakeMacro(u"Macro01", {PressOf(kCodeA, 40), ReleaseOf(kCodeA)})});
        h.Editor().FillMacroList();
        Shown();
        ASSERT_FALSE(flow.MenuCommand(kCommandEditDelay, 1, false));
        ASSERT_EQ(h.view.delayEditLine, 1);
        flow.DelayEditStarted();
    }
    // The window's refill of what the editor shows.
    void Shown() {
        flow.BeginFill();
        EXPECT_FALSE(flow.EventLineRemoved()) << "a line of the window's own refill";
        flow.EndFill(static_cast<int>(h.view.lines.size()));
    }
    int Shows() const { return h.view.eventListShows; }

    testing::MacroEditorHarness h;
    MacroManagerFlow flow{h.Editor()};
};

TEST_F(DelayEditFlowTest, EscapeShowsTheDelayLineAgainOnceTheEditorIsGone) {
    ASSERT_TRUE(flow.EventLineRemoved());
    EXPECT_FALSE(flow.EventLineRemoved()) << "one look is enough";
    const int before = Shows();
    flow.CheckEventLines(true, 2);  // the editor still closing: look again later
    EXPECT_EQ(Shows(), before);
    ASSERT_TRUE(flow.EventLineRemoved());
    flow.CheckEventLines(false, 2);
    EXPECT_EQ(Shows(), before + 1);
    EXPECT_EQ(h.view.lines.size(), 3u);
    Shown();
    EXPECT_FALSE(flow.EventLineRemoved()) << "no edit open any more";
    EXPECT_EQ(h.store.file.at(0).events[0], PressOf(kCodeA, 40));
}

TEST_F(DelayEditFlowTest, ACommitWithTextIsStoredAndTheLookAfterItChangesNothing) {
    ASSERT_TRUE(flow.EventLineRemoved());
    flow.DelayEditCommitted(1, u"250");
    Shown();
    const int before = Shows();
    flow.CheckEventLines(false, 3);
    EXPECT_EQ(Shows(), before);
    EXPECT_EQ(h.store.file.at(0).events[0], PressOf(kCodeA, 250));
    EXPECT_FALSE(flow.EventLineRemoved());
}

TEST_F(DelayEditFlowTest, ALookThatCouldNotBePostedIsAskedForAgain) {
    ASSERT_TRUE(flow.EventLineRemoved());
    flow.CheckNotPosted();
    EXPECT_TRUE(flow.EventLineRemoved());
}

}  // namespace
}  // namespace tavrin
