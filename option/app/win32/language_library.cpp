#include "option/app/win32/language_library.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tavrin {
namespace {

void TraceFailure(const wchar_t* function, DWORD error, const std::wstring& detail) {
    wchar_t line[600];
    std::swprintf(line, sizeof line / sizeof line[0], L"%ls failed, error %lu: %ls\n", function,
                  static_cast<unsigned long>(error), detail.c_str());
    OutputDebugStringW(line);
}

}  // namespace

LanguageLibrary::LanguageLibrary(const std::wstring& programFolder) {
    const std::wstring path = programFolder + L"lan.dll";
    module_ = LoadLibraryExW(path.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module_ == nullptr) TraceFailure(L"LoadLibraryExW", GetLastError(), path);
}

LanguageLibrary::~LanguageLibrary() {
    if (module_ != nullptr && !FreeLibrary(module_)) {
        TraceFailure(L"FreeLibrary", GetLastError(), L"lan.dll");
    }
}

std::u16string LanguageLibrary::Text(unsigned number) const { return TextInBuffer(number, kLanguageTextUnits); }

std::u16string LanguageLibrary::TextInBuffer(unsigned number, std::size_t units) const {
    // String resources are addressed by 16-bit identifiers; LoadStringW would silently take
    // the low 16 bits and answer with the text of another number. A buffer of no units would
    // ask LoadStringW for a pointer into the library instead of a copy.
    if (module_ == nullptr || number > 0xFFFF || units == 0) return {};
    // A string resource counts its units in 16 bits, so a larger buffer is never filled.
    std::vector<wchar_t> buffer(std::min<std::size_t>(units, 0x10000));
    const int length = LoadStringW(module_, number, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) {
        TraceFailure(L"LoadStringW", GetLastError(), L"string " + std::to_wstring(number));
        return {};
    }
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(length));
}

}  // namespace tavrin
