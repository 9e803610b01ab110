#pragma once
// What the stand-in changes in the image by itself, as the keyboard and its device service
// would, and the display record it hands to OSD.
#include <array>
#include <cstdint>

#include "common/osd_protocol.h"
#include "option/settings/settings_block.h"
#include "tools/monitor/monitor_command.h"

namespace tavrin::monitor {

// False, changing nothing, when `profile` is outside 0..4.
bool SwitchDeviceProfile(SettingsBlock& image, int profile);
// Sets one value of the image's current profile; false, changing nothing, when the current
// profile is outside 0..4.
bool SetDeviceValue(SettingsBlock& image, DeviceField field, int value);

using OsdRecord = std::array<std::uint8_t, kOsdSettingRecordBytes>;

// The "OSDSetting" record as OSD reads it: zero but for the two indexes, little-endian.
OsdRecord MakeOsdRecord(std::int32_t colour, std::int32_t transparency);

}  // namespace tavrin::monitor
