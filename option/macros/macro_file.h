#pragma once
// The macro library's file, "config\sequence.dat": section "Macros", key "number" and one
// 308-byte record per position, as hexadecimal blocks with a checksum.
#include <filesystem>
#include <string_view>

#include "option/macros/macro_library.h"
#include "option/settings/ini_file.h"

namespace tavrin {

std::filesystem::path MacroFilePath(const std::filesystem::path& programFolder);

// What a load made of the file.
enum class MacroFileLoad {
    Missing,    // there is none: nothing to keep
    Whole,      // the library holds every record the file holds
    KeptAside,  // the file held more than the load could take; it was renamed first
    Held,       // the file is there but was not read whole and could not be renamed (another
                // program holds it, the folder is read-only): no save may replace it
};

// Replaces the library's content by the file's records that can be read, in the order of their
// positions. Whenever the load leaves out anything the file holds (a file that cannot be read
// or is too large, a record that cannot be read, a count that does not match the records,
// records without a count, nothing but damage), the file is renamed "sequence.dat.unreadable"
// (".unreadable.1", ".2" ... when that name is taken) before any save can replace it.
MacroFileLoad LoadMacroLibrary(MacroLibrary& library, const IniFile& file);
// After a load that found the file Held: reads it again as a load does and appends the records
// whose names the library lacks, so that the macros made or imported meanwhile stay where they
// are. Held again while the file still cannot be read whole nor renamed.
MacroFileLoad TakeInMacroFile(MacroLibrary& library, const IniFile& file);
// Writes the file anew, holding exactly the library, and replaces the old one in one step:
// a failed save leaves the old file as it was. False then.
bool SaveMacroLibrary(const MacroLibrary& library, const IniFile& file);
// Appends an empty macro of that name and saves the library.
MacroRecord& AddEmptyMacro(MacroLibrary& library, std::u16string_view name, const IniFile& file);

}  // namespace tavrin
