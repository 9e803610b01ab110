#pragma once
// Option's main window as the device service reaches it: found by its title at each message,
// since Option may start or end at any time.
#include <windows.h>

namespace tavrin::monitor {

// Nothing happens while no Option runs.
void PostToOption(UINT message);

}  // namespace tavrin::monitor
