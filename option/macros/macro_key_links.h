#pragma once
// Keys play a library macro by carrying its name. These keep that link when the manager renames
// a macro, and give keys back the macro that a cancelled delete had taken from them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "option/macros/macro_library.h"
#include "option/settings/settings_block.h"

namespace tavrin {

// A macro key that a propagation pass gave back its default, with the entry as it was.
struct RevertedMacroKey {
    int profile = 0;
    int slot = 0;
    KeyIndex key = 0;
    KeyAssignment entry{};
};

// Renames the macro in every key entry in use, in all five profiles, whose name matches
// `oldName`, marking each changed; afterwards those keys find `renamed` by its new name.
void RenameMacroInKeys(SettingsBlock& working, std::u16string_view oldName, const MacroRecord& renamed);

// PropagateMacrosToKeys, also appending to `reverted` every key it gave back its default.
void PropagateRememberingReverts(const MacroLibrary& library, SettingsBlock& working,
                                 std::vector<RevertedMacroKey>& reverted);

// Gives each remembered key its entry and code again when the library holds its macro once more,
// the key still has its default code and no key of the profile uses the entry: TotalMacro
// grows by one and the entry is marked changed. Forgets every remembered key. Returns how many
// came back.
int RestoreRevertedKeys(std::vector<RevertedMacroKey>& reverted, const MacroLibrary& library,
                        SettingsBlock& working);

}  // namespace tavrin
