#include "option/macros/macro_editor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "option/keys/assignment_entry.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

std::u16string Decimal(long long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// "%02d".
std::u16string TwoDigits(std::size_t value) {
    std::u16string text = Decimal(static_cast<long long>(value));
    if (text.size() < 2) text.insert(0, 2 - text.size(), u'0');
    return text;
}

bool IsMenuCommand(int command) {
    return (command >= kCommandRecordBefore && command <= kCommandDeleteEvent) ||
           (command >= kCommandFirstMouseEvent && command <= kCommandLastMouseEvent);
}

}  // namespace

std::u16string NewMacroName(const MacroLibrary& library) {
    const std::u16string name = u"Macro" + TwoDigits(library.size() + 1);
    if (!MacroNameExists(library, name)) return name;
    for (long long n = 1;; ++n) {
        std::u16string candidate = name + u"_" + Decimal(n);
        if (!MacroNameExists(library, candidate)) return candidate;
    }
}

int FirstSelectedMacro(const MacroLibrary& library, const KeyAssignment& pendingEntry) {
    if (library.empty()) return -1;
    if (pendingEntry.action == kActionMacro) {
        // The whole name: a prefix would pick "Macro01_1" for a key that plays "Macro01".
        const std::u16string_view wanted = TextIn(pendingEntry.macroName);
        for (std::size_t i = 0; i < library.size(); ++i) {
            if (NamesMatch(TextIn(library[i].name), wanted)) return static_cast<int>(i);
        }
    }
    return 0;
}

MacroEditor::MacroEditor(const MacroEditorPorts& ports) : ports_(ports) {}

MacroEditor::~MacroEditor() {
    if (!buffer_.recording) return;
    // The window is going away: its view may be half gone, so only the hook, the recorder's
    // memory and the record are seen to.
    try {
        EndRecording();
        CommitBuffer();
    } catch (...) {
        // A failed save leaves the old file; nothing more can be done while being destroyed.
    }
}

// --- the macro list

std::vector<std::u16string> MacroEditor::MacroNames() const {
    std::vector<std::u16string> names;
    names.reserve(ports_.library.size());
    for (std::size_t i = 0; i < ports_.library.size(); ++i) {
        names.emplace_back(TextIn(ports_.library[i].name));
    }
    return names;
}

void MacroEditor::ShowMacroList(int selected) {
    selectedMacro_ = ports_.library.MacroAt(static_cast<std::size_t>(selected)) != nullptr ? selected : -1;
    ports_.view.ShowMacroList(MacroNames(), selectedMacro_);
    LoadEditorForMacro(selectedMacro_);
}

void MacroEditor::FillMacroList() { ShowMacroList(FirstSelectedMacro(ports_.library, ports_.pendingEntry)); }

void MacroEditor::Refresh() {
    // The pages may now show another profile or another image; what was recorded belongs to
    // the macro it was recorded for, not to whichever line the refill selects.
    if (buffer_.recording) StopRecording();
    FillMacroList();
}

void MacroEditor::SelectMacro(int position) {
    if (buffer_.recording) return;
    selectedMacro_ = ports_.library.MacroAt(static_cast<std::size_t>(position)) != nullptr ? position : -1;
    LoadEditorForMacro(selectedMacro_);
}

void MacroEditor::LoadEditorForMacro(int position) {
    const MacroRecord* record =
        position < 0 ? nullptr : ports_.library.MacroAt(static_cast<std::size_t>(position));
    buffer_.Clear();
    if (record != nullptr) {
        buffer_.currentMacro = position;
        std::copy(std::begin(record->events), std::end(record->events), buffer_.events);
        buffer_.eventCount = UsableEventCount(record->eventCount);
        // The box shows at least 1, and what the box shows is what a toggle click stores.
        repeatValue_ = std::max(1, static_cast<int>(record->repeatCount));
        repeatToggle_ = record->repeatCount != 0;
    } else {
        buffer_.currentMacro = -1;
        repeatValue_ = 1;
        repeatToggle_ = false;
    }
    buffer_.lastChangedEvent = buffer_.eventCount - 1;
    caretTarget_ = -1;
    editedEvent_ = -1;
    RenderEventList();
    ShowRepeat();
}

