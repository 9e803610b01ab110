#include "option/macros/macro_library.h"

#include <algorithm>
#include <cstring>

#include "option/keys/assignment_entry.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x00A0 || c == 0x3000; }

// Simple case folding for the scripts a macro name is likely to use: Latin, Greek, Cyrillic.
char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) || (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) ||
        (c >= 0x0410 && c <= 0x042F)) {
        return static_cast<char16_t>(c + 32);
    }
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 80);
    // Latin Extended-A: upper and lower case alternate, the upper one even or odd by block.
    const auto evenUpper = [c](char16_t first, char16_t last) {
        return c >= first && c <= last && c % 2 == 0;
    };
    const auto oddUpper = [c](char16_t first, char16_t last) {
        return c >= first && c <= last && c % 2 == 1;
    };
    if (evenUpper(0x0100, 0x012F) || evenUpper(0x0132, 0x0137) || oddUpper(0x0139, 0x0148) ||
        evenUpper(0x014A, 0x0177) || oddUpper(0x0179, 0x017E)) {
        return static_cast<char16_t>(c + 1);
    }
    if (c == 0x0178) return 0x00FF;
    return c;
}

std::u16string_view EntryName(const KeyAssignment& entry) { return TextIn(entry.macroName); }
std::u16string_view RecordName(const MacroRecord& record) { return TextIn(record.name); }

// The form in which two names compare equal exactly when NamesMatch says so.
std::u16string FoldedName(std::u16string_view name) {
    const std::u16string_view trimmed = TrimmedName(name);
    std::u16string folded(trimmed.size(), u'\0');
    std::transform(trimmed.begin(), trimmed.end(), folded.begin(), Fold);
    return folded;
}

// The library's names folded once for a pass over all the keys, which would otherwise fold
// every record's name again for each of up to 150 keys; FindMacroForKey's first match.
class FoldedNames {
public:
    explicit FoldedNames(const MacroLibrary& library) {
        names_.reserve(library.size());
        for (std::size_t i = 0; i < library.size(); ++i) names_.push_back(FoldedName(RecordName(library[i])));
    }
    int Find(std::u16string_view name) const {
        const std::u16string folded = FoldedName(name);
        const auto found = std::find(names_.begin(), names_.end(), folded);
        return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
    }

private:
    std::vector<std::u16string> names_;
};

}  // namespace

MacroRecord* MacroLibrary::MacroAt(std::size_t position) {
    return position < records_.size() ? records_[position].get() : nullptr;
}

const MacroRecord* MacroLibrary::MacroAt(std::size_t position) const {
    return position < records_.size() ? records_[position].get() : nullptr;
}

MacroRecord& MacroLibrary::Append(const MacroRecord& record) {
    records_.push_back(std::make_unique<MacroRecord>(record));
    return *records_.back();
}

void MacroLibrary::RemoveMacroAt(std::size_t position) {
    if (position < records_.size()) records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
}

std::u16string_view TrimmedName(std::u16string_view name) {
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    return name;
}

bool NamesMatch(std::u16string_view libraryName, std::u16string_view name) {
    const std::u16string_view a = TrimmedName(libraryName), b = TrimmedName(name);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return Fold(x) == Fold(y); });
}

bool MacroNameExists(const MacroLibrary& library, std::u16string_view name) {
    for (std::size_t i = 0; i < library.size(); ++i) {
        if (NamesMatch(RecordName(library[i]), name)) return true;
    }
    return false;
}

MacroMatch FindMacroForKey(const MacroLibrary& library, const KeyAssignment& entry) {
    MacroMatch match;
    // NamesMatch trims both sides: a key's name keeps the blanks of the record it was made from
    // or copied from, and must still find that record.
    const std::u16string_view name = EntryName(entry);
    for (std::size_t i = 0; i < library.size(); ++i) {
        const MacroRecord& record = library[i];
        if (!NamesMatch(RecordName(record), name)) continue;
        match.found = true;
        match.index = static_cast<int>(i);
        const int used = UsableEventCount(record.eventCount);
        match.identical = record.eventCount == entry.count && record.repeatCount == entry.repeatCount &&
                          std::equal(record.events, record.events + used, entry.events);
        break;
    }
    return match;
}

