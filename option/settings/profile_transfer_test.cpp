#include "option/settings/profile_transfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "option/settings/profile_files.h"
#include "testing/settings_files_test_support.h"

namespace tavrin {
namespace {

using testing::FillProfile;
using testing::ReadAll;
using testing::ScratchFolder;
using testing::WriteAll;

const Windows1252Codec kCodec;
const PortableFileStore kStore;
const IniPorts kPorts{kCodec, kStore};

struct ProfileTransferTest : ::testing::Test {
    ProfileTransferTest() {
        std::filesystem::create_directories(program / "config");
        std::filesystem::create_directories(elsewhere);
        ClearSettingsBlock(working);
        for (int i = 0; i < kProfileCount; ++i) FillProfile(working.profiles[i], i);
        working.CurrentProfile = 2;
    }
    ProfileRecord& Current() { return working.profiles[2]; }

    ScratchFolder folder;
    std::filesystem::path program = folder / "program";
    std::filesystem::path elsewhere = folder / "picked";
    SettingsFiles files{program, kPorts};
    std::unique_ptr<SettingsBlock> block = std::make_unique<SettingsBlock>();
    SettingsBlock& working = *block;
};

TEST_F(ProfileTransferTest, ExportWritesTheProfileItsTitleAndACopy) {
    const auto picked = elsewhere / "Race.gkp";
    WriteAll(picked, "[Setting]\r\nStale=1\r\n[Extra]\r\nkey=2\r\n");
    ASSERT_TRUE(ExportProfile(working, picked, files));

    const std::string exported = ReadAll(picked);
    const IniDocument document = IniDocument::Parse(exported, kCodec);
    EXPECT_EQ(document.ReadString(u"Setting", u"Stale", u"none"), u"none");
    EXPECT_EQ(document.ReadString(u"Extra", u"key", u"none"), u"none");
    ProfileRecord loaded;
    FillProfile(loaded, 0);
    LoadProfileFile(loaded, picked, kPorts);
    EXPECT_EQ(std::memcmp(&loaded, &Current(), sizeof loaded), 0);

    EXPECT_EQ(files.Config().ReadString(u"Profile3", u"FileName", u""), u"Race");
    EXPECT_EQ(ReadAll(program / "config" / "Race.gkp"), exported);
}

TEST_F(ProfileTransferTest, ExportNeverReplacesOneOfTheFiveProfileFiles) {
    for (const char* title : {"Default1", "default4", "DEFAULT0"}) {
        const auto own = files.ProfilePath(title[7] - '0');
        WriteAll(own, "[Setting]\r\nProFileName=another profile\r\n");
        const auto picked = elsewhere / (std::string(title) + ".gkp");
        ASSERT_TRUE(ExportProfile(working, picked, files));
        EXPECT_EQ(ReadAll(own), "[Setting]\r\nProFileName=another profile\r\n") << title;
    }
    // Titles that merely look alike are copied.
    ASSERT_TRUE(ExportProfile(working, elsewhere / "Default5.gkp", files));
    EXPECT_TRUE(std::filesystem::exists(program / "config" / "Default5.gkp"));
}

TEST_F(ProfileTransferTest, TheTitleIsTheNameWithoutItsLastExtension) {
    ASSERT_TRUE(ExportProfile(working, elsewhere / "Race.v2.gkp", files));
    EXPECT_EQ(files.Config().ReadString(u"Profile3", u"FileName", u"none"), u"Race.v2");
    EXPECT_TRUE(std::filesystem::exists(program / "config" / "Race.v2.gkp"));
    // The dialog's initial name: an empty title.
    ASSERT_TRUE(ExportProfile(working, elsewhere / ".gkp", files));
    EXPECT_EQ(files.Config().ReadString(u"Profile3", u"FileName", u"none"), u"");
    EXPECT_TRUE(std::filesystem::exists(program / "config" / ".gkp"));
}

TEST_F(ProfileTransferTest, ExportIntoTheConfigFolderItself) {
    const auto picked = program / "config" / "Race.gkp";
    ASSERT_TRUE(ExportProfile(working, picked, files));
    ProfileRecord loaded{};
    LoadProfileFile(loaded, picked, kPorts);
    EXPECT_EQ(std::memcmp(&loaded, &Current(), sizeof loaded), 0);
}

TEST_F(ProfileTransferTest, ImportLoadsACopyIntoTheCurrentProfileAndMarksIt) {
    ProfileRecord source;
    FillProfile(source, 4);
    const auto picked = elsewhere / "Shared.gkp";
    ASSERT_TRUE(SaveProfileFile(source, picked, kPorts));

    ASSERT_TRUE(ImportProfile(working, picked, files));
    EXPECT_EQ(std::memcmp(&Current(), &source, sizeof source), 0);
    EXPECT_EQ(ReadAll(program / "Shared.gkp"), ReadAll(picked));
    const SettingsBlock& w = working;
    for (int i = 0; i < kProfileCount; ++i) {
        const std::int32_t expected = i == 2 ? 1 : 0;
        for (int j = 0; j < kKeyEntryFlagSlots; ++j) EXPECT_EQ(w.KeyEntryChanged[i][j], expected);
        EXPECT_EQ(w.LightingChanged[i], expected);
        EXPECT_EQ(w.StandardKeysChanged[i], expected);
        EXPECT_EQ(w.ModifyKeysChanged[i], expected);
        EXPECT_EQ(w.ProfileImported[i], expected);
        EXPECT_EQ(w.PollingChanged[i], 0);
    }
}

TEST_F(ProfileTransferTest, ImportFromTheCopyItselfCountsAsCopied) {
    ProfileRecord source;
    FillProfile(source, 1);
    const auto picked = program / "Mine.gkp";
    ASSERT_TRUE(SaveProfileFile(source, picked, kPorts));
    ASSERT_TRUE(ImportProfile(working, picked, files));
    EXPECT_EQ(std::memcmp(&Current(), &source, sizeof source), 0);
}

TEST_F(ProfileTransferTest, ImportStopsWhenTheFileOrItsCopyIsUnavailable) {
    ProfileRecord source;
    FillProfile(source, 4);
    const auto picked = elsewhere / "Shared.gkp";
    ASSERT_TRUE(SaveProfileFile(source, picked, kPorts));
    const ProfileRecord before = Current();

    const struct {
        const char* what;
        std::filesystem::path picked;
        std::filesystem::path programFolder;
    } cases[] = {
        {"picked file missing", elsewhere / "Gone.gkp", program},
        {"picked path is a folder", elsewhere, program},
        {"program folder not writable", picked, folder / "no such folder"},
    };
    for (const auto& c : cases) {
        const SettingsFiles where{c.programFolder, kPorts};
        EXPECT_FALSE(ImportProfile(working, c.picked, where)) << c.what;
        EXPECT_EQ(std::memcmp(&Current(), &before, sizeof before), 0) << c.what;
        EXPECT_EQ(working.ProfileImported[2], 0) << c.what;
    }
}

}  // namespace
}  // namespace tavrin
