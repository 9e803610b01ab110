#pragma once
// The recorder's clock: the system's tick count, which is what the time between two keys is
// measured in.
#include <windows.h>

#include "option/macros/macro_ports.h"

namespace tavrin {

class TickCountClock final : public TickClock {
public:
    std::uint32_t NowMs() const override { return GetTickCount(); }
};

}  // namespace tavrin
