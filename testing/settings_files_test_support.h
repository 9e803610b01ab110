#pragma once
// Helpers of the file tests and the benchmark: fully used profile records and raw file access,
// with the scratch folder they are written in.
#include <filesystem>
#include <string>
#include <string_view>

#include "option/settings/settings_block.h"
#include "testing/scratch_folder.h"

namespace tavrin::testing {

// A record with every stored field set to a value that depends on `seed`: a name and a game
// path in several scripts (seeds 2 and 3 outside the Western code page), all 30 entries in use. The reserved
// word and DeviceStatus, which the files do not hold, are zero.
void FillProfile(ProfileRecord& record, int seed);

std::string ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavrin::testing
