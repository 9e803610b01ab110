#include "option/skin/win32/profile_skin_reader.h"

#include <windows.h>

#include <string>

#include "common/wide_text.h"

namespace tavrin {

std::u16string ProfileSkinReader::ReadString(std::u16string_view path, std::u16string_view section,
                                             std::u16string_view key) const {
    wchar_t value[kSkinValueUnits + 1] = {};
    const DWORD length =
        GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), L"", value,
                                 static_cast<DWORD>(kSkinValueUnits + 1), ToWide(path).c_str());
    return FromWide(std::wstring_view(value, length));
}

}  // namespace tavrin
