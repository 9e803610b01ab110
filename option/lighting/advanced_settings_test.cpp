#include "option/lighting/advanced_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/language.h"

namespace tavrin {
namespace {

struct Image {
    std::unique_ptr<SettingsBlock> saved = std::make_unique<SettingsBlock>();
    std::unique_ptr<SettingsBlock> working = std::make_unique<SettingsBlock>();
    Image() {
        const NoLanguage language;
        ClearSettingsBlock(*saved);
        ResetToDefaults(*saved, language);
        *working = *saved;
    }
};

TEST(AdvancedSettingsTest, DefaultProfileShowsPollingOneSwitchOnAndTheCaptionOfFour) {
    const Image image;
    EXPECT_EQ(image.working->profiles[0].ReportDelayTimes, 0);
    EXPECT_EQ(ViewOfAdvanced(image.working->profiles[0]), (AdvancedView{1, 1, 41}));
}

TEST(AdvancedSettingsTest, ValuesWithoutAButtonTurnTheirGroupOff) {
    Image image;
    ProfileRecord& profile = image.working->profiles[3];
    for (const std::int32_t outside : {-1, 4, 1000}) {
        profile.PollingRate = outside;
        profile.ModifyKey[kAdvancedSwitchIndex] = outside == 4 ? 2 : outside;
        const AdvancedView view = ViewOfAdvanced(profile);
        EXPECT_EQ(view.pollingOn, -1) << outside;
        EXPECT_EQ(view.switchOn, -1) << outside;
    }
}

TEST(AdvancedSettingsTest, ReportDelayCaptionsAndCommands) {
    struct Case {
        std::int32_t value;
        unsigned caption;
    };
    for (const Case c :
         {Case{2, 40}, Case{4, 41}, Case{8, 42}, Case{16, 43}, Case{0, 41}, Case{3, 41}, Case{-16, 41}}) {
        EXPECT_EQ(ReportDelayCaption(c.value), c.caption) << c.value;
    }
    // The first item stores 2, not 0; so does every id of the range that has no item.
    struct Command {
        unsigned id;
        std::int32_t stored;
    };
    for (const Command c : {Command{1001, 2}, Command{1002, 4}, Command{1003, 8}, Command{1004, 16},
                            Command{1005, 2}, Command{1010, 2}}) {
        EXPECT_TRUE(IsReportDelayCommand(c.id));
        EXPECT_EQ(ReportDelayForCommand(c.id), c.stored) << c.id;
    }
    EXPECT_FALSE(IsReportDelayCommand(1000));
    EXPECT_FALSE(IsReportDelayCommand(1011));
    // Every item's caption is the caption of the value it stores.
    for (const ReportDelayItem& item : kReportDelayItems) {
        EXPECT_EQ(ReportDelayForCommand(item.commandId), item.value);
        EXPECT_EQ(ReportDelayCaption(item.value), item.captionId);
    }
}

// Each edit raises exactly the flag that tells the Monitor about it, for its profile only.
TEST(AdvancedSettingsTest, EditsRaiseTheirChangeFlagOfTheirProfileOnly) {
    struct Case {
        const char* what;
        void (*edit)(ProfileRecord&);
        bool polling;  // PollingChanged, or else ModifyKeysChanged
    };
    const Case cases[] = {
        {"polling rate", [](ProfileRecord& p) { ChoosePollingRate(p, 3); }, true},
        {"report delay", [](ProfileRecord& p) { ChooseReportDelay(p, 1001); }, true},
        {"device switch", [](ProfileRecord& p) { ChooseDeviceSwitch(p, 0); }, false},
    };
    for (const Case& c : cases) {
        Image image;
        image.saved->CurrentProfile = image.working->CurrentProfile = 2;
        ProfileRecord* current = CurrentProfileOf(*image.working);
        ASSERT_EQ(current, &image.working->profiles[2]);
        c.edit(*current);
        ComputeChangeFlags(*image.saved, *image.working);
        for (int i = 0; i < kProfileCount; ++i) {
            EXPECT_EQ(image.working->PollingChanged[i], c.polling && i == 2 ? 1 : 0) << c.what << i;
            EXPECT_EQ(image.working->ModifyKeysChanged[i], !c.polling && i == 2 ? 1 : 0) << c.what << i;
            EXPECT_EQ(image.working->LightingChanged[i], 0) << c.what << i;
            EXPECT_EQ(image.working->StandardKeysChanged[i], 0) << c.what << i;
        }
        EXPECT_EQ(image.working->CurrentProfileChanged, 0) << c.what;
    }
}

TEST(AdvancedSettingsTest, ChoicesWithoutAButtonStoreNothing) {
    Image image;
    ProfileRecord& profile = image.working->profiles[0];
    const auto before = std::make_unique<ProfileRecord>(profile);
    for (const int outside : {-1, 4, 1000000}) ChoosePollingRate(profile, outside);
    for (const int outside : {-1, 2, 1000000}) ChooseDeviceSwitch(profile, outside);
    EXPECT_EQ(std::memcmp(before.get(), &profile, sizeof profile), 0);
}

TEST(AdvancedSettingsTest, NoCurrentProfileInAClearedImage) {
    Image image;
    ClearSettingsBlock(*image.working);
    EXPECT_EQ(CurrentProfileOf(*image.working), nullptr);
    image.working->CurrentProfile = 5;
    EXPECT_EQ(CurrentProfileOf(*image.working), nullptr);
}

}  // namespace
}  // namespace tavrin