void CopyMacroNameIntoEntry(KeyAssignment& entry, const MacroRecord& record) {
    const std::u16string_view name = RecordName(record);
    SetText(entry.macroName, name.size() < kMacroNameUnits ? name : TrimmedName(name));
}

MacroRecord& AddMacroFromKey(MacroLibrary& library, const KeyAssignment& entry) {
    MacroRecord record{};
    SetText(record.name, EntryName(entry));
    record.eventCount = UsableEventCount(entry.count);
    std::copy_n(entry.events, record.eventCount, record.events);
    return library.Append(record);
}

MacroRecord& AppendEmptyMacro(MacroLibrary& library, std::u16string_view name) {
    MacroRecord record{};
    SetText(record.name, name);
    return library.Append(record);
}

void ImportMacrosFromKeys(MacroLibrary& library, const SettingsBlock& working) {
    // A record that this pass has added or refreshed already belongs to an earlier key, and
    // the first key in profile-then-slot order wins.
    std::vector<bool> taken(library.size(), false);
    for (const ProfileRecord& profile : working.profiles) {
        for (int slot = 0; slot < kEntryCount; ++slot) {
            const KeyAssignment& entry = profile.MacroKeyInfo[slot];
            // A released entry keeps its old bytes; only entries in use carry a macro.
            if (entry.action != kActionMacro || !EntryInUse(profile, slot)) continue;
            const MacroMatch match = FindMacroForKey(library, entry);
            if (!match.found) {
                AddMacroFromKey(library, entry);
                taken.push_back(true);
                continue;
            }
            const auto index = static_cast<std::size_t>(match.index);
            if (taken[index]) continue;
            taken[index] = true;
            if (!match.identical) {
                MacroRecord& record = library[index];
                std::copy(std::begin(entry.events), std::end(entry.events), record.events);
                record.eventCount = UsableEventCount(entry.count);
                record.repeatCount = entry.repeatCount;
            }
        }
    }
}

namespace {

template <typename Wanted>
void PropagateWhere(const MacroLibrary& library, SettingsBlock& working, Wanted wanted) {
    const FoldedNames names(library);
    for (int p = 0; p < kProfileCount; ++p) {
        ProfileRecord& profile = working.profiles[p];
        // Which entries the profile's keys point to, from one walk over its keys instead of one
        // per entry; walked again after a revert, which changes a key's code.
        bool inUse[kEntryCount];
        const auto findEntriesInUse = [&] {
            std::fill(std::begin(inUse), std::end(inUse), false);
            for (const KeyCode code : profile.standardkey) {
                if (IsEntryCode(code)) inUse[EntryOfCode(code)] = true;
            }
        };
        findEntriesInUse();
        for (int slot = 0; slot < kEntryCount; ++slot) {
            KeyAssignment& entry = profile.MacroKeyInfo[slot];
            if (entry.action != kActionMacro || !inUse[slot] || EntryName(entry).empty()) continue;
            if (!wanted(EntryName(entry))) continue;
            const int index = names.Find(EntryName(entry));
            if (index < 0) {
                RevertMacroKey(profile, slot);
                findEntriesInUse();
            } else {
                const MacroRecord& record = library[static_cast<std::size_t>(index)];
                entry.count = static_cast<std::uint16_t>(UsableEventCount(record.eventCount));
                CopyMacroNameIntoEntry(entry, record);
                std::copy(std::begin(record.events), std::end(record.events), entry.events);
                entry.repeatCount = record.repeatCount;
            }
            working.KeyEntryChanged[p][slot] = 1;
        }
    }
}

}  // namespace

void PropagateMacrosToKeys(const MacroLibrary& library, SettingsBlock& working) {
    PropagateWhere(library, working, [](std::u16string_view) { return true; });
}

void PropagateMacrosToKeys(const MacroLibrary& library, SettingsBlock& working,
                           const std::vector<std::u16string>& names) {
    if (names.empty()) return;
    PropagateWhere(library, working, [&names](std::u16string_view name) {
        return std::any_of(names.begin(), names.end(),
                           [name](const std::u16string& each) { return NamesMatch(each, name); });
    });
}

}  // namespace tavrin
