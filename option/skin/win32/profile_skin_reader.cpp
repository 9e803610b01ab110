#include "option/skin/win32/profile_skin_reader.h"

#include <windows.h>

#include <string>

namespace tavrin {
namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::u16string ProfileSkinReader::ReadString(std::u16string_view path, std::u16string_view section,
                                             std::u16string_view key) const {
    wchar_t value[kSkinValueUnits + 1] = {};
    const DWORD length = GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), L"", value,
                                                  static_cast<DWORD>(kSkinValueUnits + 1), Wide(path).c_str());
    return std::u16string(reinterpret_cast<const char16_t*>(value), length);
}

}  // namespace tavrin
