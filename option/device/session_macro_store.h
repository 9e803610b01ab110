#pragma once
// The macro manager saves and reloads the library through the same store as the session, so
// that both write config\sequence.dat one way.
#include "option/device/session_ports.h"
#include "option/macros/macro_ports.h"

namespace tavrin {

class SessionMacroStore final : public MacroLibraryStore {
public:
    explicit SessionMacroStore(SettingsStore& files) : files_(files) {}
    void LoadMacroLibrary(MacroLibrary& library) override { files_.LoadMacroLibrary(library); }
    void SaveMacroLibrary(MacroLibrary& library) override { files_.SaveMacroLibrary(library); }

private:
    SettingsStore& files_;
};

}  // namespace tavrin
