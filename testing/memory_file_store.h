#pragma once
// The file seam held in memory, for the fuzz targets and tests that want the files' formats
// without a disk: a path names a file by its exact spelling, and a replace is one assignment,
// so a run is the same every time and leaves nothing behind. A file can be made unreadable, and
// replaces and renames can be made to fail, to reach the paths that a locked file or a full disk takes.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "option/settings/file_store.h"

namespace tavrin::testing {

class MemoryFileStore final : public FileStore {
public:
    ReadResult Read(const std::filesystem::path& path, std::string& out) const override {
        out.clear();
        if (unreadable_.count(path) != 0) return ReadResult::Unreadable;
        const auto found = files_.find(path);
        if (found == files_.end()) return ReadResult::Missing;
        out = found->second;
        return ReadResult::Read;
    }
    bool Replace(const std::filesystem::path& target, std::string_view bytes) const override {
        if (failReplaces || unreadable_.count(target) != 0) return false;
        files_[target].assign(bytes);
        return true;
    }

    // Never over an existing file; a locked (unreadable) file keeps its name, as on the platform.
    RenameResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        const auto found = files_.find(from);
        if (found == files_.end() || failRenames || unreadable_.count(from) != 0) return RenameResult::Failed;
        if (files_.count(to) != 0) return RenameResult::TargetExists;
        files_[to] = found->second;
        files_.erase(from);
        return RenameResult::Renamed;
    }

    void Put(const std::filesystem::path& path, std::string_view bytes) { files_[path].assign(bytes); }
    void Remove(const std::filesystem::path& path) { files_.erase(path); }
    // Reads and replaces of the file fail as for a file that is locked or denied; its bytes stay.
    void MakeUnreadable(const std::filesystem::path& path) { unreadable_.insert(path); }
    // The other program let go of the file.
    void MakeReadable(const std::filesystem::path& path) { unreadable_.erase(path); }
    // The content of a file, or null when there is none.
    const std::string* Content(const std::filesystem::path& path) const {
        const auto found = files_.find(path);
        return found == files_.end() ? nullptr : &found->second;
    }
    std::size_t FileCount() const { return files_.size(); }

    bool failReplaces = false;
    bool failRenames = false;

private:
    mutable std::map<std::filesystem::path, std::string> files_;
    std::set<std::filesystem::path> unreadable_;
};

}  // namespace tavrin::testing
