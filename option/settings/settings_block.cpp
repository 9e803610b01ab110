#include "option/settings/settings_block.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "option/settings/text_field.h"

namespace tavrin {
namespace {

constexpr Colour kDefaultColourRow[kColourRowLength] = {
    0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x008FFF,
};

template <typename T, std::size_t N>
bool Differs(const T (&a)[N], const T (&b)[N]) {
    return std::memcmp(a, b, sizeof a) != 0;
}

std::u16string Decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool LightingDiffers(const ProfileRecord& a, const ProfileRecord& b) {
    return Differs(a.AColor, b.AColor) || Differs(a.BColor, b.BColor) || Differs(a.CColor, b.CColor) ||
           Differs(a.DColor, b.DColor) || Differs(a.EColor, b.EColor) || Differs(a.FColor, b.FColor) ||
           Differs(a.ColorOptions, b.ColorOptions) || Differs(a.ColorFlag, b.ColorFlag) ||
           a.LtSwitch != b.LtSwitch || a.LtPulsation != b.LtPulsation || a.LtEffectType != b.LtEffectType ||
           a.LtFlag != b.LtFlag || a.LtColor != b.LtColor || a.LtControl != b.LtControl ||
           a.LtSaving != b.LtSaving || a.LtTimeout != b.LtTimeout;
}

}  // namespace

void ClearSettingsBlock(SettingsBlock& block) {
    std::memset(&block, 0, sizeof block);
    block.CurrentProfile = -1;
}

void ResetToDefaults(SettingsBlock& block, const LanguageLookup& language) {
    block.CurrentProfile = 0;
    for (int i = 0; i < kProfileCount; ++i) DefaultProfile(block.profiles[i], i, language);
}

void DefaultProfile(ProfileRecord& record, int index, const LanguageLookup& language) {
    SetText(record.ProFileName, language.Text(kDefaultProfileNameString) + u" #" + Decimal(index + 1));
    SetText(record.GameFile, u"");
    record.TotalMacro = 0;
    record.MediaOption = 0;
    record.HDDKeyboard = 1;
    record.LtSwitch = 3;
    record.LtPulsation = 2;
    record.LtEffectType = 0;
    record.LtFlag = 1;
    record.LtColor = 2;
    record.LtControl = 4;
    record.LtSaving = 50;
    record.LtTimeout = 15;
    record.PollingRate = 1;
    for (Colour* row :
         {record.AColor, record.BColor, record.CColor, record.DColor, record.EColor, record.FColor}) {
        std::copy(std::begin(kDefaultColourRow), std::end(kDefaultColourRow), row);
    }
    const std::int32_t options[6] = {0, 1, 0, 0, 0, 0};
    std::copy(std::begin(options), std::end(options), record.ColorOptions);
    const std::uint8_t flags[8] = {1, 1, 1, 1, 1, 1, 1, 0};
    std::copy(std::begin(flags), std::end(flags), record.ColorFlag);
    std::fill(std::begin(record.ModifyKey), std::end(record.ModifyKey), 1);
    std::copy_n(DefaultKeyTable.begin(), kKeyCount, record.standardkey);
    std::memset(record.MacroKeyInfo, 0, sizeof record.MacroKeyInfo);
}

void ComputeChangeFlags(const SettingsBlock& saved, SettingsBlock& working) {
    working.CurrentProfileChanged = saved.CurrentProfile != working.CurrentProfile ? 1 : 0;
    std::int32_t hddChanged = 0;
    for (int i = 0; i < kProfileCount; ++i) {
        const ProfileRecord& a = saved.profiles[i];
        const ProfileRecord& b = working.profiles[i];
        if (a.HDDKeyboard != b.HDDKeyboard) hddChanged = 1;
        working.StandardKeysChanged[i] = Differs(a.standardkey, b.standardkey) ? 1 : 0;
        working.ModifyKeysChanged[i] = Differs(a.ModifyKey, b.ModifyKey) ? 1 : 0;
        for (int j = 0; j < kKeyEntryFlagSlots; ++j) {
            working.KeyEntryChanged[i][j] =
                j < kEntryCount &&
                std::memcmp(&a.MacroKeyInfo[j], &b.MacroKeyInfo[j], sizeof(KeyAssignment)) != 0;
        }
        working.LightingChanged[i] = LightingDiffers(a, b) ? 1 : 0;
        working.PollingChanged[i] =
            a.PollingRate != b.PollingRate || a.ReportDelayTimes != b.ReportDelayTimes;
        working.ReservedChanged[i] = 0;
    }
    working.HDDKeyboardChanged = hddChanged;
}

void ClearChangeFlags(SettingsBlock& block) {
    const std::int32_t hddChanged = block.HDDKeyboardChanged;
    std::memset(reinterpret_cast<unsigned char*>(&block) + kSettingsTailOffset, 0,
                sizeof block - kSettingsTailOffset);
    block.HDDKeyboardChanged = hddChanged;
}

void MarkAllChanged(SettingsBlock& block) {
    for (auto& profileSlots : block.KeyEntryChanged) {
        std::fill(std::begin(profileSlots), std::end(profileSlots), 1);
    }
    for (std::int32_t* flags : {block.LightingChanged, block.StandardKeysChanged, block.ReservedChanged,
                                block.PollingChanged, block.ModifyKeysChanged}) {
        std::fill(flags, flags + kProfileCount, 1);
    }
    block.CurrentProfileChanged = 1;
}

void TerminateTextFields(ProfileRecord& record) {
    TerminateText(record.ProFileName);
    TerminateText(record.GameFile);
}

void TerminateTextFields(SettingsBlock& block) {
    for (ProfileRecord& record : block.profiles) TerminateTextFields(record);
}

}  // namespace tavrin
