#pragma once
// The keys of a profile file, all in section "Setting", in the order in which they are written,
// each with the ProfileRecord field it stores. The reserved word and DeviceStatus are not stored.
#include <string>
#include <string_view>

#include "option/settings/settings_block.h"

namespace tavrin {

inline constexpr std::u16string_view kProfileSection = u"Setting";

namespace detail {
inline std::u16string Numbered(std::u16string_view stem, int n) {
    std::u16string key(stem);
    if (n >= 10) key += static_cast<char16_t>(u'0' + n / 10);
    key += static_cast<char16_t>(u'0' + n % 10);
    return key;
}
}  // namespace detail

// `visit` offers Text(key, char16_t (&field)[N]), Int(key, int32 field) and
// Block(key, pointer, size); `Record` is ProfileRecord or const ProfileRecord.
template <typename Record, typename Visitor>
void VisitProfileKeys(Record& r, Visitor&& visit) {
    visit.Text(u"ProFileName", r.ProFileName);
    visit.Text(u"GameFile", r.GameFile);
    visit.Int(u"MediaOption", r.MediaOption);
    visit.Int(u"HDDKeyboard", r.HDDKeyboard);
    visit.Int(u"TotalMacro", r.TotalMacro);
    visit.Int(u"LtSwitch", r.LtSwitch);
    visit.Int(u"LtEffectType", r.LtEffectType);
    // With the trailing blank, as the files in use have it; readers trim names.
    visit.Int(u"LtFlag ", r.LtFlag);
    visit.Int(u"LtPulsation", r.LtPulsation);
    visit.Int(u"LtColor", r.LtColor);
    visit.Int(u"LtControl", r.LtControl);
    visit.Int(u"LtSaving", r.LtSaving);
    visit.Int(u"LtTimeout", r.LtTimeout);
    visit.Int(u"PollingRate", r.PollingRate);
    visit.Int(u"ReportDelayTimes", r.ReportDelayTimes);
    for (int i = 0; i < 6; ++i) visit.Int(detail::Numbered(u"ModifyKey", i), r.ModifyKey[i]);
    visit.Block(u"AColor", r.AColor, sizeof r.AColor);
    visit.Block(u"BColor", r.BColor, sizeof r.BColor);
    visit.Block(u"CColor", r.CColor, sizeof r.CColor);
    visit.Block(u"DColor", r.DColor, sizeof r.DColor);
    visit.Block(u"EColor", r.EColor, sizeof r.EColor);
    visit.Block(u"FColor", r.FColor, sizeof r.FColor);
    visit.Block(u"ColorOptions", r.ColorOptions, sizeof r.ColorOptions);
    visit.Block(u"ColorFlag", r.ColorFlag, sizeof r.ColorFlag);
    visit.Block(u"standardkey", r.standardkey, sizeof r.standardkey);
    for (int i = 0; i < kEntryCount; ++i) {
        visit.Block(detail::Numbered(u"MacroKeyInfo", i), &r.MacroKeyInfo[i], sizeof r.MacroKeyInfo[i]);
    }
}

}  // namespace tavrin
