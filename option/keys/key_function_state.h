#pragma once
// What the key function dialog edits for one key. The keyboard map page fills it from the
// current profile before the dialog runs and stores the result code once the dialog is
// confirmed; the dialog's kind menu and panels change the result code and the kind. The kinds
// that need an entry keep their data in the program's pending entry, not here.
#include "option/keys/assignment_entry.h"
#include "option/settings/key_code.h"

namespace tavrin {

struct KeyFunctionState {
    // In: the key's "standardkey" byte. Out: the code to store; kResultInPendingEntry means
    // "store the pending entry".
    KeyCode resultCode = 0;
    KeyCode defaultCode = 0;  // the key's factory code; never changed by the dialog
    KeyIndex keyIndex = 0;
    // The current AssignmentKind as its number; 0 when no kind is current (an item of the kind
    // menu that names none).
    int kind = 0;
};

}  // namespace tavrin
