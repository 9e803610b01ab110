#pragma once
// What the set-macro panel of the key function dialog does to the pending entry: the macro
// kind started or kept, a library macro copied in, the play mode chosen. The panel's window
// shows the results; everything it decides is here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "option/keys/key_function_state.h"
#include "option/macros/macro_library.h"
#include "option/settings/key_assignment.h"

namespace tavrin {

// The play-mode drop-down: its items' commands and texts, by play mode 0..2.
inline constexpr unsigned kFirstPlayModeCommand = 4001;
inline constexpr unsigned kLastPlayModeCommand = 4100;
inline constexpr std::array<unsigned, 3> kPlayModeCommands{4001, 4002, 4003};
inline constexpr std::array<unsigned, 3> kPlayModeStrings{125, 126, 127};

// The panel's list, and the line to select in it.
struct SetMacroList {
    std::vector<std::u16string> names;  // the library's macros in library order
    int selected = -1;                  // -1: none
};

// The macro kind became current: result 255 ("the pending entry"); a pending entry of another
// kind starts afresh as a macro assignment with no macro chosen. One that is already a macro
// keeps its macro, found again in the library by name (an index from before the library changed
// could point at another macro); `libraryIndex` becomes the line found, -1 when none matches.
SetMacroList ShowSetMacroChoice(const MacroLibrary& library, KeyFunctionState& state, KeyAssignment& pending);

// The user chose the macro on `line`: name, repeat count (held to 0..255, what the device
// plays) and events are copied into the entry. False, changing nothing, when the library has no
// such line.
bool ChooseMacro(const MacroLibrary& library, int line, KeyAssignment& pending);

bool IsPlayModeCommand(unsigned commandId);
// 4001 plays the macro a set number of times (0), 4003 toggles it (2), any other while held (1).
void ChoosePlayMode(unsigned commandId, KeyAssignment& pending);
// The language string that names `playMode` on the drop-down; an unknown mode reads as the first.
unsigned PlayModeCaption(std::int32_t playMode);

}  // namespace tavrin
