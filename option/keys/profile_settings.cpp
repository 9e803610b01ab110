#include "option/keys/profile_settings.h"

#include "option/settings/text_field.h"

namespace tavrin {

ProfileTexts InitialProfileTexts(const ProfileRecord& profile, ProfileDialogMode mode) {
    if (mode == ProfileDialogMode::Empty) return {};
    return {std::u16string(TextIn(profile.ProFileName)), std::u16string(TextIn(profile.GameFile))};
}

void StoreProfileTexts(ProfileRecord& profile, const ProfileTexts& texts) {
    SetText(profile.ProFileName, texts.name);
    SetText(profile.GameFile, texts.gameFile);
}

std::u16string GameFileInitialName(std::u16string_view desktopFolder) {
    std::u16string name(desktopFolder);
    name += u"\\.exe";
    return name;
}

}  // namespace tavrin
