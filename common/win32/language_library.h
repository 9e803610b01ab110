#pragma once
// The language lookup of the running program: the texts of lan.dll in the program folder.
#include "common/language.h"

#include <windows.h>

#include <string>

#include "common/win32/handles.h"

namespace tavrin {

class LanguageLibrary final : public LanguageLookup {
public:
    // programFolder ends with a backslash. The library is mapped as a data file only: its
    // entry point does not run and nothing it imports is loaded, so a foreign lan.dll beside
    // the program cannot run code in it. A library that cannot be loaded leaves every text
    // empty.
    explicit LanguageLibrary(const std::wstring& programFolder);
    LanguageLibrary(const LanguageLibrary&) = delete;
    LanguageLibrary& operator=(const LanguageLibrary&) = delete;

    bool Loaded() const { return static_cast<bool>(module_); }
    std::u16string Text(unsigned number) const override;
    std::u16string TextInBuffer(unsigned number, std::size_t units) const override;

private:
    ModuleHandle module_;
};

}  // namespace tavrin
