#pragma once
// The program's ordered list of named macros, and the two passes that keep it and the macro
// keys of the settings image in step. Library and keys are linked by name only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "option/macros/macro_record.h"
#include "option/settings/settings_block.h"

namespace tavrin {

class MacroLibrary {
public:
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

    // The record at `position`; null when there is none.
    MacroRecord* MacroAt(std::size_t position);
    const MacroRecord* MacroAt(std::size_t position) const;

    // A position known to exist.
    MacroRecord& operator[](std::size_t position) { return *records_[position]; }
    const MacroRecord& operator[](std::size_t position) const { return *records_[position]; }

    MacroRecord& Append(const MacroRecord& record);
    void RemoveMacroAt(std::size_t position);
    void FreeMacroLibrary() { records_.clear(); }

private:
    std::vector<std::unique_ptr<MacroRecord>> records_;
};

// Names compare case-insensitively, both trimmed of surrounding blanks: a key's copy of a name
// can carry blanks that the library's spelling lacks, or the other way round, and must still
// find its one record. Stored names keep their blanks.
std::u16string_view TrimmedName(std::u16string_view name);
bool NamesMatch(std::u16string_view libraryName, std::u16string_view name);

bool MacroNameExists(const MacroLibrary& library, std::u16string_view name);

struct MacroMatch {
    bool found = false;
    int index = -1;
    bool identical = false;
};
// The first record whose name matches the entry's macro name; identical when its event count,
// repeat count and used events equal the entry's.
MacroMatch FindMacroForKey(const MacroLibrary& library, const KeyAssignment& entry);

// The record's name as a key entry holds it (23 units): whole when it fits, else without its
// surrounding blanks, else cut, never inside a surrogate pair.
void CopyMacroNameIntoEntry(KeyAssignment& entry, const MacroRecord& record);

MacroRecord& AddMacroFromKey(MacroLibrary& library, const KeyAssignment& entry);
MacroRecord& AppendEmptyMacro(MacroLibrary& library, std::u16string_view name);

// Library <- keys: every macro that a key in use carries is added, or refreshes the record of
// the same name. The first key in profile-then-slot order wins. Writes no file.
void ImportMacrosFromKeys(MacroLibrary& library, const SettingsBlock& working);
// Keys <- library: every macro key in use is refreshed from its record, or reverted to its
// default when no record has its name. Marks each such entry changed.
void PropagateMacrosToKeys(const MacroLibrary& library, SettingsBlock& working);
// The same for the keys whose macro name matches one of `names` only; every other key stays as
// it is.
void PropagateMacrosToKeys(const MacroLibrary& library, SettingsBlock& working,
                           const std::vector<std::u16string>& names);

}  // namespace tavrin
