#include "option/macros/macro_manager_flow.h"

#include <utility>

namespace tavrin {

bool MacroManagerFlow::MenuCommand(int command, int selectedLine, bool enterHeld) {
    pending_ = {command, selectedLine};
    enterUpPolls_ = 0;
    if (enterHeld) return true;
    RunPendingCommand();
    return false;
}

bool MacroManagerFlow::EnterPoll(bool enterHeld) {
    if (!WaitingForEnter()) return true;
    enterUpPolls_ = enterHeld ? 0 : enterUpPolls_ + 1;
    if (enterUpPolls_ < kEnterUpPolls) return false;
    RunPendingCommand();
    return true;
}

void MacroManagerFlow::RunPendingCommand() {
    const PendingCommand pending = std::exchange(pending_, PendingCommand{});
    enterUpPolls_ = 0;
    if (pending.command != 0) editor_.RunMenuCommand(pending.command, pending.selectedLine);
}

void MacroManagerFlow::EndFill(int lineCount) {
    filling_ = false;
    shownLines_ = lineCount;
}

bool MacroManagerFlow::EventLineRemoved() {
    if (filling_ || checkDue_ || !delayEditOpen_) return false;
    checkDue_ = true;
    return true;
}

void MacroManagerFlow::CheckEventLines(bool editorOpen, int lineCount) {
    checkDue_ = false;
    // A commit with text puts the line back before the editor goes; only a list still short of
    // what was shown, with the editor gone, is a cancelled edit.
    if (editorOpen || lineCount == shownLines_) return;
    delayEditOpen_ = false;
    editor_.CancelDelayEdit();
}

void MacroManagerFlow::DelayEditCommitted(int line, std::u16string_view text) {
    delayEditOpen_ = false;
    editor_.CommitDelayEdit(line, text);
}

}  // namespace tavrin
