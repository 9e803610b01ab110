#pragma once
// A macro editor over fakes at every port, with a settings image at its defaults and helpers
// that build macros and the keys that play them.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "common/language.h"
#include "option/keys/assignment_entry.h"
#include "option/macros/macro_editor.h"
#include "option/settings/text_field.h"
#include "testing/fake_keyboard_hook.h"
#include "testing/fake_language.h"
#include "testing/fake_macro_manager.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin::testing {

inline std::uint32_t PressOf(KeyCode code, std::uint16_t delay = 0) {
    return MacroEvent::Make(code, KeyTransition::Press, delay).value;
}
inline std::uint32_t ReleaseOf(KeyCode code, std::uint16_t delay = 0) {
    return MacroEvent::Make(code, KeyTransition::Release, delay).value;
}

inline MacroRecord MakeMacro(std::u16string_view name, std::vector<std::uint32_t> events = {}, int repeat = 0) {
    MacroRecord record{};
    SetText(record.name, name);
    record.eventCount = static_cast<std::int32_t>(events.size());
    std::copy(events.begin(), events.end(), record.events);
    record.repeatCount = repeat;
    return record;
}

// A key entry that plays `record`, as the set-macro page stores it.
inline KeyAssignment MacroKeyEntry(const MacroRecord& record) {
    KeyAssignment entry{};
    entry.action = kActionMacro;
    entry.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    entry.libraryIndex = -1;
    CopyMacroNameIntoEntry(entry, record);
    entry.count = static_cast<std::uint16_t>(record.eventCount);
    std::copy(std::begin(record.events), std::end(record.events), entry.events);
    entry.repeatCount = record.repeatCount;
    return entry;
}

struct MacroEditorHarness {
    explicit MacroEditorHarness(const KeyboardLayout& keyboardLayout = UsLayoutInstance())
        : working(std::make_unique<SettingsBlock>()), layout(keyboardLayout) {
        ClearSettingsBlock(*working);
        ResetToDefaults(*working, NoLanguage());
    }

    static const KeyboardLayout& UsLayoutInstance() {
        static const TableKeyboardLayout us = UsLayout();
        return us;
    }

    // The library and its file both hold these macros.
    void UseLibrary(const std::vector<MacroRecord>& records) {
        library.FreeMacroLibrary();
        for (const MacroRecord& record : records) library.Append(record);
        store.file = records;
    }
    // Gives key `key` of `profile` the library's macro at `position`; returns the entry slot.
    int AssignMacro(int profile, KeyIndex key, std::size_t position) {
        ProfileRecord& p = working->profiles[profile];
        StoreEntry(p, key, MacroKeyEntry(library[position]));
        return EntryOfCode(p.standardkey[key]);
    }
    KeyAssignment& Entry(int profile, int slot) { return working->profiles[profile].MacroKeyInfo[slot]; }

    MacroEditor& Editor() {
        if (!editor) {
            editor = std::make_unique<MacroEditor>(MacroEditorPorts{library, *working, pendingEntry, store, hook,
                                                                    clock, layout, language, memory, view, &host});
        }
        return *editor;
    }

    MacroLibrary library;
    std::unique_ptr<SettingsBlock> working;
    KeyAssignment pendingEntry{};
    MemoryMacroStore store;
    FakeKeyboardHook hook;
    FakeTickClock clock;
    const KeyboardLayout& layout;
    FakeLanguage language{{{1080, u"%d / %d"}}};
    MacroManagerMemory memory;
    FakeMacroManagerView view;
    FakePageHost host;
    std::unique_ptr<MacroEditor> editor;
};

}  // namespace tavrin::testing
