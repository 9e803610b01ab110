#pragma once
// The file seam of the configuration files: whole-file reads, crash-safe replacement of a
// whole file, and a rename that never replaces. A save writes a temporary file beside the
// target, flushes it and moves it over the target in one step, so a crash or a full disk leaves
// either the old file or the new one, never a short one.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tavrin {

enum class ReadResult { Read, Missing, Unreadable };

// A file larger than this counts as unreadable. The largest real one is config\sequence.dat,
// 632 bytes a macro: 4 MiB holds over 6,600 macros, more than forty times the 150 macro keys
// that five profiles can carry; a full profile file is some 50 KB. The parse costs far more than
// the file when its lines are short: in the 32-bit program 4 MiB of records took some 24 MB and
// 20 ms, 4 MiB of bare line breaks some 520 MB and 0.9 s, which it still survives; files of
// hundreds of megabytes ended it at every start (measured by hand, once, in the 32-bit build
// under Wine; no program of bench/ repeats it).
inline constexpr std::uint64_t kMaxStoredFileBytes = 4u << 20;

enum class RenameResult { Renamed, TargetExists, Failed };

// One file of FileStore::ReplaceEach; `bytes` must outlive the call.
struct FileReplacement {
    std::filesystem::path target;
    std::string_view bytes;
    bool replaced = false;  // the result of Replace for this file
};

class FileStore {
public:
    virtual ~FileStore() = default;
    // The whole content of a file; `out` is empty unless the file was read. Unreadable also for a
    // file above kMaxStoredFileBytes.
    virtual ReadResult Read(const std::filesystem::path& path, std::string& out) const = 0;
    // Makes `bytes` the content of `target`. False when the old file (or its absence) stays as
    // it was; the temporary is gone either way.
    virtual bool Replace(const std::filesystem::path& target, std::string_view bytes) const = 0;
    // Replace for each of `files`, with the same guarantee for each: a failed one leaves the
    // others to be replaced. A store may take the same steps for all files at once, which costs
    // less than one file after another; by default the files are replaced in turn.
    virtual void ReplaceEach(std::span<FileReplacement> files) const;
    // Gives the file `from` the name `to` in one step. Never over an existing `to`: that is
    // TargetExists, and both files stay as they were. Failed when `from` keeps its name for any
    // other reason.
    virtual RenameResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) const = 0;
};

// Streams, and std::filesystem::rename, which is atomic where the target folder's file system
// is POSIX. Rename asks the system not to replace (renameat2); where the file system cannot,
// it looks for the name first.
class PortableFileStore final : public FileStore {
public:
    ReadResult Read(const std::filesystem::path& path, std::string& out) const override;
    bool Replace(const std::filesystem::path& target, std::string_view bytes) const override;
    RenameResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override;
};

// The name of the temporary that a save of `target` writes, in the target's folder.
std::filesystem::path TemporaryFor(const std::filesystem::path& target);

// Whether two paths name one existing file (also through another spelling of the same path).
bool SameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace tavrin
