#include "option/lighting/advanced_settings.h"

namespace tavrin {

AdvancedView ViewOfAdvanced(const ProfileRecord& profile) {
    AdvancedView view;
    if (profile.PollingRate >= 0 && profile.PollingRate < kPollingChoices)
        view.pollingOn = profile.PollingRate;
    const std::int32_t deviceSwitch = profile.ModifyKey[kAdvancedSwitchIndex];
    if (deviceSwitch >= 0 && deviceSwitch < kSwitchChoices) view.switchOn = deviceSwitch;
    view.reportDelayCaption = ReportDelayCaption(profile.ReportDelayTimes);
    return view;
}

unsigned ReportDelayCaption(std::int32_t value) {
    switch (value) {
    case 2: return 40;
    case 8: return 42;
    case 16: return 43;
    default: return 41;
    }
}

std::int32_t ReportDelayForCommand(unsigned commandId) {
    switch (commandId) {
    case 1002: return 4;
    case 1003: return 8;
    case 1004: return 16;
    default: return 2;
    }
}

bool IsReportDelayCommand(unsigned commandId) {
    return commandId >= kReportDelayFirstCommand && commandId <= kReportDelayLastCommand;
}

void ChoosePollingRate(ProfileRecord& profile, int choice) {
    if (choice >= 0 && choice < kPollingChoices) profile.PollingRate = choice;
}

void ChooseDeviceSwitch(ProfileRecord& profile, int choice) {
    if (choice >= 0 && choice < kSwitchChoices) profile.ModifyKey[kAdvancedSwitchIndex] = choice;
}

void ChooseReportDelay(ProfileRecord& profile, unsigned commandId) {
    profile.ReportDelayTimes = ReportDelayForCommand(commandId);
}

ProfileRecord* CurrentProfileOf(SettingsBlock& working) {
    if (working.CurrentProfile < 0 || working.CurrentProfile >= kProfileCount) return nullptr;
    return &working.profiles[working.CurrentProfile];
}

}  // namespace tavrin
