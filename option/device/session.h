#pragma once
// The flow between the two settings images, the Monitor's shared area and the files: start-up
// load, apply, reset, profile switching, the Monitor's notifications, and shutdown.
#include "common/language.h"
#include "option/device/device_channel.h"
#include "option/device/program_state.h"
#include "option/device/session_ports.h"

namespace tavrin {

class Session {
public:
    Session(ProgramState& state, DeviceChannel& channel, SettingsStore& files, SessionView& view,
            const Clock& clock, const LanguageLookup& language)
        : state_(state), channel_(channel), files_(files), view_(view), clock_(clock), language_(language) {}

    // The program state's part of the main window's initialisation: the settings image from
    // the Monitor or the files, the macro library, the on-screen display block, and the pages.
    void Start();
    // The program state's part of the main window's destruction.
    void Shutdown();

    // Commits WorkingSettings: the user's edits, or every profile after a reset. False, with a
    // notice naming them, when files could not be written: SavedSettings and the change flags
    // then stay as they were, so the edits still count as unapplied.
    bool Apply(ApplyKind kind);
    // After the user confirmed the reset dialog.
    void ResetAllProfiles();
    void SelectProfile(int index);
    // The current profile to a picked profile file, and from one: an import also brings the
    // profile's macros into the library and refreshes the pages. False when nothing happened.
    bool ExportProfile(const std::filesystem::path& picked);
    bool ImportProfile(const std::filesystem::path& picked);

    // The Monitor's messages: the window hands over every message it receives; true, having
    // run its handler, when `message` is one of the Monitor's.
    bool OnMonitorMessage(unsigned message);
    void OnSettingsReload();
    void OnSettingsChanged();
    void OnApplyDone();
    void OnDeviceChanged();

    bool Busy() const { return busy_; }

private:
    // Makes an image read from outside safe to use: terminated texts, entry counts that match
    // the entries in use.
    static void TakeIn(SettingsBlock& block);
    // WorkingSettings becomes a copy of SavedSettings with a usable current profile.
    void CopySavedToWorking();
    void LeaveBusy();

    ProgramState& state_;
    DeviceChannel& channel_;
    SettingsStore& files_;
    SessionView& view_;
    const Clock& clock_;
    const LanguageLookup& language_;
    bool busy_ = false;
};

// Whether every page can work with this profile index.
constexpr bool UsableProfile(int index) { return index >= 0 && index < kProfileCount; }

// Whether an Apply has the user's edits to carry: `working` differs from `saved` in its current
// profile (an unusable stored one counts as the first, as the working image takes it) or in any
// profile's record, or a profile was imported into it since. The other change flags only repeat
// what the records say.
bool EditsUnapplied(const SettingsBlock& saved, const SettingsBlock& working);

}  // namespace tavrin
