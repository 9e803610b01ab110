#include "option/settings/settings_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "option/settings/text_field.h"
#include "testing/fake_language.h"

namespace tavrin {
namespace {

const unsigned char* Bytes(const SettingsBlock& b) { return reinterpret_cast<const unsigned char*>(&b); }

bool TailIsZeroExceptImported(const SettingsBlock& b) {
    SettingsBlock copy = b;
    std::memset(copy.ProfileImported, 0, sizeof copy.ProfileImported);
    for (std::size_t i = kSettingsTailOffset; i < sizeof copy; ++i) {
        if (Bytes(copy)[i] != 0) return false;
    }
    return true;
}

class SettingsBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = std::make_unique<SettingsBlock>();
        working = std::make_unique<SettingsBlock>();
        ClearSettingsBlock(*saved);
        ResetToDefaults(*saved, language);
        *working = *saved;
    }
    const FakeLanguage language{{kDefaultProfileNameString, u"Profile"}};
    std::unique_ptr<SettingsBlock> saved, working;
};

TEST_F(SettingsBlockTest, ClearedThenResetBlockHasFiveNamedDefaultProfilesAndZeroTail) {
    EXPECT_EQ(saved->CurrentProfile, 0);
    for (int i = 0; i < kProfileCount; ++i) {
        const ProfileRecord& p = saved->profiles[i];
        EXPECT_EQ(TextIn(p.ProFileName), u"Profile #" + std::u16string(1, char16_t(u'1' + i)));
        EXPECT_EQ(TextIn(p.GameFile), u"");
        EXPECT_EQ(p.ReportDelayTimes, 0);
        EXPECT_EQ(p.HDDKeyboard, 1);
        EXPECT_EQ(p.LtSwitch, 3);
        EXPECT_EQ(p.LtSaving, 50);
        EXPECT_EQ(p.LtTimeout, 15);
        EXPECT_EQ(p.PollingRate, 1);
        EXPECT_EQ(p.FColor[7], 0x008FFFu);
        EXPECT_EQ(p.AColor[0], 0x0000FFu);
        EXPECT_EQ(p.ColorOptions[1], 1);
        EXPECT_EQ(p.ColorFlag[6], 1);
        EXPECT_EQ(p.ColorFlag[7], 0);
        EXPECT_EQ(p.ModifyKey[5], 1);
        EXPECT_EQ(std::memcmp(p.standardkey, DefaultKeyTable.data(), kKeyCount), 0);
        EXPECT_EQ(p.MacroKeyInfo[29].kind, 0);
    }
    EXPECT_TRUE(TailIsZeroExceptImported(*saved));
    EXPECT_EQ(saved->ProfileImported[0], 0);
}

TEST_F(SettingsBlockTest, ClearSettingsBlockLeavesNoProfileAndNoFlag) {
    MarkAllChanged(*saved);
    ClearSettingsBlock(*saved);
    EXPECT_EQ(saved->CurrentProfile, -1);
    for (std::size_t i = 4; i < sizeof(SettingsBlock); ++i) ASSERT_EQ(Bytes(*saved)[i], 0) << i;
}

TEST_F(SettingsBlockTest, DefaultsLeaveReservedReportDelayAndDeviceStatusAlone) {
    ProfileRecord& p = working->profiles[2];
    p.ReportDelayTimes = 3;
    p.reserved = 77;
    p.DeviceStatus = 9;
    p.MacroKeyInfo[4].kind = 5;
    ResetToDefaults(*working, language);
    EXPECT_EQ(p.ReportDelayTimes, 3);
    EXPECT_EQ(p.reserved, 77);
    EXPECT_EQ(p.DeviceStatus, 9);
    EXPECT_EQ(p.MacroKeyInfo[4].kind, 0);
}

TEST_F(SettingsBlockTest, DefaultNameWithoutLanguageIsJustTheNumber) {
    DefaultProfile(working->profiles[4], 4, NoLanguage());
    EXPECT_EQ(TextIn(working->profiles[4].ProFileName), u" #5");
}

TEST_F(SettingsBlockTest, IdenticalBlocksGiveZeroTailWhateverItHeldExceptImported) {
    MarkAllChanged(*working);
    working->HDDKeyboardChanged = 1;
    working->ProfileImported[3] = 1;
    ComputeChangeFlags(*saved, *working);
    EXPECT_TRUE(TailIsZeroExceptImported(*working));
    EXPECT_EQ(working->ProfileImported[3], 1);
}

