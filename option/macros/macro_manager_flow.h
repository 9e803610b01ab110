#pragma once
// What the macro manager waits for between window messages, kept out of the window so that it
// can be tested without one:
// - a menu command chosen with Enter waits until that key is up: a recording started at once
//   would see the release as an event, and the delay editor would take it for its own commit;
// - the in-place delay editor removes its line on Escape or an empty commit without telling
//   anyone; the loss is noticed by comparing the list with what was last shown, once the
//   editor has gone.
// The window forwards what happens (a command, a poll of Enter, a fill of the event list, a
// line removed, a commit) and does what the answers say (poll again, post a check).
#include <string_view>

#include "option/macros/macro_editor.h"

namespace tavrin {

class MacroManagerFlow {
public:
    // Enter counts as up once it reads up at this many polls in a row: the release queued before
    // a poll has been handled by then, whatever the order of the two in the queue.
    static constexpr int kEnterUpPolls = 2;

    explicit MacroManagerFlow(MacroEditor& editor) : editor_(editor) {}

    // --- the wait for Enter's release
    // A command of the event list's menu, with the event list's selection when it was chosen and
    // whether Enter is down. Runs it at once unless Enter is down; true when it waits, and the
    // window then polls with EnterPoll until that says the wait is over. A second command chosen
    // while one waits takes its place.
    bool MenuCommand(int command, int selectedLine, bool enterHeld);
    // One poll of the wait; true when nothing waits any more (the command ran, or none was
    // pending), so the window can stop polling.
    bool EnterPoll(bool enterHeld);
    // The window cannot poll: the command waiting runs now.
    void RunPendingCommand();
    bool WaitingForEnter() const { return pending_.command != 0; }

    // --- the event list and the delay editor
    // The window refills the event list with `lineCount` lines; the lines it deletes on the way
    // are its own.
    void BeginFill() { filling_ = true; }
    void EndFill(int lineCount);
    // The view opened the in-place editor for a delay.
    void DelayEditStarted() { delayEditOpen_ = true; }
    // A line left the event list. True when the window should check the list once the editor has
    // closed (post itself CheckEventLines); false when the loss needs no look or a look is
    // already due.
    bool EventLineRemoved();
    // The window could not post the look: the next removal asks again.
    void CheckNotPosted() { checkDue_ = false; }
    // The posted look: whether the in-place editor is still open and how many lines the list
    // holds now. A line gone while no editor is left means Escape or an empty commit: the list is
    // shown again as the events are, the delay line included.
    void CheckEventLines(bool editorOpen, int lineCount);
    // The in-place editor committed `text` on `line`.
    void DelayEditCommitted(int line, std::u16string_view text);

private:
    struct PendingCommand {
        int command = 0;
        int selectedLine = -1;
    };

    MacroEditor& editor_;
    PendingCommand pending_;
    int enterUpPolls_ = 0;
    int shownLines_ = 0;
    bool filling_ = false;
    bool checkDue_ = false;
    bool delayEditOpen_ = false;
};

}  // namespace tavrin
