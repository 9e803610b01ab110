#pragma once
// The program-wide records of Option, in one object that is passed to whoever needs them, so
// that tests can build as many independent programs as they like.
#include <memory>

#include "option/macros/macro_library.h"
#include "option/macros/macro_manager_memory.h"
#include "option/settings/key_assignment.h"
#include "option/settings/osd_settings.h"
#include "option/settings/settings_block.h"

namespace tavrin {

class ProgramState {
public:
    ProgramState() : working_(std::make_unique<SettingsBlock>()), saved_(std::make_unique<SettingsBlock>()) {
        ClearSettingsBlock(*working_);
        ClearSettingsBlock(*saved_);
    }

    // The image that every page and dialog edits.
    SettingsBlock& WorkingSettings() { return *working_; }
    const SettingsBlock& WorkingSettings() const { return *working_; }
    // The image last loaded or applied.
    SettingsBlock& SavedSettings() { return *saved_; }
    const SettingsBlock& SavedSettings() const { return *saved_; }

    // Carried for the on-screen display, never interpreted; written back only when it was read.
    OsdSettingsRecord& OsdSettings() { return osdSettings_; }
    const OsdSettingsRecord& OsdSettings() const { return osdSettings_; }

    MacroLibrary& Macros() { return macros_; }
    const MacroLibrary& Macros() const { return macros_; }

    // The entry of the key that the key function dialog last opened on, or the entry a confirmed
    // dialog gave that key: the macro manager selects its macro first. The dialog itself edits a
    // copy of its own (KeyFunctionEdit), which the keyboard map page copies in here.
    KeyAssignment& PendingEntry() { return pendingEntry_; }

    // Shared by the macro manager's page and its modal window.
    MacroManagerMemory& MacroManager() { return macroManager_; }

private:
    std::unique_ptr<SettingsBlock> working_;  // two images are some 260 KB: on the heap
    std::unique_ptr<SettingsBlock> saved_;
    OsdSettingsRecord osdSettings_;
    MacroLibrary macros_;
    KeyAssignment pendingEntry_{};
    MacroManagerMemory macroManager_;
};

}  // namespace tavrin
