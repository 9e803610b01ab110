#pragma once
// A profile file (.gkp): every stored field of one ProfileRecord in section "Setting". The same
// format serves the five profile files beside the program and the user's import and export.
#include <filesystem>
#include <span>

#include "option/settings/ini_document.h"
#include "option/settings/ini_file.h"
#include "option/settings/settings_block.h"

namespace tavrin {

// Every key, in the file's order, into `document`; keys already there change in place.
void WriteProfileKeys(IniDocument& document, const ProfileRecord& record);
// Every key into `record`: a missing integer becomes -1, a missing text empty; a block that is
// missing or unreadable leaves its field as it was.
void ReadProfileKeys(const IniDocument& document, ProfileRecord& record);

// One read and one replace of the file, with the result of writing the keys one after another.
bool SaveProfileFile(const ProfileRecord& record, const std::filesystem::path& path, IniPorts ports);
void LoadProfileFile(ProfileRecord& record, const std::filesystem::path& path, IniPorts ports);
// SaveProfileFile for `records[i]` at `paths[i]`, the files replaced together
// (FileStore::ReplaceEach); `saved[i]` tells whether that file was saved. The three spans are
// of one length.
void SaveProfileFiles(std::span<const ProfileRecord> records, std::span<const std::filesystem::path> paths,
                      IniPorts ports, std::span<bool> saved);

}  // namespace tavrin
