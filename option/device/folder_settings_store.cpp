#include "option/device/folder_settings_store.h"

#include <algorithm>
#include <system_error>
#include <utility>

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

void FolderSettingsStore::Failed(const std::filesystem::path& path) {
    const std::filesystem::path name = path.lexically_relative(files_.programFolder);
    if (std::find(failedWrites_.begin(), failedWrites_.end(), name) == failedWrites_.end()) {
        failedWrites_.push_back(name);
    }
}

std::vector<std::filesystem::path> FolderSettingsStore::TakeFailedWrites() {
    return std::exchange(failedWrites_, {});
}

void FolderSettingsStore::LoadAllSettings(SettingsBlock& block) {
    tavrin::LoadAllSettings(block, files_, language_);
}

void FolderSettingsStore::SaveAllSettings(const SettingsBlock& block) {
    MakeConfigFolder(files_);
    std::vector<std::filesystem::path> failed;
    tavrin::SaveAllSettings(block, files_, &failed);
    for (const std::filesystem::path& path : failed) Failed(path);
}

void FolderSettingsStore::LoadOsdSettings(OsdSettingsRecord& record) {
    tavrin::LoadOsdSettings(record, files_);
}

void FolderSettingsStore::SaveOsdSettings(const OsdSettingsRecord& record) {
    if (!tavrin::SaveOsdSettings(record, files_)) Failed(files_.ConfigPath());
}

void FolderSettingsStore::WriteAccessStamp(std::uint32_t secondsSince1970) {
    if (!tavrin::WriteAccessStamp(secondsSince1970, files_)) Failed(files_.ConfigPath());
}

void FolderSettingsStore::LoadMacroLibrary(MacroLibrary& library) {
    const IniFile file(MacroFilePath(files_.programFolder), files_.ports);
    macroFileHeld_ = tavrin::LoadMacroLibrary(library, file) == MacroFileLoad::Held;
}

void FolderSettingsStore::SaveMacroLibrary(MacroLibrary& library) {
    const IniFile file(MacroFilePath(files_.programFolder), files_.ports);
    // A library that lacks what its file holds never replaces it: the file is tried again first,
    // and taken in once it can be read (or renamed aside). Until then nothing is written, which
    // the user was told of at start-up; it is no failed write.
    if (macroFileHeld_) {
        macroFileHeld_ = TakeInMacroFile(library, file) == MacroFileLoad::Held;
        if (macroFileHeld_) return;
    }
    if (!tavrin::SaveMacroLibrary(library, file)) Failed(file.Path());
}

bool FolderSettingsStore::ExportProfile(const SettingsBlock& working, const std::filesystem::path& picked) {
    MakeConfigFolder(files_);
    return tavrin::ExportProfile(working, picked, files_);
}

bool FolderSettingsStore::ImportProfile(SettingsBlock& working, const std::filesystem::path& picked) {
    return tavrin::ImportProfile(working, picked, files_);
}

}  // namespace tavrin
