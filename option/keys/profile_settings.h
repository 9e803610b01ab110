#pragma once
// What the profile settings dialog does with a profile, without the window system: the texts
// its two fields start with, how a confirmed dialog stores them, and the open-file dialog's
// file types and initial name for the game file.
#include <string>
#include <string_view>

#include "option/settings/settings_block.h"

namespace tavrin {

enum class ProfileDialogMode {
    Filled,  // the fields start with the profile's name and game file (the main window's "edit")
    Empty,   // they start empty ("new")
};

// The name field takes at most this many characters.
inline constexpr int kProfileNameInputLimit = 20;
// The game-file field takes what the record can hold, so a typed path is never cut on OK.
inline constexpr int kGameFileInputLimit = kGameFileUnits - 1;

struct ProfileTexts {
    std::u16string name;
    std::u16string gameFile;
    friend bool operator==(const ProfileTexts&, const ProfileTexts&) = default;
};

ProfileTexts InitialProfileTexts(const ProfileRecord& profile, ProfileDialogMode mode);
// Both texts into the record, each cut to its buffer and zero-filled behind.
void StoreProfileTexts(ProfileRecord& profile, const ProfileTexts& texts);

// The browse button's file types as the skin's texts write them, '|' after each part.
inline constexpr std::u16string_view kGameFileFilter = u"exe file(*.exe)|*.EXE|";
// The extension the open-file dialog appends to a name typed without one.
inline constexpr std::u16string_view kGameFileExtension = u"exe";

// "<desktop folder>\.exe": the dialog opens in the desktop folder with ".exe" typed in.
std::u16string GameFileInitialName(std::u16string_view desktopFolder);

}  // namespace tavrin
