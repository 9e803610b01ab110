#include "option/settings/config_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "option/settings/profile_files.h"
#include "option/settings/text_field.h"
#include "testing/fake_language.h"
#include "testing/memory_file_store.h"
#include "testing/settings_files_test_support.h"

namespace tavrin {
namespace {

using testing::FillProfile;
using testing::ReadAll;
using testing::ScratchFolder;
using testing::WriteAll;

const Windows1252Codec kCodec;
const PortableFileStore kStore;

struct ConfigFileTest : ::testing::Test {
    ConfigFileTest() { std::filesystem::create_directory(folder / "config"); }
    ScratchFolder folder;
    SettingsFiles files{folder.Path(), IniPorts{kCodec, kStore}};
    const FakeLanguage language{{kDefaultProfileNameString, u"Profile"}};
};

TEST_F(ConfigFileTest, WithoutFilesEveryProfileGetsItsDefaults) {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    block->CurrentProfile = 3;
    EXPECT_TRUE(LoadAllSettings(*block, files, language));
    EXPECT_EQ(block->CurrentProfile, -1);
    for (int i = 0; i < kProfileCount; ++i) {
        ProfileRecord expected{};
        DefaultProfile(expected, i, language);
        EXPECT_EQ(std::memcmp(&expected, &block->profiles[i], sizeof expected), 0) << i;
    }
    EXPECT_TRUE(TextIn(block->profiles[4].ProFileName) == u"Profile #5");
}

TEST_F(ConfigFileTest, SavedSettingsLoadBackAndAMissingProfileFileGivesDefaults) {
    auto saved = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*saved);
    saved->CurrentProfile = 3;
    for (int i = 0; i < kProfileCount; ++i) FillProfile(saved->profiles[i], i);
    ASSERT_TRUE(SaveAllSettings(*saved, files));
    std::filesystem::remove(files.ProfilePath(1));

    auto loaded = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*loaded);
    ASSERT_TRUE(LoadAllSettings(*loaded, files, language));
    EXPECT_EQ(loaded->CurrentProfile, 3);
    for (int i : {0, 2, 3, 4}) {
        EXPECT_EQ(std::memcmp(&saved->profiles[i], &loaded->profiles[i], sizeof(ProfileRecord)), 0) << i;
    }
    ProfileRecord defaults{};
    DefaultProfile(defaults, 1, language);
    EXPECT_EQ(std::memcmp(&defaults, &loaded->profiles[1], sizeof defaults), 0);
    EXPECT_EQ(ReadAll(files.ConfigPath()), "[Setting]\r\nCurrentProfile=3\r\n");
}

// The profile files are saved together; one that is locked is reported and keeps its bytes,
// the others are saved all the same.
TEST(ConfigFileSaveTest, ALockedProfileFileIsReportedAndTheOthersAreSaved) {
    testing::MemoryFileStore store;
    const SettingsFiles files{"C:\\program", IniPorts{kCodec, store}};
    store.Put(files.ProfilePath(2), "[Setting]\r\nProFileName=locked\r\n");
    store.MakeUnreadable(files.ProfilePath(2));
    auto saved = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*saved);
    for (int i = 0; i < kProfileCount; ++i) FillProfile(saved->profiles[i], i);
    std::vector<std::filesystem::path> failed;
    EXPECT_FALSE(SaveAllSettings(*saved, files, &failed));
    EXPECT_EQ(failed, std::vector<std::filesystem::path>{files.ProfilePath(2)});
    store.MakeReadable(files.ProfilePath(2));
    EXPECT_EQ(*store.Content(files.ProfilePath(2)), "[Setting]\r\nProFileName=locked\r\n");
    for (int i : {0, 1, 3, 4}) {
        ProfileRecord loaded;
        LoadProfileFile(loaded, files.ProfilePath(i), files.ports);
        const auto& macros = saved->profiles[i].MacroKeyInfo;
        EXPECT_EQ(std::memcmp(macros, loaded.MacroKeyInfo, sizeof macros), 0) << i;
    }
}

TEST_F(ConfigFileTest, TheDisplayBlockIsWrittenBackOnlyWhenItWasRead) {
    OsdSettingsRecord record;
    // No file: nothing read, nothing written.
    LoadOsdSettings(record, files);
    EXPECT_FALSE(record.loaded);
    EXPECT_TRUE(SaveOsdSettings(record, files));
    EXPECT_FALSE(std::filesystem::exists(files.ConfigPath()));

    // The 340-byte form that the display program keeps under the same key stays as it is.
    unsigned char shortForm[340];
    for (std::size_t i = 0; i < sizeof shortForm; ++i) shortForm[i] = static_cast<unsigned char>(i);
    ASSERT_TRUE(files.Config().WriteStruct(u"OSDSetting", u"config", shortForm, sizeof shortForm));
    const std::string before = ReadAll(files.ConfigPath());
    LoadOsdSettings(record, files);
    EXPECT_FALSE(record.loaded);
    EXPECT_EQ(record.bytes, OsdSettingsBuffer{});
    SaveOsdSettings(record, files);
    EXPECT_EQ(ReadAll(files.ConfigPath()), before);

    // A 640-byte block is carried byte for byte.
    OsdSettingsBuffer block;
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 13);
    ASSERT_TRUE(files.Config().WriteStruct(u"OSDSetting", u"config", block.data(), block.size()));
    const std::string written = ReadAll(files.ConfigPath());
    LoadOsdSettings(record, files);
    EXPECT_TRUE(record.loaded);
    EXPECT_EQ(record.bytes, block);
    ASSERT_TRUE(SaveOsdSettings(record, files));
    EXPECT_EQ(ReadAll(files.ConfigPath()), written);
}

TEST_F(ConfigFileTest, TheAccessStampHoldsTheTimesBytesWidenedAndEightZeros) {
    EXPECT_EQ(MakeAccessStamp(0x12345678),
              (AccessStamp{0x78, 0, 0x56, 0, 0x34, 0, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const auto time = std::chrono::system_clock::time_point(std::chrono::seconds(0x12345678)) +
                      std::chrono::milliseconds(999);
    EXPECT_EQ(SecondsSince1970(time), 0x12345678u);

    ASSERT_TRUE(WriteAccessStamp(0x12345678, files));
    const std::string first = ReadAll(files.ConfigPath());
    EXPECT_EQ(first, "[HidAccessCode]\r\nCode=7800560034001200000000000000000014\r\n");
    ASSERT_TRUE(WriteAccessStamp(SecondsSince1970(time), files));
    EXPECT_EQ(ReadAll(files.ConfigPath()), first);
}

TEST_F(ConfigFileTest, TheExportTitleGoesToItsProfileSection) {
    WriteAll(files.ConfigPath(), "[Setting]\r\nCurrentProfile=2\r\n");
    ASSERT_TRUE(WriteProfileFileName(3, u"Race", files));
    ASSERT_TRUE(WriteProfileFileName(3, u" Race 2 ", files));
    EXPECT_EQ(ReadAll(files.ConfigPath()),
              "[Setting]\r\nCurrentProfile=2\r\n[Profile3]\r\nFileName=\" Race 2 \"\r\n");
    EXPECT_EQ(files.Config().ReadString(u"Profile3", u"FileName", u""), u" Race 2 ");
}

}  // namespace
}  // namespace tavrin