void MacroEditor::NewMacro() {
    if (buffer_.recording) return;
    const std::size_t position = ports_.library.size();
    AppendEmptyMacro(ports_.library, NewMacroName(ports_.library));
    SaveToFile();
    ShowMacroList(static_cast<int>(position));
}

bool MacroEditor::RenameMacro(int position, std::u16string_view text) {
    MacroRecord* record = position < 0 ? nullptr : ports_.library.MacroAt(static_cast<std::size_t>(position));
    const std::u16string_view name = TrimmedName(text);
    // Its own name counts as taken too, in any letter case: a rename must change the name.
    if (record == nullptr || buffer_.recording || name.empty() || name.size() > kMaxMacroNameLength ||
        MacroNameExists(ports_.library, name)) {
        ShowMacroList(selectedMacro_);
        return false;
    }
    const std::u16string oldName(TextIn(record->name));
    SetText(record->name, name);
    // Keys find their macro by name: without this, the next propagation would take every key
    // that plays it back to its default.
    RenameMacroInKeys(ports_.working, oldName, *record);
    SaveToFile();
    ShowMacroList(selectedMacro_);
    // The caps show the name of the macro they play, and nothing else redraws them.
    if (ports_.host != nullptr) ports_.host->RefreshAllKeyButtons();
    return true;
}

void MacroEditor::DeleteSelectedMacro() {
    if (buffer_.recording || !HasMacro()) return;
    if (!ports_.view.ConfirmDeleteMacro()) return;
    RememberUnsaved();
    ports_.library.RemoveMacroAt(static_cast<std::size_t>(selectedMacro_));
    const int count = static_cast<int>(ports_.library.size());
    const int selected = std::min(selectedMacro_, count - 1);
    // The keys it reverts are remembered: leaving the manager without saving brings the macro
    // back from the file, and those keys with it.
    PropagateRememberingReverts(ports_.library, ports_.working, ports_.memory.revertedKeys);
    ShowMacroList(selected);
    if (ports_.host != nullptr) ports_.host->RefreshAllKeyButtons();
}

// --- the library as a whole

void MacroEditor::RememberUnsaved() {
    if (ports_.memory.unsavedFrom) return;
    std::vector<MacroRecord>& before = ports_.memory.unsavedFrom.emplace();
    before.reserve(ports_.library.size());
    for (std::size_t i = 0; i < ports_.library.size(); ++i) before.push_back(ports_.library[i]);
}

void MacroEditor::SaveToFile() {
    ports_.store.SaveMacroLibrary(ports_.library);
    // The file no longer holds what was deleted, so no reload can bring it back.
    ports_.memory.revertedKeys.clear();
    ports_.memory.unsavedFrom.reset();
}

void MacroEditor::SaveLibrary() {
    if (buffer_.recording) StopRecording();
    SaveToFile();
}

void MacroEditor::ReloadLibrary() {
    if (buffer_.recording) StopRecording();
    // Only what the manager changed goes back. The library may hold macros that its file does
    // not have yet (a profile import's, the device's): reading the file again and propagating
    // took every key of those back to its default.
    int restored = 0;
    if (ports_.memory.unsavedFrom) {
        std::vector<MacroRecord> before = std::move(*ports_.memory.unsavedFrom);
        ports_.memory.unsavedFrom.reset();
        std::vector<std::u16string> changed;
        for (const MacroRecord& record : before) {
            const std::u16string_view name = TextIn(record.name);
            const MacroRecord* now = nullptr;
            for (std::size_t i = 0; i < ports_.library.size() && now == nullptr; ++i) {
                if (NamesMatch(TextIn(ports_.library[i].name), TrimmedName(name))) now = &ports_.library[i];
            }
            if (now == nullptr || std::memcmp(now, &record, sizeof record) != 0) changed.emplace_back(name);
        }
        ports_.library.FreeMacroLibrary();
        for (const MacroRecord& record : before) ports_.library.Append(record);
        restored = RestoreRevertedKeys(ports_.memory.revertedKeys, ports_.library, ports_.working);
        PropagateMacrosToKeys(ports_.library, ports_.working, changed);
    }
    ports_.memory.revertedKeys.clear();
    FillMacroList();
    if (restored > 0 && ports_.host != nullptr) ports_.host->RefreshAllKeyButtons();
}

