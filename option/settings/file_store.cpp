#include "option/settings/file_store.h"

#include <fstream>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace tavrin {
namespace {

// The written bytes must be on the disk before the rename makes them the file: otherwise a
// crash soon after the save can leave a renamed but empty file.
bool FlushToDisk([[maybe_unused]] const std::filesystem::path& path) {
#if defined(_WIN32)
    return true;  // the Win32 shell has its own store with FlushFileBuffers
#else
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

}  // namespace

std::filesystem::path TemporaryFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp~";
    return temporary;
}

void FileStore::ReplaceEach(std::span<FileReplacement> files) const {
    for (FileReplacement& file : files) file.replaced = Replace(file.target, file.bytes);
}

bool PortableFileStore::Replace(const std::filesystem::path& target, std::string_view bytes) const {
    const std::filesystem::path temporary = TemporaryFor(target);
    std::error_code ignored;
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    if (written) written = FlushToDisk(temporary);
    if (written) {
        std::error_code ec;
        std::filesystem::rename(temporary, target, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(temporary, ignored);
    return false;
}

RenameResult PortableFileStore::Rename(const std::filesystem::path& from,
                                       const std::filesystem::path& to) const {
#if !defined(_WIN32)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return RenameResult::Renamed;
    }
    if (errno == EEXIST) return RenameResult::TargetExists;
    if (errno != EINVAL && errno != ENOSYS) return RenameResult::Failed;
#endif
    std::error_code ec;
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
        return ec ? RenameResult::Failed : RenameResult::TargetExists;
    }
    std::filesystem::rename(from, to, ec);
    return ec ? RenameResult::Failed : RenameResult::Renamed;
}

ReadResult PortableFileStore::Read(const std::filesystem::path& path, std::string& out) const {
    out.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return ReadResult::Missing;
    if (ec || std::filesystem::is_directory(status)) return ReadResult::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Unreadable;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxStoredFileBytes) return ReadResult::Unreadable;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != size) {
        out.clear();
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

bool SameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

}  // namespace tavrin
