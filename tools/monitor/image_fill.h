#pragma once
// The image the stand-in serves when it starts or is told to reload: what the served folder's
// configuration and profile files hold, with defaults where they are missing.
#include <string>

#include "option/app/language.h"
#include "option/settings/settings_block.h"

namespace tavrin::monitor {

// `folder` ends in a backslash. The tail of change flags comes out all zero.
void FillImageFromFolder(SettingsBlock& image, const std::u16string& folder,
                         const LanguageLookup& language);

}  // namespace tavrin::monitor
