#include "tools/monitor/image_fill.h"

namespace tavrin::monitor {

void FillImageFromFolder(SettingsBlock& image, const std::u16string& /*folder*/,
                         const LanguageLookup& language) {
    ClearSettingsBlock(image);
    ResetToDefaults(image, language);
}

}  // namespace tavrin::monitor