void MacroEditor::OnImageReplaced() { ports_.memory.ImageReplaced(); }

// --- recording

void MacroEditor::OnRecordButton() {
    if (buffer_.recording) {
        StopRecording();
        return;
    }
    if (!HasMacro()) {
        ports_.view.ShowNoMacroSelected();
        return;
    }
    buffer_.Clear();
    buffer_.lastChangedEvent = -1;
    RenderEventList();
    StartRecording();
}

void MacroEditor::SetRecordDelays(bool on) { buffer_.recordDelays = on; }

void MacroEditor::StartRecording() {
    if (buffer_.recording) return;
    buffer_.recording = true;
    buffer_.firstEventSeen = false;
    buffer_.keysDown.reset();
    // The hook is in place before anything shows the recording as started: a key typed the
    // moment the window reads "Stop" must reach the recorder, its press as well as its
    // release. A refused hook still records nothing but leaves the user the record button to
    // stop.
    ports_.hook.InstallKeyHook(*this);
    ports_.view.ShowRecording(true);
    ports_.view.ShowRecordCount(RecordCountText(buffer_.eventCount, ports_.language));
}

void MacroEditor::EndRecording() {
    buffer_.recording = false;
    ports_.hook.RemoveKeyHook();
    ports_.memory.recorder.previousEventTimeMs = 0;
}

void MacroEditor::StopRecording() {
    if (!buffer_.recording) return;
    ports_.view.ShowRecording(false);
    EndRecording();
    ports_.view.ShowRecordCount(u"");
    CommitBuffer();
}

bool MacroEditor::OnRecordedKey(HookedKey key) {
    if (!buffer_.recording) return false;
    const RecordedKey recorded =
        RecordKey(buffer_, ports_.memory.recorder, key, ports_.clock.NowMs(), ports_.layout);
    if (!recorded.counted) return false;
    if (buffer_.Full()) StopRecording();
    RenderEventList();
    if (buffer_.recording) ports_.view.ShowRecordCount(RecordCountText(buffer_.eventCount, ports_.language));
    return recorded.inserted;
}

// --- the event list

int MacroEditor::EventOfSelectedLine(int selectedLine) const {
    if (selectedLine < 0 || selectedLine >= static_cast<int>(rendering_.lines.size())) return -1;
    return EventOfLine(rendering_.lines[static_cast<std::size_t>(selectedLine)].itemValue);
}

bool MacroEditor::SelectedLineIsDelay(int selectedLine) const {
    return EventOfSelectedLine(selectedLine) >= 0 &&
           IsDelayLine(rendering_.lines[static_cast<std::size_t>(selectedLine)].itemValue);
}

bool MacroEditor::RunMenuCommand(int command, int selectedLine) {
    if (!IsMenuCommand(command)) return false;
    if (buffer_.recording) return true;
    if (!HasMacro()) {
        ports_.view.ShowNoMacroSelected();
        return true;
    }
    switch (command) {
    case kCommandRecordBefore: RecordBefore(selectedLine); break;
    case kCommandRecordAfter: RecordAfter(selectedLine); break;
    case kCommandInsertDelay: InsertDelay(selectedLine); break;
    case kCommandEditDelay: BeginDelayEdit(selectedLine); break;
    case kCommandDeleteEvent: DeleteEventLine(selectedLine); break;
    default: InsertMouseEvent(command, selectedLine); break;
    }
    return true;
}

void MacroEditor::RecordBefore(int selectedLine) {
    if (buffer_.recording || !HasMacro()) return;
    buffer_.insertionIndex = EventOfSelectedLine(selectedLine);
    StartRecording();
}

void MacroEditor::RecordAfter(int selectedLine) {
    if (buffer_.recording || !HasMacro()) return;
    const int event = EventOfSelectedLine(selectedLine);
    buffer_.insertionIndex = event < 0 ? -1 : event + 1;
    StartRecording();
}

void MacroEditor::InsertDelay(int selectedLine) {
    const int event = EventOfSelectedLine(selectedLine);
    // The delay is the gap before the selected event, which the event before it holds.
    if (event < 1 || SelectedLineIsDelay(selectedLine)) return;
    if (buffer_.EventAt(event - 1).DelayMs() != 0) return;
    buffer_.SetDelayAt(event - 1, 1);
    buffer_.lastChangedEvent = event - 1;
    caretTarget_ = selectedLine - 1;
    RenderEventList();
    CommitBuffer();
}