// Each edit touches one field of the working image; the listed flag, and only it, is set.
struct EditCase {
    const char* name;
    std::function<void(SettingsBlock&)> edit;
    std::function<std::int32_t&(SettingsBlock&)> flag;  // null: no flag at all
};

TEST_F(SettingsBlockTest, EachChangeSetsExactlyItsFlag) {
    const EditCase cases[] = {
        {"ModifyKey[2] of profile 1", [](SettingsBlock& b) { b.profiles[1].ModifyKey[2] = 0; },
         [](SettingsBlock& b) -> std::int32_t& { return b.ModifyKeysChanged[1]; }},
        {"entry 29 of profile 4", [](SettingsBlock& b) { b.profiles[4].MacroKeyInfo[29].path[259] = 1; },
         [](SettingsBlock& b) -> std::int32_t& { return b.KeyEntryChanged[4][29]; }},
        {"entry 0 of profile 0", [](SettingsBlock& b) { b.profiles[0].MacroKeyInfo[0].key = 45; },
         [](SettingsBlock& b) -> std::int32_t& { return b.KeyEntryChanged[0][0]; }},
        {"HDDKeyboard of profile 3", [](SettingsBlock& b) { b.profiles[3].HDDKeyboard = 0; },
         [](SettingsBlock& b) -> std::int32_t& { return b.HDDKeyboardChanged; }},
        {"standardkey of profile 2", [](SettingsBlock& b) { b.profiles[2].standardkey[103] = 0; },
         [](SettingsBlock& b) -> std::int32_t& { return b.StandardKeysChanged[2]; }},
        {"last colour of FColor", [](SettingsBlock& b) { b.profiles[0].FColor[7] = 0; },
         [](SettingsBlock& b) -> std::int32_t& { return b.LightingChanged[0]; }},
        {"ColorFlag", [](SettingsBlock& b) { b.profiles[1].ColorFlag[7] = 1; },
         [](SettingsBlock& b) -> std::int32_t& { return b.LightingChanged[1]; }},
        {"LtEffectType", [](SettingsBlock& b) { b.profiles[2].LtEffectType = 1; },
         [](SettingsBlock& b) -> std::int32_t& { return b.LightingChanged[2]; }},
        {"LtTimeout", [](SettingsBlock& b) { b.profiles[4].LtTimeout = 1; },
         [](SettingsBlock& b) -> std::int32_t& { return b.LightingChanged[4]; }},
        {"PollingRate", [](SettingsBlock& b) { b.profiles[3].PollingRate = 4; },
         [](SettingsBlock& b) -> std::int32_t& { return b.PollingChanged[3]; }},
        {"ReportDelayTimes", [](SettingsBlock& b) { b.profiles[3].ReportDelayTimes = 2; },
         [](SettingsBlock& b) -> std::int32_t& { return b.PollingChanged[3]; }},
        {"CurrentProfile", [](SettingsBlock& b) { b.CurrentProfile = 2; },
         [](SettingsBlock& b) -> std::int32_t& { return b.CurrentProfileChanged; }},
        {"ProFileName", [](SettingsBlock& b) { SetText(b.profiles[0].ProFileName, u"Race"); }, nullptr},
        {"GameFile", [](SettingsBlock& b) { SetText(b.profiles[1].GameFile, u"C:\\g.exe"); }, nullptr},
        {"TotalMacro, MediaOption, reserved, DeviceStatus",
         [](SettingsBlock& b) {
             b.profiles[2].TotalMacro = 3;
             b.profiles[2].MediaOption = 1;
             b.profiles[2].reserved = 5;
             b.profiles[2].DeviceStatus = 6;
         },
         nullptr},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        *working = *saved;
        c.edit(*working);
        ComputeChangeFlags(*saved, *working);
        if (c.flag) {
            EXPECT_EQ(c.flag(*working), 1);
            c.flag(*working) = 0;
        }
        EXPECT_TRUE(TailIsZeroExceptImported(*working));
    }
}

