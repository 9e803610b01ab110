#include "tools/monitor/image_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "option/settings/file_store.h"
#include "option/settings/text_codec.h"
#include "testing/settings_files_test_support.h"

namespace tavrin::monitor {
namespace {

class ImageFillTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsBlock> Filled() {
        auto image = std::make_unique<SettingsBlock>();
        std::memset(image.get(), 0x5A, sizeof(SettingsBlock));  // whatever it held before
        FillImageFromFolder(*image, files, NoLanguage{});
        return image;
    }

    testing::ScratchFolder folder;
    Windows1252Codec codec;
    PortableFileStore store;
    SettingsFiles files{folder.Path(), {codec, store}};
};

TEST_F(ImageFillTest, EmptyFolderServesDefaultsOnProfileZero) {
    auto expected = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*expected);
    ResetToDefaults(*expected, NoLanguage{});
    EXPECT_EQ(std::memcmp(Filled().get(), expected.get(), sizeof(SettingsBlock)), 0);
}

TEST_F(ImageFillTest, ServesTheFolderFilesWithAClearTail) {
    auto stored = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*stored);
    stored->CurrentProfile = 3;
    for (int p = 0; p < kProfileCount; ++p) testing::FillProfile(stored->profiles[p], p);
    std::filesystem::create_directories(folder / "config");
    ASSERT_TRUE(SaveAllSettings(*stored, files));
    stored->LightingChanged[1] = 1;  // never stored, never served

    auto expected = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*expected);
    LoadAllSettings(*expected, files, NoLanguage{});
    ASSERT_EQ(expected->CurrentProfile, 3);
    ASSERT_EQ(std::memcmp(&expected->profiles[4], &stored->profiles[4], sizeof(ProfileRecord)), 0);
    EXPECT_EQ(std::memcmp(Filled().get(), expected.get(), sizeof(SettingsBlock)), 0);
}

TEST_F(ImageFillTest, UnusableCurrentProfileIsServedAsZero) {
    for (const char* value : {"7", "-1", "x"}) {
        testing::WriteAll(folder / "config.ini",
                          std::string("[Setting]\r\nCurrentProfile=") + value + "\r\n");
        EXPECT_EQ(Filled()->CurrentProfile, 0) << value;
    }
}

}  // namespace
}  // namespace tavrin::monitor
