#include "tools/monitor/served_folder.h"

#include <filesystem>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/trace.h"
#include "tools/monitor/image_fill.h"

namespace tavrin::monitor {
namespace {

// The keys of config.ini, plain ASCII.
std::wstring WideAscii(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

std::wstring ModuleFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L".\\";
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    std::wstring full(path.data());
    return full.substr(0, full.find_last_of(L"\\/") + 1);
}

std::wstring FullFolder(const std::wstring& folder) {
    std::wstring result = folder;
    const DWORD n = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
    if (n != 0) {
        std::vector<wchar_t> buffer(n);
        if (GetFullPathNameW(folder.c_str(), n, buffer.data(), nullptr) != 0) result = buffer.data();
    }
    if (!result.empty() && result.back() != L'\\' && result.back() != L'/') result += L'\\';
    return result;
}

}  // namespace

ServedFolder::ServedFolder(const std::u16string& folder)
    : path_(FullFolder(folder.empty() ? ModuleFolder() : ToWide(folder))), language_(path_) {}

void ServedFolder::FillImage(SettingsBlock& image) const { FillImageFromFolder(image, Files(), language_); }

bool ServedFolder::WriteConfig(const char* section, const char* key, const std::wstring& value) const {
    const std::wstring path = File(L"config.ini");
    if (!WritePrivateProfileStringW(WideAscii(section).c_str(), WideAscii(key).c_str(), value.c_str(),
                                    path.c_str())) {
        TraceFailure(L"WritePrivateProfileStringW");
        return false;
    }
    return true;
}

bool ServedFolder::WriteConfigStruct(const char* section, const char* key, void* data, UINT bytes) const {
    const std::wstring path = File(L"config.ini");
    if (!WritePrivateProfileStructW(WideAscii(section).c_str(), WideAscii(key).c_str(), data, bytes,
                                    path.c_str())) {
        TraceFailure(L"WritePrivateProfileStructW");
        return false;
    }
    return true;
}

SettingsFiles ServedFolder::Files() const {
    return SettingsFiles{std::filesystem::path(path_), {codec_, store_}};
}

}  // namespace tavrin::monitor
