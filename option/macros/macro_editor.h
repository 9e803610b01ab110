#pragma once
// The macro manager's model: the macro list, the event list of the selected macro, recording
// from the keyboard and every editing operation, over ports, so that the manager window only
// turns its messages into these calls. One editor per manager window; what must outlive a
// window (the recorder's last key, the keys a delete reverted) lives in MacroManagerMemory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/language.h"
#include "option/keys/keyboard_hook.h"
#include "option/keys/keyboard_layout.h"
#include "option/macros/event_lines.h"
#include "option/macros/macro_edit_buffer.h"
#include "option/macros/macro_key_links.h"
#include "option/macros/macro_library.h"
#include "option/macros/macro_manager_memory.h"
#include "option/macros/macro_ports.h"
#include "option/macros/macro_recorder.h"
#include "option/settings/key_assignment.h"
#include "option/settings/settings_block.h"
#include "option/skin/page_host.h"

namespace tavrin {

// Commands of the event list's context menu.
inline constexpr int kCommandRecordBefore = 1001;
inline constexpr int kCommandRecordAfter = 1002;
inline constexpr int kCommandInsertDelay = 1003;
inline constexpr int kCommandEditDelay = 1004;
inline constexpr int kCommandDeleteEvent = 1005;
inline constexpr int kCommandFirstMouseEvent = 1020;  // press, release, click of each button
inline constexpr int kCommandLastMouseEvent = 1034;

// Names made or changed in the manager are at most this long.
inline constexpr std::size_t kMaxMacroNameLength = 20;

struct MacroEditorPorts {
    MacroLibrary& library;
    SettingsBlock& working;
    const KeyAssignment& pendingEntry;  // the key function dialog's entry, for the first selection
    MacroLibraryStore& store;
    KeyboardHook& hook;
    const TickClock& clock;
    const KeyboardLayout& layout;
    const LanguageLookup& language;
    MacroManagerMemory& memory;
    MacroManagerView& view;
    PageHost* host = nullptr;  // redraws the keyboard map's keys after a delete; may be absent
};

// "Macro%02d" of the library's size + 1, or the first free "%s_%d" of it from 1 on.
std::u16string NewMacroName(const MacroLibrary& library);

// The macro list's line to select first: the one whose trimmed name equals the pending entry's
// macro name case-insensitively when that entry holds a macro, else 0; -1 for an empty library.
int FirstSelectedMacro(const MacroLibrary& library, const KeyAssignment& pendingEntry);

class MacroEditor final : public KeyHookTarget {
public:
    explicit MacroEditor(const MacroEditorPorts& ports);
    // A recording still under way stops (and commits) first, so the hook never outlives the
    // editor that installed it.
    ~MacroEditor() override;
    MacroEditor(const MacroEditor&) = delete;
    MacroEditor& operator=(const MacroEditor&) = delete;

    // --- the macro list
    // Both lists anew from the library; the selection as FirstSelectedMacro finds it.
    void FillMacroList();
    // A refresh of the pages: a recording under way is stopped and committed to its own macro
    // first, then the lists are filled again.
    void Refresh();
    // The user selected a line of the macro list.
    void SelectMacro(int position);
    // The buffer, repeat box and toggle from the macro at `position` (none when out of range).
    void LoadEditorForMacro(int position);
    // A new empty macro, named by NewMacroName, saved and selected.
    void NewMacro();
    // The in-place edit of the macro list's line `position` ended with `text`. Refused (the list
    // is shown again unchanged) for an empty name, one longer than kMaxMacroNameLength, or one
    // that a macro already has, this one included. Otherwise the macro and every key that plays
    // it take the new name, the library is saved and the keyboard map's keys are redrawn. True
    // when renamed.
    bool RenameMacro(int position, std::u16string_view text);
    // With a selected macro and the user's confirmation: removes it, reverts the keys that play
    // it (remembering them for a reload), keeps the selection clamped and has the keyboard map's
    // keys redrawn. Does not save.
    void DeleteSelectedMacro();

