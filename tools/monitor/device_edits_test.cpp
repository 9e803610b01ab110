#include "tools/monitor/device_edits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/language.h"

namespace tavrin::monitor {
namespace {

TEST(DeviceEditsTest, KeyboardChangesOnlyTheCurrentProfile) {
    auto image = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*image);
    ResetToDefaults(*image, NoLanguage{});
    ASSERT_TRUE(SwitchDeviceProfile(*image, 2));
    auto before = std::make_unique<SettingsBlock>(*image);

    ASSERT_TRUE(SetDeviceValue(*image, DeviceField::LtSwitch, 6));
    ASSERT_TRUE(SetDeviceValue(*image, DeviceField::ColorOptions0, 7));
    ASSERT_TRUE(SetDeviceValue(*image, DeviceField::ModifyKey3, 0));
    ASSERT_TRUE(SetDeviceValue(*image, DeviceField::DeviceStatus, 9));

    before->profiles[2].LtSwitch = 6;
    before->profiles[2].ColorOptions[0] = 7;
    before->profiles[2].ModifyKey[3] = 0;
    before->profiles[2].DeviceStatus = 9;
    EXPECT_EQ(std::memcmp(image.get(), before.get(), sizeof(SettingsBlock)), 0);
}

TEST(DeviceEditsTest, RefusesProfilesOutsideTheFive) {
    auto image = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*image);  // CurrentProfile -1
    auto before = std::make_unique<SettingsBlock>(*image);
    EXPECT_FALSE(SetDeviceValue(*image, DeviceField::LtSwitch, 1));
    EXPECT_FALSE(SwitchDeviceProfile(*image, 5));
    EXPECT_FALSE(SwitchDeviceProfile(*image, -1));
    EXPECT_EQ(std::memcmp(image.get(), before.get(), sizeof(SettingsBlock)), 0);
}

TEST(DeviceEditsTest, OsdRecordPlacesBothIndexesLittleEndian) {
    const OsdRecord record = MakeOsdRecord(0x01020304, -1);
    OsdRecord expected{};
    expected[kOsdColourOffset] = 0x04;
    expected[kOsdColourOffset + 1] = 0x03;
    expected[kOsdColourOffset + 2] = 0x02;
    expected[kOsdColourOffset + 3] = 0x01;
    for (std::size_t i = 0; i < 4; ++i) expected[kOsdTransparencyOffset + i] = 0xFF;
    EXPECT_EQ(record, expected);
}

}  // namespace
}  // namespace tavrin::monitor
