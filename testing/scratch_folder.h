#pragma once
// The scratch folder of every test that writes files: a fresh folder of its own under the
// system's temporary folder, removed with everything in it when the object goes, so that no
// case sees another case's (or an earlier run's) files and a failed case leaves nothing behind.
#include <filesystem>
#include <string>

namespace tavrin::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // The path with a separator at its end, for code that names files by appending to a folder.
    std::filesystem::path::string_type Prefix() const;

private:
    std::filesystem::path path_;
};

}  // namespace tavrin::testing
