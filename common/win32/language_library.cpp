#include "common/win32/language_library.h"

#include "common/win32/trace.h"

namespace tavrin {

LanguageLibrary::LanguageLibrary(const std::wstring& programFolder) {
    const std::wstring path = programFolder + L"lan.dll";
    module_.Reset(LoadLibraryExW(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module_) TraceFailure(L"LoadLibraryExW", GetLastError(), path.c_str());
}

std::u16string LanguageLibrary::Text(unsigned number) const {
    // String resources are addressed by 16-bit identifiers; LoadStringW would silently take
    // the low 16 bits and answer with the text of another number.
    if (!module_ || number > 0xFFFF) return {};
    wchar_t buffer[kLanguageTextUnits];
    const int length = LoadStringW(module_.Get(), number, buffer, static_cast<int>(kLanguageTextUnits));
    if (length <= 0) {
        TraceFailure(L"LoadStringW", GetLastError(), (L"string " + std::to_wstring(number)).c_str());
        return {};
    }
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace tavrin
