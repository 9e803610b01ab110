#include "common/win32/language_library.h"

#include <cstdio>

#include "common/wide_text.h"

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

std::u16string LanguageLibrary::Text(unsigned number) const {
    // String resources are addressed by 16-bit identifiers; LoadStringW would silently take
    // the low 16 bits and answer with the text of another number.
    if (module_ == nullptr || number > 0xFFFF) return {};
    wchar_t buffer[kLanguageTextUnits];
    const int length = LoadStringW(module_, number, buffer, static_cast<int>(kLanguageTextUnits));
    if (length <= 0) {
        TraceFailure(L"LoadStringW", GetLastError(), L"string " + std::to_wstring(number));
        return {};
    }
    return FromWide(std::wstring_view(buffer, static_cast<std::size_t>(length)));
}

}  // namespace tavrin
