#pragma once
// The macro library's file, "config\sequence.dat": section "Macros", key "number" and one
// 308-byte record per position, as hexadecimal blocks with a checksum.
#include <filesystem>
#include <string_view>

#include "option/macros/macro_library.h"
#include "option/settings/ini_file.h"

namespace tavrin {

std::filesystem::path MacroFilePath(const std::filesystem::path& programFolder);

// Replaces the library's content by the file's. A missing or unreadable file gives an empty
// library; a record that cannot be read (missing key, wrong length, bad sum) is left out. A file
// that exists but cannot be read, or whose positive count yields no record, is renamed
// "sequence.dat.unreadable" (".unreadable.1", ".2" ... when that name is taken) before any save
// can replace it.
void LoadMacroLibrary(MacroLibrary& library, const IniFile& file);
// Writes the file anew, holding exactly the library, and replaces the old one in one step:
// a failed save leaves the old file as it was. False then.
bool SaveMacroLibrary(const MacroLibrary& library, const IniFile& file);
// Appends an empty macro of that name and saves the library.
MacroRecord& AddEmptyMacro(MacroLibrary& library, std::u16string_view name, const IniFile& file);

}  // namespace tavrin
