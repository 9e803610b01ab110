#pragma once
// The settings image: the active profile, five profile records and the change flags that tell
// the Monitor what differs from what it last received. The same bytes live in the Monitor's
// shared area, so every offset below is fixed.
#include <cstddef>
#include <cstdint>

#include "common/language.h"
#include "option/settings/key_assignment.h"
#include "option/settings/key_code.h"

namespace tavrin {

inline constexpr int kProfileCount = 5;
inline constexpr int kProfileNameUnits = 250;
inline constexpr int kGameFileUnits = 500;
inline constexpr int kColourRowLength = 8;
inline constexpr int kKeyEntryFlagSlots = 32;

using Colour = std::uint32_t;  // 0x00BBGGRR

struct ProfileRecord {
    char16_t ProFileName[kProfileNameUnits];
    char16_t GameFile[kGameFileUnits];
    std::int32_t TotalMacro;
    std::int32_t MediaOption;
    std::int32_t HDDKeyboard;
    std::int32_t LtSwitch;
    std::int32_t LtPulsation;
    std::int32_t LtEffectType;
    std::int32_t reserved;
    std::int32_t LtFlag;
    std::int32_t LtColor;
    std::int32_t LtControl;
    std::int32_t LtSaving;
    std::int32_t LtTimeout;
    std::int32_t PollingRate;
    std::int32_t ReportDelayTimes;
    Colour AColor[kColourRowLength];
    Colour BColor[kColourRowLength];
    Colour CColor[kColourRowLength];
    Colour DColor[kColourRowLength];
    Colour EColor[kColourRowLength];
    Colour FColor[kColourRowLength];
    std::int32_t ColorOptions[6];
    std::uint8_t ColorFlag[8];
    std::int32_t ModifyKey[6];
    KeyCode standardkey[kKeyCount];
    KeyAssignment MacroKeyInfo[kEntryCount];
    std::int32_t DeviceStatus;
};

struct SettingsBlock {
    std::int32_t CurrentProfile;
    ProfileRecord profiles[kProfileCount];
    // The tail: change flags, 0 or 1.
    std::int32_t KeyEntryChanged[kProfileCount][kKeyEntryFlagSlots];
    std::int32_t LightingChanged[kProfileCount];
    std::int32_t CurrentProfileChanged;
    std::int32_t StandardKeysChanged[kProfileCount];
    std::int32_t ModifyKeysChanged[kProfileCount];
    std::int32_t ProfileImported[kProfileCount];
    std::int32_t HDDKeyboardChanged;
    std::int32_t ReservedChanged[kProfileCount];
    std::int32_t PollingChanged[kProfileCount];
};

static_assert(sizeof(ProfileRecord) == 25792);
static_assert(offsetof(ProfileRecord, ProFileName) == 0);
static_assert(offsetof(ProfileRecord, GameFile) == 500);
static_assert(offsetof(ProfileRecord, TotalMacro) == 1500);
static_assert(offsetof(ProfileRecord, MediaOption) == 1504);
static_assert(offsetof(ProfileRecord, HDDKeyboard) == 1508);
static_assert(offsetof(ProfileRecord, LtSwitch) == 1512);
static_assert(offsetof(ProfileRecord, LtPulsation) == 1516);
static_assert(offsetof(ProfileRecord, LtEffectType) == 1520);
static_assert(offsetof(ProfileRecord, reserved) == 1524);
static_assert(offsetof(ProfileRecord, LtFlag) == 1528);
static_assert(offsetof(ProfileRecord, LtColor) == 1532);
static_assert(offsetof(ProfileRecord, LtControl) == 1536);
static_assert(offsetof(ProfileRecord, LtSaving) == 1540);
static_assert(offsetof(ProfileRecord, LtTimeout) == 1544);
static_assert(offsetof(ProfileRecord, PollingRate) == 1548);
static_assert(offsetof(ProfileRecord, ReportDelayTimes) == 1552);
static_assert(offsetof(ProfileRecord, AColor) == 1556);
static_assert(offsetof(ProfileRecord, BColor) == 1588);
static_assert(offsetof(ProfileRecord, CColor) == 1620);
static_assert(offsetof(ProfileRecord, DColor) == 1652);
static_assert(offsetof(ProfileRecord, EColor) == 1684);
static_assert(offsetof(ProfileRecord, FColor) == 1716);
static_assert(offsetof(ProfileRecord, ColorOptions) == 1748);
static_assert(offsetof(ProfileRecord, ColorFlag) == 1772);
static_assert(offsetof(ProfileRecord, ModifyKey) == 1780);
static_assert(offsetof(ProfileRecord, standardkey) == 1804);
static_assert(offsetof(ProfileRecord, MacroKeyInfo) == 1908);
static_assert(offsetof(ProfileRecord, DeviceStatus) == 25788);

static_assert(sizeof(SettingsBlock) == 129732);
static_assert(offsetof(SettingsBlock, CurrentProfile) == 0);
static_assert(offsetof(SettingsBlock, profiles) == 4);
static_assert(offsetof(SettingsBlock, KeyEntryChanged) == 128964);
static_assert(offsetof(SettingsBlock, LightingChanged) == 129604);
static_assert(offsetof(SettingsBlock, CurrentProfileChanged) == 129624);
static_assert(offsetof(SettingsBlock, StandardKeysChanged) == 129628);
static_assert(offsetof(SettingsBlock, ModifyKeysChanged) == 129648);
static_assert(offsetof(SettingsBlock, ProfileImported) == 129668);
static_assert(offsetof(SettingsBlock, HDDKeyboardChanged) == 129688);
static_assert(offsetof(SettingsBlock, ReservedChanged) == 129692);
static_assert(offsetof(SettingsBlock, PollingChanged) == 129712);
inline constexpr std::size_t kSettingsTailOffset = offsetof(SettingsBlock, KeyEntryChanged);

// The language string that names a default profile ("%s #%d" with the number 1..5).
inline constexpr unsigned kDefaultProfileNameString = 1040;

void ClearSettingsBlock(SettingsBlock& block);
void ResetToDefaults(SettingsBlock& block, const LanguageLookup& language);
// `index` is the profile's position 0..4; its name carries the number index + 1.
void DefaultProfile(ProfileRecord& record, int index, const LanguageLookup& language);
void ComputeChangeFlags(const SettingsBlock& saved, SettingsBlock& working);
void ClearChangeFlags(SettingsBlock& block);
void MarkAllChanged(SettingsBlock& block);

// Images from outside (files, the shared area, imports) may lack the terminating zero of a text
// field; these put one inside the buffer so that no reader runs past it.
void TerminateTextFields(ProfileRecord& record);
void TerminateTextFields(SettingsBlock& block);

}  // namespace tavrin
