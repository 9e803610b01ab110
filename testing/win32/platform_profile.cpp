#include "testing/win32/platform_profile.h"

#include <windows.h>

#include <string>
#include <vector>

#include "option/settings/profile_keys.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

const wchar_t* Wide(std::u16string_view text, std::wstring& storage) {
    storage.assign(text.begin(), text.end());
    return storage.c_str();
}

struct PlatformWriter {
    const wchar_t* file;
    std::wstring key;
    template <std::size_t N>
    void Text(std::u16string_view name, const char16_t (&field)[N]) {
        std::wstring value;
        Wide(TextIn(field), value);
        WritePrivateProfileStringW(L"Setting", Wide(name, key), value.c_str(), file);
    }
    void Int(std::u16string_view name, std::int32_t value) {
        WritePrivateProfileStringW(L"Setting", Wide(name, key), std::to_wstring(value).c_str(),
                                   file);
    }
    void Block(std::u16string_view name, const void* field, std::size_t size) {
        WritePrivateProfileStructW(L"Setting", Wide(name, key), const_cast<void*>(field),
                                   static_cast<UINT>(size), file);
    }
};

struct PlatformReader {
    const wchar_t* file;
    std::wstring key;
    std::vector<wchar_t> buffer = std::vector<wchar_t>(4096);
    template <std::size_t N>
    void Text(std::u16string_view name, char16_t (&field)[N]) {
        const DWORD n = GetPrivateProfileStringW(L"Setting", Wide(name, key), L"", buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), file);
        SetText(field, std::u16string_view(reinterpret_cast<const char16_t*>(buffer.data()), n));
    }
    void Int(std::u16string_view name, std::int32_t& field) {
        field = static_cast<std::int32_t>(GetPrivateProfileIntW(L"Setting", Wide(name, key), -1, file));
    }
    void Block(std::u16string_view name, void* field, std::size_t size) {
        GetPrivateProfileStructW(L"Setting", Wide(name, key), field, static_cast<UINT>(size), file);
    }
};

}  // namespace

void SaveProfileWithPlatform(const ProfileRecord& record, const std::filesystem::path& path) {
    VisitProfileKeys(record, PlatformWriter{path.c_str(), {}});
}

void LoadProfileWithPlatform(ProfileRecord& record, const std::filesystem::path& path) {
    VisitProfileKeys(record, PlatformReader{path.c_str(), {}});
    TerminateTextFields(record);
}

}  // namespace tavrin
