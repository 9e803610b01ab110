#pragma once
// What the key function dialog edits for one key: its working copy, made by the keyboard map
// page from the key before the dialog runs. The dialog's kind menu and panels change it; a
// confirmed dialog turns it into its result (a code or an entry, KeyFunctionResult), which the
// page stores. Nothing here is program-wide: each dialog has a copy of its own.
#include "option/keys/assignment_entry.h"
#include "option/settings/key_assignment.h"
#include "option/settings/key_code.h"

namespace tavrin {

struct KeyFunctionState {
    // In: the key's "standardkey" byte. Out: the code the key gets; kResultInPendingEntry means
    // "the key gets the edit's entry".
    KeyCode resultCode = 0;
    KeyCode defaultCode = 0;  // the key's factory code; never changed by the dialog
    KeyIndex keyIndex = 0;
    // The current AssignmentKind as its number; 0 when no kind is current (an item of the kind
    // menu that names none).
    int kind = 0;
};

// The working copy: the state, and the entry that the kinds needing one fill (a copy of the
// key's entry when it has one, else all zero).
struct KeyFunctionEdit {
    KeyFunctionState state;
    KeyAssignment entry{};
};

}  // namespace tavrin
