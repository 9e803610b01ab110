#include "option/macros/macro_key_links.h"

#include "option/keys/assignment_entry.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

bool IsMacroKey(const ProfileRecord& profile, int slot) {
    return profile.MacroKeyInfo[slot].action == kActionMacro && EntryInUse(profile, slot);
}

}  // namespace

void RenameMacroInKeys(SettingsBlock& working, std::u16string_view oldName, const MacroRecord& renamed) {
    for (int p = 0; p < kProfileCount; ++p) {
        ProfileRecord& profile = working.profiles[p];
        for (int slot = 0; slot < kEntryCount; ++slot) {
            KeyAssignment& entry = profile.MacroKeyInfo[slot];
            if (!IsMacroKey(profile, slot) || !NamesMatch(oldName, TextIn(entry.macroName))) continue;
            CopyMacroNameIntoEntry(entry, renamed);
            working.KeyEntryChanged[p][slot] = 1;
        }
    }
}

void PropagateRememberingReverts(const MacroLibrary& library, SettingsBlock& working,
                                 std::vector<RevertedMacroKey>& reverted) {
    // Only a key whose name no record has is reverted; those are the ones to remember.
    std::vector<RevertedMacroKey> candidates;
    for (int p = 0; p < kProfileCount; ++p) {
        const ProfileRecord& profile = working.profiles[p];
        for (int slot = 0; slot < kEntryCount; ++slot) {
            const KeyAssignment& entry = profile.MacroKeyInfo[slot];
            if (!IsMacroKey(profile, slot) || TextIn(entry.macroName).empty()) continue;
            if (FindMacroForKey(library, entry).found) continue;
            candidates.push_back({p, slot, entry.key, entry});
        }
    }
    PropagateMacrosToKeys(library, working);
    for (const RevertedMacroKey& key : candidates) {
        if (!EntryInUse(working.profiles[key.profile], key.slot)) reverted.push_back(key);
    }
}

int RestoreRevertedKeys(std::vector<RevertedMacroKey>& reverted, const MacroLibrary& library,
                        SettingsBlock& working) {
    int restored = 0;
    // Latest first: when one key was reverted twice, what it played last is what it gets back.
    for (auto it = reverted.rbegin(); it != reverted.rend(); ++it) {
        const RevertedMacroKey& key = *it;
        if (key.profile < 0 || key.profile >= kProfileCount || key.slot < 0 || key.slot >= kEntryCount) continue;
        if (key.key >= kKeyCount) continue;
        ProfileRecord& profile = working.profiles[key.profile];
        if (!FindMacroForKey(library, key.entry).found) continue;
        if (profile.standardkey[key.key] != DefaultKeyTable[key.key]) continue;  // the user gave it another
        if (EntryInUse(profile, key.slot)) continue;  // another key took the entry meanwhile
        profile.MacroKeyInfo[key.slot] = key.entry;
        profile.standardkey[key.key] = CodeOfEntry(key.slot);
        ++profile.TotalMacro;
        working.KeyEntryChanged[key.profile][key.slot] = 1;
        ++restored;
    }
    reverted.clear();
    return restored;
}

}  // namespace tavrin
