#pragma once
// What the apply loop needs from the rest of the program, as small interfaces: the files
// beside the program, the time, and the windows that show the state.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "option/macros/macro_library.h"
#include "option/settings/osd_settings.h"
#include "option/settings/settings_block.h"

namespace tavrin {

// The configuration, profile and macro files of the program folder.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual void LoadAllSettings(SettingsBlock& block) = 0;
    virtual void SaveAllSettings(const SettingsBlock& block) = 0;
    virtual void LoadOsdSettings(OsdSettingsRecord& record) = 0;
    virtual void SaveOsdSettings(const OsdSettingsRecord& record) = 0;
    virtual void WriteAccessStamp(std::uint32_t secondsSince1970) = 0;
    virtual void LoadMacroLibrary(MacroLibrary& library) = 0;
    // May add to the library: a file that could not be read before is taken in first.
    virtual void SaveMacroLibrary(MacroLibrary& library) = 0;
    // The macro file is there but the last load could not read it whole: no save replaces it
    // until a later read succeeds.
    virtual bool MacroFileHeld() const { return false; }
    // The files that saves could not write since the last call, named from the program folder,
    // each once, in the order they failed.
    virtual std::vector<std::filesystem::path> TakeFailedWrites() { return {}; }
    // The current profile of the working image to and from a profile file the user picked.
    virtual bool ExportProfile(const SettingsBlock& working, const std::filesystem::path& picked) = 0;
    virtual bool ImportProfile(SettingsBlock& working, const std::filesystem::path& picked) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The current time as a 32-bit count of seconds since 1970-01-01 UTC.
    virtual std::uint32_t SecondsSince1970() const = 0;
};

// The main window and its pages.
class SessionView {
public:
    virtual ~SessionView() = default;
    // The profile selector and every page show the current profile of WorkingSettings again.
    virtual void RefreshAll() = 0;
    // Mouse captured, wait cursor, OK and Apply disabled; and back.
    virtual void EnterBusy() = 0;
    virtual void LeaveBusy() = 0;
    // A notice to the user, in the program's message dialog, once the window can show it.
    virtual void ShowNotice(std::u16string_view text) { static_cast<void>(text); }
};

}  // namespace tavrin
