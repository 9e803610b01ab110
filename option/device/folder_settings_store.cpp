#include "option/device/folder_settings_store.h"

#include <system_error>

#include "option/macros/macro_file.h"
#include "option/settings/profile_transfer.h"

namespace tavrin {
namespace {

// The profile files and the macro file live in "config\"; a folder that went missing must not
// make an apply lose them without a trace.
void MakeConfigFolder(const SettingsFiles& files) {
    std::error_code ignored;
    std::filesystem::create_directories(files.programFolder / "config", ignored);
}

}  // namespace

void FolderSettingsStore::LoadAllSettings(SettingsBlock& block) {
    tavrin::LoadAllSettings(block, files_, language_);
}

void FolderSettingsStore::SaveAllSettings(const SettingsBlock& block) {
    MakeConfigFolder(files_);
    tavrin::SaveAllSettings(block, files_);
}

void FolderSettingsStore::LoadOsdSettings(OsdSettingsRecord& record) {
    tavrin::LoadOsdSettings(record, files_);
}

void FolderSettingsStore::SaveOsdSettings(const OsdSettingsRecord& record) {
    tavrin::SaveOsdSettings(record, files_);
}

void FolderSettingsStore::WriteAccessStamp(std::uint32_t secondsSince1970) {
    tavrin::WriteAccessStamp(secondsSince1970, files_);
}

void FolderSettingsStore::LoadMacroLibrary(MacroLibrary& library) {
    tavrin::LoadMacroLibrary(library, IniFile(MacroFilePath(files_.programFolder), files_.ports));
}

void FolderSettingsStore::SaveMacroLibrary(const MacroLibrary& library) {
    tavrin::SaveMacroLibrary(library, IniFile(MacroFilePath(files_.programFolder), files_.ports));
}

bool FolderSettingsStore::ExportProfile(const SettingsBlock& working, const std::filesystem::path& picked) {
    MakeConfigFolder(files_);
    return tavrin::ExportProfile(working, picked, files_);
}

bool FolderSettingsStore::ImportProfile(SettingsBlock& working, const std::filesystem::path& picked) {
    return tavrin::ImportProfile(working, picked, files_);
}

}  // namespace tavrin
