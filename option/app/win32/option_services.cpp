#include "option/app/win32/option_services.h"

#include <filesystem>

#include "common/win32/trace.h"

namespace tavrin {

std::wstring ProgramFolderOf(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            TraceFailure(L"GetModuleFileNameW");
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // the name was cut: try a larger buffer
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

OptionServices::OptionServices(std::wstring programFolder, SessionView& view, NoticePort* notices)
    : programFolder_(std::move(programFolder)),
      language_(programFolder_),
      channel_(notices ? *notices : messageBox_),
      store_(SettingsFiles{std::filesystem::path(programFolder_), {codec_, fileStore_}}, language_),
      session_(state_, channel_, store_, view, clock_, language_) {}

}  // namespace tavrin
