#include "testing/win32/platform_profile.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/settings/profile_keys.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

struct PlatformWriter {
    const wchar_t* file;
    template <std::size_t N>
    void Text(std::u16string_view name, const char16_t (&field)[N]) {
        WritePrivateProfileStringW(L"Setting", ToWide(name).c_str(), ToWide(TextIn(field)).c_str(), file);
    }
    void Int(std::u16string_view name, std::int32_t value) {
        WritePrivateProfileStringW(L"Setting", ToWide(name).c_str(), std::to_wstring(value).c_str(), file);
    }
    void Block(std::u16string_view name, const void* field, std::size_t size) {
        WritePrivateProfileStructW(L"Setting", ToWide(name).c_str(), const_cast<void*>(field),
                                   static_cast<UINT>(size), file);
    }
};

struct PlatformReader {
    const wchar_t* file;
    std::vector<wchar_t> buffer = std::vector<wchar_t>(4096);
    template <std::size_t N>
    void Text(std::u16string_view name, char16_t (&field)[N]) {
        const DWORD n = GetPrivateProfileStringW(L"Setting", ToWide(name).c_str(), L"", buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), file);
        SetText(field, FromWide(std::wstring_view(buffer.data(), n)));
    }
    void Int(std::u16string_view name, std::int32_t& field) {
        field = static_cast<std::int32_t>(GetPrivateProfileIntW(L"Setting", ToWide(name).c_str(), -1, file));
    }
    void Block(std::u16string_view name, void* field, std::size_t size) {
        GetPrivateProfileStructW(L"Setting", ToWide(name).c_str(), field, static_cast<UINT>(size), file);
    }
};

}  // namespace

void SaveProfileWithPlatform(const ProfileRecord& record, const std::filesystem::path& path) {
    VisitProfileKeys(record, PlatformWriter{path.c_str()});
}

void LoadProfileWithPlatform(ProfileRecord& record, const std::filesystem::path& path) {
    VisitProfileKeys(record, PlatformReader{path.c_str()});
    TerminateTextFields(record);
}

}  // namespace tavrin
