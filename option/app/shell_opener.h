#pragma once
// The manual and the support page are opened by the desktop's shell; the main window goes
// through this port so that tests learn what would be opened without starting a viewer.
#include <string_view>

namespace tavrin {

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // A file or an address, with the shell's "open" verb, shown normally.
    virtual void Open(std::u16string_view target) = 0;
};

}  // namespace tavrin
