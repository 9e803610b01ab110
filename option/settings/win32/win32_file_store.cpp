#include "option/settings/win32/win32_file_store.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/win32/handles.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace {

void ReportFailure(const wchar_t* function, const std::filesystem::path& path) {
    TraceFailure(function, GetLastError(), path.wstring().c_str());
}

bool WriteAndFlush(const std::filesystem::path& temporary, std::string_view bytes) {
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        ReportFailure(L"CreateFileW", temporary);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            ReportFailure(L"WriteFile", temporary);
            return false;
        }
        done += written;
    }
    if (!FlushFileBuffers(file.Get())) {
        ReportFailure(L"FlushFileBuffers", temporary);
        return false;
    }
    // Closed here rather than by the owner: a failed close can lose what was written.
    if (!CloseHandle(file.Release())) {
        ReportFailure(L"CloseHandle", temporary);
        return false;
    }
    return true;
}

}  // namespace

ReadResult Win32FileStore::Read(const std::filesystem::path& path, std::string& out) const {
    out.clear();
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return ReadResult::Missing;
        }
        ReportFailure(L"CreateFileW", path);
        return ReadResult::Unreadable;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) {
        ReportFailure(L"GetFileSizeEx", path);
        return ReadResult::Unreadable;
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > kMaxStoredFileBytes) {
        TraceLine(L"a settings file above the size limit counts as unreadable\n");
        return ReadResult::Unreadable;
    }
    out.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < out.size()) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 20));
        if (!ReadFile(file.Get(), out.data() + done, chunk, &read, nullptr)) {
            ReportFailure(L"ReadFile", path);
            out.clear();
            return ReadResult::Unreadable;
        }
        if (read == 0) break;  // the file became shorter since its size was taken
        done += read;
    }
    out.resize(done);
    return ReadResult::Read;
}

bool Win32FileStore::Replace(const std::filesystem::path& target, std::string_view bytes) const {
    const std::filesystem::path temporary = TemporaryFor(target);
    if (WriteAndFlush(temporary, bytes)) {
        if (MoveFileExW(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        ReportFailure(L"MoveFileExW", target);
    }
    if (!DeleteFileW(temporary.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        ReportFailure(L"DeleteFileW", temporary);
    }
    return false;
}

RenameResult Win32FileStore::Rename(const std::filesystem::path& from,
                                    const std::filesystem::path& to) const {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return RenameResult::Renamed;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        return RenameResult::TargetExists;
    }
    ReportFailure(L"MoveFileExW", from);
    return RenameResult::Failed;
}

}  // namespace tavrin
