#include "tools/monitor/device_edits.h"

namespace tavrin::monitor {
namespace {

void PutInt32(OsdRecord& record, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace

bool SwitchDeviceProfile(SettingsBlock& image, int profile) {
    if (profile < 0 || profile >= kProfileCount) return false;
    image.CurrentProfile = profile;
    return true;
}

bool SetDeviceValue(SettingsBlock& image, DeviceField field, int value) {
    if (image.CurrentProfile < 0 || image.CurrentProfile >= kProfileCount) return false;
    ProfileRecord& profile = image.profiles[image.CurrentProfile];
    switch (field) {
    case DeviceField::LtSwitch: profile.LtSwitch = value; break;
    case DeviceField::LtControl: profile.LtControl = value; break;
    case DeviceField::LtPulsation: profile.LtPulsation = value; break;
    case DeviceField::ColorOptions0: profile.ColorOptions[0] = value; break;
    case DeviceField::ModifyKey2: profile.ModifyKey[2] = value; break;
    case DeviceField::ModifyKey3: profile.ModifyKey[3] = value; break;
    case DeviceField::DeviceStatus: profile.DeviceStatus = value; break;
    }
    return true;
}

OsdRecord MakeOsdRecord(std::int32_t colour, std::int32_t transparency) {
    OsdRecord record{};
    PutInt32(record, kOsdColourOffset, colour);
    PutInt32(record, kOsdTransparencyOffset, transparency);
    return record;
}

}  // namespace tavrin::monitor