void MacroEditor::BeginDelayEdit(int selectedLine) {
    if (!SelectedLineIsDelay(selectedLine)) return;
    editedEvent_ = EventOfSelectedLine(selectedLine);
    ports_.view.StartDelayEdit(selectedLine);
}

void MacroEditor::CommitDelayEdit(int line, std::u16string_view text) {
    // An emptied editor means nothing was typed: the list shows its line again.
    if (editedEvent_ < 0 || TrimmedName(text).empty()) {
        CancelDelayEdit();
        return;
    }
    const int event = editedEvent_;
    editedEvent_ = -1;
    buffer_.SetDelayAt(event, ParseDelayText(text));
    buffer_.lastChangedEvent = event;
    caretTarget_ = line;
    RenderEventList();
    CommitBuffer();
}

void MacroEditor::CancelDelayEdit() {
    editedEvent_ = -1;
    RenderEventList();
}

void MacroEditor::DeleteEventLine(int selectedLine) {
    const int event = EventOfSelectedLine(selectedLine);
    if (event < 0) return;
    if (SelectedLineIsDelay(selectedLine)) {
        buffer_.SetDelayAt(event, 0);
    } else {
        buffer_.RemoveEventAt(event);
    }
    buffer_.lastChangedEvent = event;
    caretTarget_ = selectedLine;
    CommitBuffer();
    RenderEventList();
}

void MacroEditor::InsertMouseEvent(int command, int selectedLine) {
    if (command < kCommandFirstMouseEvent || command > kCommandLastMouseEvent) return;
    const auto button = static_cast<KeyCode>(kFirstMouseButtonCode + (command - kCommandFirstMouseEvent) / 3);
    const int operation = (command - kCommandFirstMouseEvent) % 3;
    const int needed = operation == 2 ? 2 : 1;
    if (buffer_.eventCount + needed > kMaxMacroEvents) return;
    const int event = EventOfSelectedLine(selectedLine);
    int position = event < 0 ? buffer_.eventCount : event;
    if (operation != 1) buffer_.InsertEventAt(position++, MacroEvent::Make(button, KeyTransition::Press, 0));
    if (operation != 0) buffer_.InsertEventAt(position++, MacroEvent::Make(button, KeyTransition::Release, 0));
    buffer_.lastChangedEvent = position - 1;
    RenderEventList();
    CommitBuffer();
}

// --- repeat count

void MacroEditor::CommitRepeatText(std::u16string_view text) {
    repeatValue_ = ParseRepeatText(text);
    ShowRepeat();
    WriteRepeatIntoMacro();
}

void MacroEditor::SetRepeatToggle(bool on) {
    repeatToggle_ = on;
    WriteRepeatIntoMacro();
}

void MacroEditor::WriteRepeatIntoMacro() {
    if (!HasMacro()) return;
    RememberUnsaved();
    ports_.library[static_cast<std::size_t>(buffer_.currentMacro)].repeatCount = repeatValue_;
    PropagateMacrosToKeys(ports_.library, ports_.working);
}

void MacroEditor::ShowRepeat() { ports_.view.ShowRepeat(Decimal(std::max(1, repeatValue_)), repeatToggle_); }

// --- the writes every event change ends with

bool MacroEditor::HasMacro() const {
    return buffer_.currentMacro >= 0 &&
           ports_.library.MacroAt(static_cast<std::size_t>(buffer_.currentMacro)) != nullptr;
}

void MacroEditor::CommitBuffer() {
    if (HasMacro()) {
        MacroRecord& record = ports_.library[static_cast<std::size_t>(buffer_.currentMacro)];
        std::copy(std::begin(buffer_.events), std::end(buffer_.events), record.events);
        record.eventCount = buffer_.eventCount;
        PropagateMacrosToKeys(ports_.library, ports_.working);
    }
    SaveToFile();
}

void MacroEditor::RenderEventList() {
    rendering_ = RenderEventLines(buffer_, caretTarget_, ports_.layout, ports_.language);
    ports_.view.ShowEventList(rendering_.lines, rendering_.caretLine);
}

}  // namespace tavrin
