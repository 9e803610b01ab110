#pragma once
// The apply loop's files: config.ini, the five profile files and config\sequence.dat of one
// program folder.
#include <chrono>

#include "common/language.h"
#include "option/device/session_ports.h"
#include "option/settings/config_file.h"

namespace tavrin {

class FolderSettingsStore final : public SettingsStore {
public:
    FolderSettingsStore(SettingsFiles files, const LanguageLookup& language)
        : files_(std::move(files)), language_(language) {}

    void LoadAllSettings(SettingsBlock& block) override;
    void SaveAllSettings(const SettingsBlock& block) override;
    void LoadOsdSettings(OsdSettingsRecord& record) override;
    void SaveOsdSettings(const OsdSettingsRecord& record) override;
    void WriteAccessStamp(std::uint32_t secondsSince1970) override;
    void LoadMacroLibrary(MacroLibrary& library) override;
    void SaveMacroLibrary(MacroLibrary& library) override;
    bool MacroFileHeld() const override { return macroFileHeld_; }
    std::vector<std::filesystem::path> TakeFailedWrites() override;
    bool ExportProfile(const SettingsBlock& working, const std::filesystem::path& picked) override;
    bool ImportProfile(SettingsBlock& working, const std::filesystem::path& picked) override;

    const SettingsFiles& Files() const { return files_; }

private:
    void Failed(const std::filesystem::path& path);

    SettingsFiles files_;
    const LanguageLookup& language_;
    bool macroFileHeld_ = false;
    std::vector<std::filesystem::path> failedWrites_;
};

class SystemClock final : public Clock {
public:
    std::uint32_t SecondsSince1970() const override {
        return tavrin::SecondsSince1970(std::chrono::system_clock::now());
    }
};

}  // namespace tavrin
