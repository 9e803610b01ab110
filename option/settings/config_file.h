#pragma once
// The configuration file "config.ini" and the five profile files beside the program.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/language.h"
#include "option/settings/ini_file.h"
#include "option/settings/osd_settings.h"
#include "option/settings/settings_block.h"

namespace tavrin {

// Where the files of one program live, and the seams to reach them.
struct SettingsFiles {
    std::filesystem::path programFolder;
    IniPorts ports;

    std::filesystem::path ConfigPath() const { return programFolder / "config.ini"; }
    // "config\Default" + index + ".gkp", index 0..4.
    std::filesystem::path ProfilePath(int index) const;
    IniFile Config() const { return IniFile(ConfigPath(), ports); }
};

// "CurrentProfile", then the five profile files. False when any file kept its old content;
// `failed`, when given, gets the path of each such file.
bool SaveAllSettings(const SettingsBlock& block, const SettingsFiles& files,
                     std::vector<std::filesystem::path>* failed = nullptr);
// "CurrentProfile" as stored (-1 when missing), then each profile from its file, or its
// defaults when the file cannot be opened. Always succeeds.
bool LoadAllSettings(SettingsBlock& block, const SettingsFiles& files, const LanguageLookup& language);

// `number` 1..5: the title of the file to which that profile was last exported.
bool WriteProfileFileName(int number, std::u16string_view title, const SettingsFiles& files);

// Reads the on-screen display block and marks it loaded when the read succeeded; on failure
// the buffer keeps its content.
void LoadOsdSettings(OsdSettingsRecord& record, const SettingsFiles& files);
// Writes the block back only when it was read, so a block that another program stores in a
// form this one cannot read is never replaced by zeros. True when there was nothing to write.
bool SaveOsdSettings(const OsdSettingsRecord& record, const SettingsFiles& files);

using AccessStamp = std::array<std::uint8_t, 16>;
std::uint32_t SecondsSince1970(std::chrono::system_clock::time_point time);
AccessStamp MakeAccessStamp(std::uint32_t secondsSince1970);
bool WriteAccessStamp(std::uint32_t secondsSince1970, const SettingsFiles& files);

}  // namespace tavrin
