#pragma once
// The advanced page without the window system: which of its choice buttons are on for a
// profile, what a click or a menu command stores, and which caption the report-delay
// drop-down shows. The page edits the current profile of the working settings directly; the
// change reaches the keyboard with the next apply, through the change flags.
#include <array>
#include <cstdint>

#include "option/settings/settings_block.h"

namespace tavrin {

inline constexpr int kPollingChoices = 4;       // PollingRate 0..3, buttons "1".."4"
inline constexpr int kSwitchChoices = 2;        // ModifyKey[2] 0 / 1, buttons "5", "6"
inline constexpr int kAdvancedSwitchIndex = 2;  // the one ModifyKey element the page edits

// Caption string numbers of the buttons, in the order of their keys.
inline constexpr std::array<unsigned, kPollingChoices> kPollingCaptions{32, 33, 34, 35};
inline constexpr std::array<unsigned, kSwitchChoices> kSwitchCaptions{37, 38};
// Group labels painted over the page's cards.
inline constexpr unsigned kPollingGroupLabel = 31;
inline constexpr unsigned kSwitchGroupLabel = 36;
inline constexpr unsigned kReportDelayGroupLabel = 39;

struct ReportDelayItem {
    unsigned commandId;
    unsigned captionId;
    std::int32_t value;
};
// The drop-down's items, in menu order.
inline constexpr std::array<ReportDelayItem, 4> kReportDelayItems{{
    {1001, 40, 2},
    {1002, 41, 4},
    {1003, 42, 8},
    {1004, 43, 16},
}};
// Commands in this range come from the drop-down; ids without an item store the first value.
inline constexpr unsigned kReportDelayFirstCommand = 1001;
inline constexpr unsigned kReportDelayLastCommand = 1010;

// What the page shows for a profile. -1: no button of that group is on (a stored value that
// none of its buttons stands for).
struct AdvancedView {
    int pollingOn = -1;
    int switchOn = -1;
    unsigned reportDelayCaption = 0;
    friend bool operator==(const AdvancedView&, const AdvancedView&) = default;
};

AdvancedView ViewOfAdvanced(const ProfileRecord& profile);

// Value 2 -> 40, 8 -> 42, 16 -> 43; 4 and every other value (the default 0 among them) -> 41.
unsigned ReportDelayCaption(std::int32_t value);
// 1002 -> 4, 1003 -> 8, 1004 -> 16, any other id -> 2.
std::int32_t ReportDelayForCommand(unsigned commandId);
bool IsReportDelayCommand(unsigned commandId);

// A choice without a button stores nothing.
void ChoosePollingRate(ProfileRecord& profile, int choice);
void ChooseDeviceSwitch(ProfileRecord& profile, int choice);
void ChooseReportDelay(ProfileRecord& profile, unsigned commandId);

// The profile the pages edit: the current one of the working image, or none while the image
// has no valid current profile (only between clearing and loading it).
ProfileRecord* CurrentProfileOf(SettingsBlock& working);

}  // namespace tavrin
