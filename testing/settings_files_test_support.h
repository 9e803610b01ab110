#pragma once
// Helpers of the file tests and the benchmark: a scratch folder, fully used profile records,
// and raw file access.
#include <filesystem>
#include <string>
#include <string_view>

#include "option/settings/settings_block.h"

namespace tavrin::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A record with every stored field set to a value that depends on `seed`: a name and a game
// path in several scripts (seeds 2 and 3 outside the Western code page), all 30 entries in use. The reserved word and DeviceStatus, which the
// files do not hold, are zero.
void FillProfile(ProfileRecord& record, int seed);

std::string ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavrin::testing
