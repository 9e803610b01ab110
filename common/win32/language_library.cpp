#include "common/win32/language_library.h"

#include <algorithm>
#include <vector>

#include "common/win32/trace.h"

#include "common/wide_text.h"

namespace tavrin {

LanguageLibrary::LanguageLibrary(const std::wstring& programFolder) {
    const std::wstring path = programFolder + L"lan.dll";
    module_.Reset(
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module_) TraceFailure(L"LoadLibraryExW", GetLastError(), path.c_str());
}

std::u16string LanguageLibrary::Text(unsigned number) const {
    return TextInBuffer(number, kLanguageTextUnits);
}

std::u16string LanguageLibrary::TextInBuffer(unsigned number, std::size_t units) const {
    // String resources are addressed by 16-bit identifiers; LoadStringW would silently take
    // the low 16 bits and answer with the text of another number. A buffer of no units would
    // ask LoadStringW for a pointer into the library instead of a copy.
    if (!module_ || number > 0xFFFF || units == 0) return {};
    // A string resource counts its units in 16 bits, so a larger buffer is never filled.
    std::vector<wchar_t> buffer(std::min<std::size_t>(units, 0x10000));
    const int length = LoadStringW(module_.Get(), number, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) {
        TraceFailure(L"LoadStringW", GetLastError(), (L"string " + std::to_wstring(number)).c_str());
        return {};
    }
    return FromWide(std::wstring_view(buffer.data(), static_cast<std::size_t>(length)));
}

}  // namespace tavrin
