#pragma once
// What the macro manager's model needs from the rest of the program, as small interfaces: the
// time between recorded keys, the library's file, and the window that shows the two lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "option/macros/macro_library.h"

namespace tavrin {

// A millisecond counter that wraps after some 49 days, as the platform's tick count does; only
// differences between two readings mean anything.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t NowMs() const = 0;
};

// config\sequence.dat. The program serves it through the settings store of the session; tests
// serve it from memory.
class MacroLibraryStore {
public:
    virtual ~MacroLibraryStore() = default;
    // Replaces the library's content by the file's (empty when there is no file).
    virtual void LoadMacroLibrary(MacroLibrary& library) = 0;
    // May add to the library: a file that could not be read before is taken in first.
    virtual void SaveMacroLibrary(MacroLibrary& library) = 0;
};

// One line of the event list: its text and the item value the list keeps beside it.
struct EventLine {
    std::u16string text;
    std::uint32_t itemValue = 0;  // (event position + 1) << 16 | line kind

    friend bool operator==(const EventLine&, const EventLine&) = default;
};

// The macro manager window as its model drives it. Every call shows a whole state, so the
// window needs to remember nothing of its own between calls.
class MacroManagerView {
public:
    virtual ~MacroManagerView() = default;
    // The macro list anew: one name per library record, in order; `selected` -1 for none.
    virtual void ShowMacroList(const std::vector<std::u16string>& names, int selected) = 0;
    // The event list anew, with its caret on `caretLine` (-1 when the list is empty). One call
    // per change, so the window can paint the new list once.
    virtual void ShowEventList(const std::vector<EventLine>& lines, int caretLine) = 0;
    // The repeat box's text and the repeat toggle's state.
    virtual void ShowRepeat(std::u16string_view boxText, bool toggleOn) = 0;
    // Recording on: the record button shows its stop caption and is held down, the close
    // buttons, New, Delete and the macro list are disabled, and the window takes the keyboard
    // focus. Off: the caption, the button and the controls back.
    virtual void ShowRecording(bool recording) = 0;
    // How many of the 50 places the buffer uses, as "17 / 50", while recording; empty text when
    // recording ends.
    virtual void ShowRecordCount(std::u16string_view text) = 0;
    // The notice that an operation needs a selected macro.
    virtual void ShowNoMacroSelected() = 0;
    // Asks whether the selected macro should really be deleted; true when the user confirmed.
    virtual bool ConfirmDeleteMacro() = 0;
    // Opens the in-place editor over event line `line`, for a delay the user types.
    virtual void StartDelayEdit(int line) = 0;
};

}  // namespace tavrin
