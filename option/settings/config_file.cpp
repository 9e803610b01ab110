#include "option/settings/config_file.h"

#include <string>

#include "option/settings/file_store.h"
#include "option/settings/profile_files.h"

namespace tavrin {
namespace {

constexpr std::u16string_view kSetting = u"Setting";
constexpr std::u16string_view kOsdSection = u"OSDSetting";
constexpr std::u16string_view kOsdKey = u"config";

std::u16string Decimal(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::filesystem::path SettingsFiles::ProfilePath(int index) const {
    return programFolder / "config" / ("Default" + std::to_string(index) + ".gkp");
}

bool SaveAllSettings(const SettingsBlock& block, const SettingsFiles& files,
                     std::vector<std::filesystem::path>* failed) {
    bool saved = true;
    const auto note = [&saved, failed](bool written, const std::filesystem::path& path) {
        if (written) return;
        saved = false;
        if (failed != nullptr) failed->push_back(path);
    };
    note(files.Config().WriteInt(kSetting, u"CurrentProfile", block.CurrentProfile), files.ConfigPath());
    std::array<std::filesystem::path, kProfileCount> paths;
    for (int i = 0; i < kProfileCount; ++i) paths[i] = files.ProfilePath(i);
    bool profilesSaved[kProfileCount];
    SaveProfileFiles(block.profiles, paths, files.ports, profilesSaved);
    for (int i = 0; i < kProfileCount; ++i) note(profilesSaved[i], paths[i]);
    return saved;
}

bool LoadAllSettings(SettingsBlock& block, const SettingsFiles& files, const LanguageLookup& language) {
    block.CurrentProfile = files.Config().ReadInt(kSetting, u"CurrentProfile", -1);
    for (int i = 0; i < kProfileCount; ++i) {
        std::string bytes;
        if (files.ports.store.Read(files.ProfilePath(i), bytes) == ReadResult::Read) {
            ReadProfileKeys(IniDocument::Parse(bytes, files.ports.codec), block.profiles[i]);
        } else {
            DefaultProfile(block.profiles[i], i, language);
        }
    }
    TerminateTextFields(block);
    return true;
}

bool WriteProfileFileName(int number, std::u16string_view title, const SettingsFiles& files) {
    return files.Config().WriteString(u"Profile" + Decimal(number), u"FileName", title);
}

void LoadOsdSettings(OsdSettingsRecord& record, const SettingsFiles& files) {
    if (files.Config().ReadStruct(kOsdSection, kOsdKey, record.bytes.data(), record.bytes.size())) {
        record.loaded = true;
    }
}

bool SaveOsdSettings(const OsdSettingsRecord& record, const SettingsFiles& files) {
    if (!record.loaded) return true;
    return files.Config().WriteStruct(kOsdSection, kOsdKey, record.bytes.data(), record.bytes.size());
}

std::uint32_t SecondsSince1970(std::chrono::system_clock::time_point time) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    return static_cast<std::uint32_t>(seconds);
}

AccessStamp MakeAccessStamp(std::uint32_t secondsSince1970) {
    AccessStamp stamp{};
    for (int i = 0; i < 4; ++i) {
        stamp[2 * i] = static_cast<std::uint8_t>(secondsSince1970 >> (8 * i));
    }
    return stamp;
}

bool WriteAccessStamp(std::uint32_t secondsSince1970, const SettingsFiles& files) {
    const AccessStamp stamp = MakeAccessStamp(secondsSince1970);
    return files.Config().WriteStruct(u"HidAccessCode", u"Code", stamp.data(), stamp.size());
}

}  // namespace tavrin