    // --- the library as a whole
    // The manager's OK: the library to its file.
    void SaveLibrary();
    // Cancel, Exit, the window's close, or the page's reload: what the manager changed without
    // saving (deletes, repeat counts) goes back: the library as it was before, keys reverted by
    // the deletes come back where their macro did, keys of the changed macros follow them; keys
    // of any other macro stay as they are. Both lists are filled again.
    void ReloadLibrary();
    // The settings image was replaced from outside (a message of the device service): the
    // reverted keys remembered refer to another image and are forgotten.
    void OnImageReplaced();

    // --- recording
    // The record button: stops a recording; otherwise, with a selected macro, clears the buffer
    // and records from the end; without one, the notice.
    void OnRecordButton();
    // The record-delays toggle was clicked.
    void SetRecordDelays(bool on);
    void StartRecording();
    // Removes the hook, shows the window as not recording and commits the buffer.
    void StopRecording();
    bool IsRecording() const { return buffer_.recording; }
    // One key from the hook while recording; true when it became an event.
    bool OnRecordedKey(HookedKey key);
    bool OnHookedKey(HookedKey key) override { return OnRecordedKey(key); }

    // --- the event list
    // Whether the context menu may open (not while recording).
    bool CanOpenEventMenu() const { return !buffer_.recording; }
    // A command of the context menu, with the event list's selected line then (-1 none). Without
    // a selected macro the notice is shown and nothing else happens. False for an unknown id.
    bool RunMenuCommand(int command, int selectedLine);
    void RecordBefore(int selectedLine);
    void RecordAfter(int selectedLine);
    void InsertDelay(int selectedLine);
    // Opens the in-place editor when `selectedLine` is a delay line.
    void BeginDelayEdit(int selectedLine);
    // The in-place editor committed `text` on `line`. Without an edit begun by BeginDelayEdit, or
    // with empty text, nothing changes and the list is shown again; anything else is parsed by
    // ParseDelayText and becomes the edited event's delay.
    void CommitDelayEdit(int line, std::u16string_view text);
    // Escape in the in-place editor: the list is shown again as it was.
    void CancelDelayEdit();
    void DeleteEventLine(int selectedLine);
    // Commands 1020..1034: press, release or click of L, R, M, Button 4 or Button 5, before the
    // selected line's event or at the end.
    void InsertMouseEvent(int command, int selectedLine);

    // --- repeat count
    // The repeat box lost the focus holding `text`.
    void CommitRepeatText(std::u16string_view text);
    // The repeat toggle was clicked; the box's value is stored whatever the toggle shows.
    void SetRepeatToggle(bool on);

    // --- the writes every event change ends with
    // The buffer into the current macro, keys follow it, the library saved.
    void CommitBuffer();
    // The event list shown again from the buffer.
    void RenderEventList();

    // --- state, for the window and tests
    int SelectedMacro() const { return selectedMacro_; }
    const MacroEditBuffer& Buffer() const { return buffer_; }
    int RepeatValue() const { return repeatValue_; }
    bool RepeatToggle() const { return repeatToggle_; }
    // The lines last shown, with their caret.
    const EventListRendering& EventList() const { return rendering_; }

private:
    bool HasMacro() const;
    void WriteRepeatIntoMacro();
    void ShowRepeat();
    std::vector<std::u16string> MacroNames() const;
    // Both lists again, with `selected` (clamped to the library) selected and loaded.
    void ShowMacroList(int selected);
    void SaveToFile();
    // The library as it is, before a change that is not saved at once.
    void RememberUnsaved();
    // The hook off and the recorder's clock reset; the view is not touched.
    void EndRecording();
    int EventOfSelectedLine(int selectedLine) const;
    bool SelectedLineIsDelay(int selectedLine) const;

    MacroEditorPorts ports_;
    MacroEditBuffer buffer_;
    int selectedMacro_ = -1;
    int caretTarget_ = -1;
    int editedEvent_ = -1;
    int repeatValue_ = 1;
    bool repeatToggle_ = false;
    EventListRendering rendering_;
};

}  // namespace tavrin