// Every lighting field reaches the device through the lighting flag of its profile: a field
// left out of the comparison would keep its edits from the keyboard.
TEST_F(SettingsBlockTest, EveryLightingFieldRaisesTheLightingFlagOfItsProfile) {
    using Edit = void (*)(ProfileRecord&);
    const std::pair<const char*, Edit> fields[] = {
        {"LtSwitch", [](ProfileRecord& r) { r.LtSwitch += 1; }},
        {"LtPulsation", [](ProfileRecord& r) { r.LtPulsation += 1; }},
        {"LtEffectType", [](ProfileRecord& r) { r.LtEffectType += 1; }},
        {"LtFlag", [](ProfileRecord& r) { r.LtFlag += 1; }},
        {"LtColor", [](ProfileRecord& r) { r.LtColor += 1; }},
        {"LtControl", [](ProfileRecord& r) { r.LtControl += 1; }},
        {"LtSaving", [](ProfileRecord& r) { r.LtSaving += 1; }},
        {"LtTimeout", [](ProfileRecord& r) { r.LtTimeout += 1; }},
        {"AColor[0]", [](ProfileRecord& r) { r.AColor[0] ^= 1; }},
        {"BColor[3]", [](ProfileRecord& r) { r.BColor[3] ^= 1; }},
        {"CColor[7]", [](ProfileRecord& r) { r.CColor[7] ^= 0x00FF0000; }},
        {"DColor[1]", [](ProfileRecord& r) { r.DColor[1] ^= 1; }},
        {"EColor[6]", [](ProfileRecord& r) { r.EColor[6] ^= 1; }},
        {"FColor[2]", [](ProfileRecord& r) { r.FColor[2] ^= 1; }},
        {"ColorOptions[0]", [](ProfileRecord& r) { r.ColorOptions[0] += 1; }},
        {"ColorOptions[5]", [](ProfileRecord& r) { r.ColorOptions[5] += 1; }},
        {"ColorFlag[0]", [](ProfileRecord& r) { r.ColorFlag[0] ^= 1; }},
    };
    for (const auto& [name, edit] : fields) {
        for (const int profile : {0, 3}) {
            SCOPED_TRACE(std::string(name) + " of profile " + std::to_string(profile));
            *working = *saved;
            edit(working->profiles[profile]);
            ComputeChangeFlags(*saved, *working);
            EXPECT_EQ(working->LightingChanged[profile], 1);
            working->LightingChanged[profile] = 0;
            EXPECT_TRUE(TailIsZeroExceptImported(*working));
        }
    }
}

TEST_F(SettingsBlockTest, SlotsThirtyAndThirtyOneFollowOnlyMarkAllChanged) {
    for (auto& profile : working->KeyEntryChanged) profile[30] = profile[31] = 1;
    ComputeChangeFlags(*saved, *working);
    for (const auto& profile : working->KeyEntryChanged) {
        EXPECT_EQ(profile[30], 0);
        EXPECT_EQ(profile[31], 0);
    }
    MarkAllChanged(*working);
    for (const auto& profile : working->KeyEntryChanged) {
        EXPECT_EQ(profile[30], 1);
        EXPECT_EQ(profile[31], 1);
    }
}

TEST_F(SettingsBlockTest, MarkAllChangedKeepsImportedAndHddFlags) {
    working->ProfileImported[1] = 1;
    MarkAllChanged(*working);
    for (int i = 0; i < kProfileCount; ++i) {
        EXPECT_EQ(working->LightingChanged[i], 1);
        EXPECT_EQ(working->StandardKeysChanged[i], 1);
        EXPECT_EQ(working->ModifyKeysChanged[i], 1);
        EXPECT_EQ(working->ReservedChanged[i], 1);
        EXPECT_EQ(working->PollingChanged[i], 1);
        EXPECT_EQ(working->ProfileImported[i], i == 1 ? 1 : 0);
    }
    EXPECT_EQ(working->CurrentProfileChanged, 1);
    EXPECT_EQ(working->HDDKeyboardChanged, 0);
}

TEST_F(SettingsBlockTest, ClearChangeFlagsKeepsOnlyHddFlag) {
    MarkAllChanged(*working);
    working->ProfileImported[0] = 1;
    working->HDDKeyboardChanged = 1;
    ClearChangeFlags(*working);
    EXPECT_EQ(working->HDDKeyboardChanged, 1);
    working->HDDKeyboardChanged = 0;
    EXPECT_TRUE(TailIsZeroExceptImported(*working));
    EXPECT_EQ(working->ProfileImported[0], 0);
}

TEST_F(SettingsBlockTest, TerminateTextFieldsCutsOnlyUnterminatedNames) {
    ProfileRecord& p = working->profiles[0];
    std::fill(std::begin(p.ProFileName), std::end(p.ProFileName), u'x');
    SetText(p.GameFile, u"C:\\game.exe");
    TerminateTextFields(*working);
    EXPECT_EQ(TextIn(p.ProFileName).size(), std::size_t(kProfileNameUnits - 1));
    EXPECT_EQ(TextIn(p.GameFile), u"C:\\game.exe");
}

}  // namespace
}  // namespace tavrin
