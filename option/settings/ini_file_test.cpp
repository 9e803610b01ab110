#include "option/settings/ini_file.h"

#include <gtest/gtest.h>

#include "option/settings/file_store.h"
#include "testing/settings_files_test_support.h"

namespace tavrin {
namespace {

using testing::ReadAll;
using testing::ScratchFolder;
using testing::WriteAll;

const Windows1252Codec kCodec;
const PortableFileStore kStore;
const IniPorts kPorts{kCodec, kStore};

TEST(FileStoreTest, ReplacesTheFileAndLeavesNoTemporary) {
    ScratchFolder folder;
    const auto target = folder / "config.ini";
    WriteAll(target, "old");
    EXPECT_TRUE(kStore.Replace(target, "new content"));
    EXPECT_EQ(ReadAll(target), "new content");
    EXPECT_FALSE(std::filesystem::exists(TemporaryFor(target)));
}

TEST(FileStoreTest, AFailedReplaceKeepsTheOldFileAndRemovesTheTemporary) {
    ScratchFolder folder;
    // The temporary cannot be created: its name is taken by a folder.
    const auto blocked = folder / "blocked.ini";
    WriteAll(blocked, "old");
    std::filesystem::create_directories(TemporaryFor(blocked) / "inside");
    EXPECT_FALSE(kStore.Replace(blocked, "new"));
    EXPECT_EQ(ReadAll(blocked), "old");

    // The move fails: the target is a folder that is not empty.
    const auto folderTarget = folder / "folder.ini";
    std::filesystem::create_directories(folderTarget / "inside");
    EXPECT_FALSE(kStore.Replace(folderTarget, "new"));
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "inside"));
    EXPECT_FALSE(std::filesystem::exists(TemporaryFor(folderTarget)));

    // The folder does not exist.
    EXPECT_FALSE(kStore.Replace(folder / "missing" / "x.ini", "new"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(FileStoreTest, RenameGivesAFreeNameAndNeverReplaces) {
    ScratchFolder folder;
    WriteAll(folder / "a.dat", "a");
    WriteAll(folder / "taken.dat", "taken");
    EXPECT_EQ(kStore.Rename(folder / "a.dat", folder / "taken.dat"), RenameResult::TargetExists);
    EXPECT_EQ(ReadAll(folder / "a.dat"), "a");
    EXPECT_EQ(ReadAll(folder / "taken.dat"), "taken");

    EXPECT_EQ(kStore.Rename(folder / "a.dat", folder / "b.dat"), RenameResult::Renamed);
    EXPECT_FALSE(std::filesystem::exists(folder / "a.dat"));
    EXPECT_EQ(ReadAll(folder / "b.dat"), "a");

    EXPECT_EQ(kStore.Rename(folder / "a.dat", folder / "c.dat"), RenameResult::Failed);
    EXPECT_EQ(kStore.Rename(folder / "b.dat", folder / "missing" / "b.dat"), RenameResult::Failed);
    EXPECT_EQ(ReadAll(folder / "b.dat"), "a");
}

TEST(IniFileTest, AMissingFileReadsAsDefaultsAndIsCreatedByAWrite) {
    ScratchFolder folder;
    const IniFile file(folder / "config.ini", kPorts);
    unsigned char block[4] = {1, 2, 3, 4};
    EXPECT_EQ(file.ReadInt(u"Setting", u"CurrentProfile", -1), -1);
    EXPECT_EQ(file.ReadString(u"s", u"k", u"none"), u"none");
    EXPECT_FALSE(file.ReadStruct(u"s", u"k", block, sizeof block));
    EXPECT_EQ(block[0], 1);
    EXPECT_FALSE(std::filesystem::exists(file.Path()));

    EXPECT_TRUE(file.WriteInt(u"Setting", u"CurrentProfile", 2));
    EXPECT_TRUE(file.WriteStruct(u"s", u"k", block, sizeof block));
    EXPECT_EQ(ReadAll(file.Path()), "[Setting]\r\nCurrentProfile=2\r\n[s]\r\nk=010203040A\r\n");
    EXPECT_EQ(file.ReadInt(u"setting", u"currentprofile", -1), 2);
}

TEST(IniFileTest, EachOperationSeesTheFileAsItIsNow) {
    ScratchFolder folder;
    const IniFile file(folder / "config.ini", kPorts);
    ASSERT_TRUE(file.WriteString(u"OSDData", u"Message", u"one"));
    // Another program changes the file between two operations of ours.
    WriteAll(file.Path(), "[OSDData]\r\nMessage=two\r\n[MacroOSD]\r\nNumber=4\r\n");
    EXPECT_EQ(file.ReadString(u"OSDData", u"Message", u""), u"two");
    ASSERT_TRUE(file.WriteInt(u"Setting", u"CurrentProfile", 1));
    EXPECT_EQ(ReadAll(file.Path()),
              "[OSDData]\r\nMessage=two\r\n[MacroOSD]\r\nNumber=4\r\n[Setting]\r\nCurrentProfile=1\r\n");
}

TEST(IniFileTest, AFileThatCannotBeReadIsNotWrittenOver) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "config.ini" / "inside");
    const IniFile file(folder / "config.ini", kPorts);
    EXPECT_FALSE(file.Load().has_value());
    EXPECT_FALSE(file.WriteInt(u"Setting", u"CurrentProfile", 1));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "config.ini" / "inside"));
    EXPECT_EQ(file.ReadInt(u"Setting", u"CurrentProfile", -1), -1);
}

}  // namespace
}  // namespace tavrin
