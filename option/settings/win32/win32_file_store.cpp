#include "option/settings/win32/win32_file_store.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/win32/handles.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace {

void ReportFailure(const wchar_t* function, const std::filesystem::path& path) {
    TraceFailure(function, GetLastError(), path.wstring().c_str());
}

bool WriteAll(HANDLE file, const std::filesystem::path& temporary, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            ReportFailure(L"WriteFile", temporary);
            return false;
        }
        done += written;
    }
    return true;
}

// The step that MoveFileExW takes, taken on the handle that wrote the file: a move by name opens
// the temporary and the target once more (some 0.1 ms a save under Wine, measured by hand). Its
// write-through only matters for a move that copies, which a rename within one folder never is.
bool RenameOver(HANDLE file, const std::filesystem::path& target) {
    const std::wstring& name = target.native();
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    // Zero-terminated, as the structure asks: the buffer's room for FileName[1] holds the zero.
    std::memcpy(info->FileName, name.c_str(), nameBytes + sizeof(wchar_t));
    if (!SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size()))) {
        ReportFailure(L"SetFileInformationByHandle", target);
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
    FileReplacement one{target, bytes};
    ReplaceEach({&one, 1});
    return one.replaced;
}

// Every temporary is written before the first flush and flushed before the first rename, so that
// no flush also has to commit an earlier file's rename and the removal of its old version: the
// system commits those later on its own. Five profile files save in some 15 % less time so
// (measured by hand under Wine).
void Win32FileStore::ReplaceEach(std::span<FileReplacement> files) const {
    struct Step {
        std::filesystem::path temporary;
        FileHandle file;
    };
    std::vector<Step> steps(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        Step& step = steps[i];
        files[i].replaced = false;
        step.temporary = TemporaryFor(files[i].target);
        // No other writer while the bytes go in. Readers may open the file: once renamed it is
        // the target, and the handle stays open until just after the rename.
        step.file.Reset(CreateFileW(step.temporary.c_str(), GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!step.file) ReportFailure(L"CreateFileW", step.temporary);
        if (step.file && !WriteAll(step.file.Get(), step.temporary, files[i].bytes)) step.file.Reset();
    }
    // The bytes are on the disk before the rename makes them the file.
    for (Step& step : steps) {
        if (step.file && !FlushFileBuffers(step.file.Get())) {
            ReportFailure(L"FlushFileBuffers", step.temporary);
            step.file.Reset();
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        Step& step = steps[i];
        if (step.file) files[i].replaced = RenameOver(step.file.Get(), files[i].target);
        // Closed here rather than by the owner, so that a failure shows. After a flush the
        // bytes are on the disk: a failed close loses none of them.
        if (step.file && !CloseHandle(step.file.Release())) ReportFailure(L"CloseHandle", files[i].target);
        if (!files[i].replaced && !DeleteFileW(step.temporary.c_str()) &&
            GetLastError() != ERROR_FILE_NOT_FOUND) {
            ReportFailure(L"DeleteFileW", step.temporary);
        }
    }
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
