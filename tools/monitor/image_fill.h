#pragma once
// The image the stand-in serves when it starts or is told to reload: what the served folder's
// configuration and profile files hold, with defaults where they are missing.
#include "common/language.h"
#include "option/settings/config_file.h"
#include "option/settings/settings_block.h"

namespace tavrin::monitor {

// The tail of change flags comes out all zero. A device always has an active profile, so a
// missing or unusable "CurrentProfile" is served as profile 0.
void FillImageFromFolder(SettingsBlock& image, const SettingsFiles& files, const LanguageLookup& language);

}  // namespace tavrin::monitor
