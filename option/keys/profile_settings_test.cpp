#include "option/keys/profile_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/file_filter.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

std::unique_ptr<ProfileRecord> NamedProfile(std::u16string_view name, std::u16string_view game) {
    auto profile = std::make_unique<ProfileRecord>();
    std::fill_n(reinterpret_cast<unsigned char*>(profile.get()), sizeof(ProfileRecord), 0xAB);
    SetText(profile->ProFileName, name);
    SetText(profile->GameFile, game);
    return profile;
}

TEST(ProfileSettingsTest, ModeDecidesWhatTheFieldsStartWith) {
    const auto profile = NamedProfile(u"Raid", u"C:\\Games\\raid.exe");
    EXPECT_EQ(InitialProfileTexts(*profile, ProfileDialogMode::Filled),
              (ProfileTexts{u"Raid", u"C:\\Games\\raid.exe"}));
    EXPECT_EQ(InitialProfileTexts(*profile, ProfileDialogMode::Empty), ProfileTexts{});
}

TEST(ProfileSettingsTest, AnUnterminatedNameIsReadToTheEndOfItsBuffer) {
    auto profile = NamedProfile(u"", u"");
    std::fill(std::begin(profile->ProFileName), std::end(profile->ProFileName), u'n');
    EXPECT_EQ(InitialProfileTexts(*profile, ProfileDialogMode::Filled).name.size(),
              static_cast<std::size_t>(kProfileNameUnits));
}

TEST(ProfileSettingsTest, StoringTouchesOnlyTheTwoTexts) {
    auto profile = NamedProfile(u"Old name", u"C:\\old.exe");
    const auto before = std::make_unique<ProfileRecord>(*profile);
    StoreProfileTexts(*profile, {u"", u""});
    EXPECT_EQ(TextIn(profile->ProFileName), u"");
    EXPECT_EQ(TextIn(profile->GameFile), u"");
    // The buffers are zero behind the text, and every other byte is as it was.
    EXPECT_TRUE(std::all_of(std::begin(profile->GameFile), std::end(profile->GameFile),
                            [](char16_t unit) { return unit == 0; }));
    const auto* now = reinterpret_cast<const unsigned char*>(profile.get());
    const auto* was = reinterpret_cast<const unsigned char*>(before.get());
    EXPECT_TRUE(std::equal(now + offsetof(ProfileRecord, TotalMacro), now + sizeof(ProfileRecord),
                           was + offsetof(ProfileRecord, TotalMacro)));
}

TEST(ProfileSettingsTest, TextsLongerThanTheirBuffersAreCutAndTerminated) {
    auto profile = NamedProfile(u"", u"");
    StoreProfileTexts(*profile, {std::u16string(300, u'a'), std::u16string(600, u'b')});
    EXPECT_EQ(TextIn(profile->ProFileName), std::u16string(kProfileNameUnits - 1, u'a'));
    EXPECT_EQ(TextIn(profile->GameFile), std::u16string(kGameFileUnits - 1, u'b'));
    EXPECT_EQ(profile->GameFile[kGameFileUnits - 1], u'\0');
}

TEST(ProfileSettingsTest, TheGameFileFilterReachesTheDialogAsOnePairWithADoubleNulAtTheEnd) {
    EXPECT_EQ(NulSeparatedFilter(kGameFileFilter), std::u16string(u"exe file(*.exe)\0*.EXE\0\0", 23));
}

TEST(ProfileSettingsTest, InitialNameIsTheDesktopFolderWithADotExe) {
    EXPECT_EQ(GameFileInitialName(u"C:\\users\\me\\Desktop"), u"C:\\users\\me\\Desktop\\.exe");
}

}  // namespace
}  // namespace tavrin
