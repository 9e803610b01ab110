#include "option/macros/set_macro_choice.h"

#include <algorithm>

#include "option/keys/assignment_entry.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

constexpr auto kMacroKind = static_cast<std::uint8_t>(AssignmentKind::Macro);
// The most times the device plays a macro; the manager never stores more, but a macro file from
// elsewhere can hold any number.
constexpr std::int32_t kMostRepeats = 255;

}  // namespace

SetMacroList ShowSetMacroChoice(const MacroLibrary& library, KeyFunctionState& state, KeyAssignment& pending) {
    SetMacroList list;
    list.names.reserve(library.size());
    for (std::size_t i = 0; i < library.size(); ++i) list.names.emplace_back(TextIn(library[i].name));
    state.resultCode = kResultInPendingEntry;
    if (pending.kind != kMacroKind) {
        pending.kind = kMacroKind;
        pending.action = kActionMacro;
        pending.libraryIndex = -1;
        return list;
    }
    if (pending.action == kActionMacro) {
        const MacroMatch match = FindMacroForKey(library, pending);
        if (match.found) list.selected = match.index;
    }
    pending.libraryIndex = list.selected;
    return list;
}

bool ChooseMacro(const MacroLibrary& library, int line, KeyAssignment& pending) {
    if (line < 0) return false;
    const MacroRecord* record = library.MacroAt(static_cast<std::size_t>(line));
    if (record == nullptr) return false;
    pending.libraryIndex = line;
    const int events = UsableEventCount(record->eventCount);
    pending.count = static_cast<std::uint16_t>(events);
    // 0 stays: the repeat toggle off. Below it nothing means anything; it reads as off too.
    pending.repeatCount = std::clamp(record->repeatCount, 0, kMostRepeats);
    std::fill(std::begin(pending.macroName), std::end(pending.macroName), u'\0');
    CopyMacroNameIntoEntry(pending, *record);
    // All the slots, as the record holds them: those past the count are its zeros.
    std::copy(std::begin(record->events), std::end(record->events), std::begin(pending.events));
    pending.action = kActionMacro;
    return true;
}

bool IsPlayModeCommand(unsigned commandId) {
    return commandId >= kFirstPlayModeCommand && commandId <= kLastPlayModeCommand;
}

void ChoosePlayMode(unsigned commandId, KeyAssignment& pending) {
    if (commandId == kPlayModeCommands[0]) {
        pending.playMode = 0;
    } else if (commandId == kPlayModeCommands[2]) {
        pending.playMode = 2;
    } else {
        pending.playMode = 1;
    }
}

unsigned PlayModeCaption(std::int32_t playMode) {
    if (playMode < 0 || playMode >= static_cast<std::int32_t>(kPlayModeStrings.size())) return kPlayModeStrings[0];
    return kPlayModeStrings[static_cast<std::size_t>(playMode)];
}

}  // namespace tavrin
