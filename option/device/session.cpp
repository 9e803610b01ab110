#include "option/device/session.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lan/string_numbers.h"
#include "option/device/monitor_messages.h"
#include "option/device/notice_port.h"
#include "option/keys/assignment_entry.h"

namespace tavrin {

void Session::TakeIn(SettingsBlock& block) {
    TerminateTextFields(block);
    for (ProfileRecord& profile : block.profiles) RepairTotalMacro(profile);
}

void Session::CopySavedToWorking() {
    SettingsBlock& working = state_.WorkingSettings();
    working = state_.SavedSettings();
    state_.MacroManager().ImageReplaced();
    // SavedSettings keeps what was read, so the next apply tells the Monitor of the change.
    if (!UsableProfile(working.CurrentProfile)) working.CurrentProfile = 0;
}

void Session::Start() {
    SettingsBlock& saved = state_.SavedSettings();
    ClearSettingsBlock(saved);
    bool fromMonitor = false;
    if (channel_.OpenSharedArea()) {
        fromMonitor = channel_.ReadSharedSettings(saved);
        if (fromMonitor) ClearChangeFlags(saved);
    }
    // An area whose image cannot be read (no mutex, abandoned mutex) must not leave the cleared
    // image in place: the next apply would write it over all five profile files.
    if (!fromMonitor) files_.LoadAllSettings(saved);
    TakeIn(saved);

    files_.LoadMacroLibrary(state_.Macros());
    // The one case in which a load is reported: the library would otherwise be saved over
    // macros it could not read.
    if (files_.MacroFileHeld()) {
        view_.ShowNotice(FillIn(language_.Text(kMacroFileHeldString), u"config\\sequence.dat"));
    }
    files_.LoadOsdSettings(state_.OsdSettings());
    CopySavedToWorking();
    ImportMacrosFromKeys(state_.Macros(), state_.WorkingSettings());
    files_.SaveMacroLibrary(state_.Macros());
    view_.RefreshAll();
}

void Session::Shutdown() {
    channel_.CloseSharedArea();
    files_.SaveMacroLibrary(state_.Macros());
    state_.Macros().FreeMacroLibrary();
}

bool Session::Apply(ApplyKind kind) {
    SettingsBlock& working = state_.WorkingSettings();
    view_.EnterBusy();
    busy_ = true;
    if (kind != ApplyKind::AfterReset) ComputeChangeFlags(state_.SavedSettings(), working);
    // Only this apply's writes count: an earlier save of the macro manager may have failed.
    files_.TakeFailedWrites();
    channel_.WriteSharedSettings(working);
    files_.SaveOsdSettings(state_.OsdSettings());
    const bool monitorFound = channel_.NotifyMonitor(kind);
    files_.SaveAllSettings(working);
    files_.WriteAccessStamp(clock_.SecondsSince1970());
    // Before the working image becomes the saved one, so that a file that could not be written
    // leaves the edits unapplied: the next Apply computes the same flags and writes them again.
    files_.SaveMacroLibrary(state_.Macros());
    const std::vector<std::filesystem::path> failed = files_.TakeFailedWrites();
    if (failed.empty()) {
        ClearChangeFlags(working);
        state_.SavedSettings() = working;
    } else {
        std::u16string names;
        for (const std::filesystem::path& name : failed) {
            if (!names.empty()) names += u", ";
            names += name.u16string();
        }
        view_.ShowNotice(FillIn(language_.Text(kFilesNotSavedString), names));
    }
    if (!monitorFound) LeaveBusy();
    return failed.empty();
}

void Session::ResetAllProfiles() {
    SettingsBlock& working = state_.WorkingSettings();
    ResetToDefaults(working, language_);
    state_.MacroManager().ImageReplaced();
    MarkAllChanged(working);
    view_.RefreshAll();
    Apply(ApplyKind::AfterReset);
}

void Session::SelectProfile(int index) {
    if (!UsableProfile(index)) return;
    state_.WorkingSettings().CurrentProfile = index;
    view_.RefreshAll();
}

bool Session::ExportProfile(const std::filesystem::path& picked) {
    return files_.ExportProfile(state_.WorkingSettings(), picked);
}

bool Session::ImportProfile(const std::filesystem::path& picked) {
    SettingsBlock& working = state_.WorkingSettings();
    if (!files_.ImportProfile(working, picked)) return false;
    state_.MacroManager().ImageReplaced();
    RepairTotalMacro(working.profiles[working.CurrentProfile]);
    ImportMacrosFromKeys(state_.Macros(), working);
    view_.RefreshAll();
    return true;
}

bool Session::OnMonitorMessage(unsigned message) {
    switch (message) {
    case MSG_SETTINGS_RELOAD: OnSettingsReload(); return true;
    case MSG_SETTINGS_CHANGED: OnSettingsChanged(); return true;
    case MSG_APPLY_DONE: OnApplyDone(); return true;
    case MSG_DEVICE_CHANGED: OnDeviceChanged(); return true;
    case MSG_MONITOR_IGNORED: return true;
    default: return false;
    }
}

void Session::OnSettingsReload() {
    SettingsBlock& saved = state_.SavedSettings();
    if (channel_.ReadSharedSettings(saved)) TakeIn(saved);
    ClearChangeFlags(saved);
    CopySavedToWorking();
    view_.RefreshAll();
    ImportMacrosFromKeys(state_.Macros(), state_.WorkingSettings());
    files_.SaveMacroLibrary(state_.Macros());
}

void Session::OnSettingsChanged() {
    SettingsBlock& saved = state_.SavedSettings();
    if (channel_.ReadSharedSettings(saved)) TakeIn(saved);
    CopySavedToWorking();
    // The device's image may carry macros the library lacks; without them in the library the
    // next propagation (any macro edit, the manager's Cancel) would take those keys back to
    // their defaults. The library is saved with the next save, as after an import.
    ImportMacrosFromKeys(state_.Macros(), state_.WorkingSettings());
    view_.RefreshAll();
}

void Session::OnApplyDone() { LeaveBusy(); }

void Session::OnDeviceChanged() {
    SettingsBlock& saved = state_.SavedSettings();
    SettingsBlock& working = state_.WorkingSettings();
    if (channel_.ReadSharedSettings(saved)) TakeIn(saved);
    const int p = UsableProfile(saved.CurrentProfile) ? saved.CurrentProfile : working.CurrentProfile;
    working.CurrentProfile = p;
    const ProfileRecord& from = saved.profiles[p];
    ProfileRecord& to = working.profiles[p];
    to.DeviceStatus = from.DeviceStatus;
    to.LtSwitch = from.LtSwitch;
    to.LtControl = from.LtControl;
    to.LtPulsation = from.LtPulsation;
    to.ColorOptions[0] = from.ColorOptions[0];
    to.ModifyKey[2] = from.ModifyKey[2];
    to.ModifyKey[3] = from.ModifyKey[3];
    view_.RefreshAll();
    working.ProfileImported[p] = 0;
}

bool EditsUnapplied(const SettingsBlock& saved, const SettingsBlock& working) {
    // A stored profile index no page can show (a first start reads none) is the first profile
    // in the working image: the program's own repair, not the user's edit.
    const int savedProfile = UsableProfile(saved.CurrentProfile) ? saved.CurrentProfile : 0;
    if (savedProfile != working.CurrentProfile) return true;
    if (std::any_of(std::begin(working.ProfileImported), std::end(working.ProfileImported),
                    [](std::int32_t imported) { return imported != 0; })) {
        return true;
    }
    return std::memcmp(saved.profiles, working.profiles, sizeof working.profiles) != 0;
}

void Session::LeaveBusy() {
    if (!busy_) return;
    busy_ = false;
    view_.LeaveBusy();
}

}  // namespace tavrin
