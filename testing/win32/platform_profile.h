#pragma once
// A profile file through the platform's own profile functions, key by key: the reference that
// the differential tests and the benchmark hold IniFile against.
#include <filesystem>

#include "option/settings/settings_block.h"

namespace tavrin {

void SaveProfileWithPlatform(const ProfileRecord& record, const std::filesystem::path& path);
void LoadProfileWithPlatform(ProfileRecord& record, const std::filesystem::path& path);

}  // namespace tavrin
