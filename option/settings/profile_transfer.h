#pragma once
// Export of the current profile to a profile file the user picked, and import from one. The
// file dialogs belong to the main window; these take the picked path.
#include <filesystem>

#include "option/settings/config_file.h"
#include "option/settings/settings_block.h"

namespace tavrin {

// Writes the current profile of `working` as a fresh profile file at `picked`, records its
// title as the profile's "FileName" and keeps a copy in "config\". False when the file could
// not be written.
bool ExportProfile(const SettingsBlock& working, const std::filesystem::path& picked,
                   const SettingsFiles& files);

// Copies `picked` into the program folder and loads the copy into the current profile of
// `working`, marking that profile imported. True when the profile was loaded: the caller then
// brings the profile's macros into the library and refreshes the pages.
bool ImportProfile(SettingsBlock& working, const std::filesystem::path& picked, const SettingsFiles& files);

}  // namespace tavrin
