#include "option/settings/profile_files.h"

#include <cstdint>
#include <string>

#include "option/settings/text_field.h"

namespace tavrin {
namespace {

constexpr std::u16string_view kSection = u"Setting";

struct IntKey {
    std::u16string_view key;
    std::int32_t ProfileRecord::*field;
};

// Written with the trailing blank in "LtFlag ", as the files in use have it; the reader trims
// names, so "LtFlag" finds it.
constexpr IntKey kIntKeys[] = {
    {u"MediaOption", &ProfileRecord::MediaOption},
    {u"HDDKeyboard", &ProfileRecord::HDDKeyboard},
    {u"TotalMacro", &ProfileRecord::TotalMacro},
    {u"LtSwitch", &ProfileRecord::LtSwitch},
    {u"LtEffectType", &ProfileRecord::LtEffectType},
    {u"LtFlag ", &ProfileRecord::LtFlag},
    {u"LtPulsation", &ProfileRecord::LtPulsation},
    {u"LtColor", &ProfileRecord::LtColor},
    {u"LtControl", &ProfileRecord::LtControl},
    {u"LtSaving", &ProfileRecord::LtSaving},
    {u"LtTimeout", &ProfileRecord::LtTimeout},
    {u"PollingRate", &ProfileRecord::PollingRate},
    {u"ReportDelayTimes", &ProfileRecord::ReportDelayTimes},
};

std::u16string Numbered(std::u16string_view stem, int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(stem) + std::u16string(digits.begin(), digits.end());
}

template <typename Record, typename Visit>
void ForEachBlock(Record& record, Visit visit) {
    visit(u"AColor", record.AColor, sizeof record.AColor);
    visit(u"BColor", record.BColor, sizeof record.BColor);
    visit(u"CColor", record.CColor, sizeof record.CColor);
    visit(u"DColor", record.DColor, sizeof record.DColor);
    visit(u"EColor", record.EColor, sizeof record.EColor);
    visit(u"FColor", record.FColor, sizeof record.FColor);
    visit(u"ColorOptions", record.ColorOptions, sizeof record.ColorOptions);
    visit(u"ColorFlag", record.ColorFlag, sizeof record.ColorFlag);
}

}  // namespace

void WriteProfileKeys(IniDocument& document, const ProfileRecord& record) {
    document.WriteString(kSection, u"ProFileName", TextIn(record.ProFileName));
    document.WriteString(kSection, u"GameFile", TextIn(record.GameFile));
    for (const IntKey& k : kIntKeys) document.WriteInt(kSection, k.key, record.*k.field);
    for (int i = 0; i < 6; ++i) {
        document.WriteInt(kSection, Numbered(u"ModifyKey", i), record.ModifyKey[i]);
    }
    ForEachBlock(record, [&](std::u16string_view key, const void* field, std::size_t size) {
        document.WriteStruct(kSection, key, field, size);
    });
    document.WriteStruct(kSection, u"standardkey", record.standardkey, sizeof record.standardkey);
    for (int i = 0; i < kEntryCount; ++i) {
        document.WriteStruct(kSection, Numbered(u"MacroKeyInfo", i), &record.MacroKeyInfo[i],
                             sizeof(KeyAssignment));
    }
}

void ReadProfileKeys(const IniDocument& document, ProfileRecord& record) {
    SetText(record.ProFileName, document.ReadString(kSection, u"ProFileName", u""));
    SetText(record.GameFile, document.ReadString(kSection, u"GameFile", u""));
    for (const IntKey& k : kIntKeys) record.*k.field = document.ReadInt(kSection, k.key, -1);
    for (int i = 0; i < 6; ++i) {
        record.ModifyKey[i] = document.ReadInt(kSection, Numbered(u"ModifyKey", i), -1);
    }
    ForEachBlock(record, [&](std::u16string_view key, void* field, std::size_t size) {
        document.ReadStruct(kSection, key, field, size);
    });
    document.ReadStruct(kSection, u"standardKey", record.standardkey, sizeof record.standardkey);
    for (int i = 0; i < kEntryCount; ++i) {
        document.ReadStruct(kSection, Numbered(u"MacroKeyInfo", i), &record.MacroKeyInfo[i],
                            sizeof(KeyAssignment));
    }
    TerminateTextFields(record);
}

bool SaveProfileFile(const ProfileRecord& record, const std::filesystem::path& path,
                     IniPorts ports) {
    const IniFile file(path, ports);
    std::optional<IniDocument> document = file.Load();
    if (!document) return false;
    WriteProfileKeys(*document, record);
    return file.Save(*document);
}

void LoadProfileFile(ProfileRecord& record, const std::filesystem::path& path, IniPorts ports) {
    const IniFile file(path, ports);
    std::optional<IniDocument> document = file.Load();
    ReadProfileKeys(document ? *document : IniDocument(ports.codec), record);
}

}  // namespace tavrin
