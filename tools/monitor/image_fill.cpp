#include "tools/monitor/image_fill.h"

namespace tavrin::monitor {

void FillImageFromFolder(SettingsBlock& image, const SettingsFiles& files, const LanguageLookup& language) {
    ClearSettingsBlock(image);
    LoadAllSettings(image, files, language);
    if (image.CurrentProfile < 0 || image.CurrentProfile >= kProfileCount) image.CurrentProfile = 0;
}

}  // namespace tavrin::monitor
