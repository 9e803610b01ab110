#pragma once
// The file seam on Windows. Reads share the file with every other reader and writer (the
// display program and the Monitor use the same configuration file). The crash-safe replace
// flushes the temporary with FlushFileBuffers and renames it over the target through the handle
// that wrote it; a rename is MoveFileExW without replacing.
#include "option/settings/file_store.h"

namespace tavrin {

class Win32FileStore final : public FileStore {
public:
    ReadResult Read(const std::filesystem::path& path, std::string& out) const override;
    bool Replace(const std::filesystem::path& target, std::string_view bytes) const override;
    void ReplaceEach(std::span<FileReplacement> files) const override;
    RenameResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override;
};

}  // namespace tavrin
