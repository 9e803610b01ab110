#pragma once
// The on-screen display's block of config.ini ("OSDSetting"/"config"). Option carries it for
// the display program and never interprets it.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tavrin {

inline constexpr std::size_t kOsdSettingsBytes = 640;
using OsdSettingsBuffer = std::array<std::uint8_t, kOsdSettingsBytes>;

struct OsdSettingsRecord {
    OsdSettingsBuffer bytes{};
    // Set once a block of this size was read: only such a block is ever written back.
    bool loaded = false;
};

}  // namespace tavrin
