#include "option/settings/profile_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/settings/text_field.h"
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

class CountingStore final : public FileStore {
public:
    ReadResult Read(const std::filesystem::path& path, std::string& out) const override {
        return kStore.Read(path, out);
    }
    bool Replace(const std::filesystem::path& target, std::string_view bytes) const override {
        ++count;
        return kStore.Replace(target, bytes);
    }
    RenameResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        return kStore.Rename(from, to);
    }
    mutable int count = 0;
};

// Every field that the file stores is equal; the reserved word and DeviceStatus are not stored.
void ExpectSameStoredFields(const ProfileRecord& expected, const ProfileRecord& actual) {
    ProfileRecord a = expected;
    a.reserved = actual.reserved;
    a.DeviceStatus = actual.DeviceStatus;
    EXPECT_EQ(ToUtf8(TextIn(actual.ProFileName)), ToUtf8(TextIn(expected.ProFileName)));
    EXPECT_EQ(ToUtf8(TextIn(actual.GameFile)), ToUtf8(TextIn(expected.GameFile)));
    EXPECT_EQ(std::memcmp(&a, &actual, sizeof a), 0);
}

TEST(ProfileFilesTest, ASavedProfileLoadsBackByteForByte) {
    ScratchFolder folder;
    for (int seed = 0; seed < 5; ++seed) {
        ProfileRecord saved;
        FillProfile(saved, seed);
        const auto path = folder / ("Default" + std::to_string(seed) + ".gkp");
        ASSERT_TRUE(SaveProfileFile(saved, path, kPorts));
        ProfileRecord loaded;
        std::memset(&loaded, 0xAB, sizeof loaded);
        LoadProfileFile(loaded, path, kPorts);
        ExpectSameStoredFields(saved, loaded);
        EXPECT_EQ(loaded.reserved, static_cast<std::int32_t>(0xABABABAB));
    }
}

TEST(ProfileFilesTest, ASaveIsOneReplaceWithTheResultOfTheSingleWritesInOrder) {
    ScratchFolder folder;
    const std::string start =
        "; exported by hand\r\n[Setting]\r\nLtFlag = 0\r\nUnknown=keep\r\n\r\n"
        "[Other]\r\nx=1\r\n[Setting]\r\nProFileName=second section\r\n";
    ProfileRecord record;
    FillProfile(record, 0);

    const auto batched = folder / "batched.gkp";
    WriteAll(batched, start);
    CountingStore counting;
    ASSERT_TRUE(SaveProfileFile(record, batched, IniPorts{kCodec, counting}));
    EXPECT_EQ(counting.count, 1);

    const auto single = folder / "single.gkp";
    WriteAll(single, start);
    const IniFile file(single, kPorts);
    const std::u16string s = u"Setting";
    file.WriteString(s, u"ProFileName", TextIn(record.ProFileName));
    file.WriteString(s, u"GameFile", TextIn(record.GameFile));
    const std::pair<const char16_t*, std::int32_t> ints[] = {
        {u"MediaOption", record.MediaOption},
        {u"HDDKeyboard", record.HDDKeyboard},
        {u"TotalMacro", record.TotalMacro},
        {u"LtSwitch", record.LtSwitch},
        {u"LtEffectType", record.LtEffectType},
        {u"LtFlag ", record.LtFlag},
        {u"LtPulsation", record.LtPulsation},
        {u"LtColor", record.LtColor},
        {u"LtControl", record.LtControl},
        {u"LtSaving", record.LtSaving},
        {u"LtTimeout", record.LtTimeout},
        {u"PollingRate", record.PollingRate},
        {u"ReportDelayTimes", record.ReportDelayTimes},
    };
    for (const auto& [key, value] : ints) file.WriteInt(s, key, value);
    for (int i = 0; i < 6; ++i) {
        file.WriteInt(s, u"ModifyKey" + FromUtf8(std::to_string(i)).value(), record.ModifyKey[i]);
    }
    file.WriteStruct(s, u"AColor", record.AColor, 32);
    file.WriteStruct(s, u"BColor", record.BColor, 32);
    file.WriteStruct(s, u"CColor", record.CColor, 32);
    file.WriteStruct(s, u"DColor", record.DColor, 32);
    file.WriteStruct(s, u"EColor", record.EColor, 32);
    file.WriteStruct(s, u"FColor", record.FColor, 32);
    file.WriteStruct(s, u"ColorOptions", record.ColorOptions, 24);
    file.WriteStruct(s, u"ColorFlag", record.ColorFlag, 8);
    file.WriteStruct(s, u"standardkey", record.standardkey, 104);
    for (int i = 0; i < kEntryCount; ++i) {
        file.WriteStruct(s, u"MacroKeyInfo" + FromUtf8(std::to_string(i)).value(), &record.MacroKeyInfo[i],
                         796);
    }
    EXPECT_EQ(ReadAll(batched), ReadAll(single));
    const std::string saved = ReadAll(batched);
    EXPECT_NE(saved.find("Unknown=keep"), std::string::npos);
    EXPECT_NE(saved.find("; exported by hand"), std::string::npos);
}

// A new file spells every key exactly as the device software reads it, the blank after
// "LtFlag" included: readers that compare keys byte for byte would miss a trimmed one.
TEST(ProfileFilesTest, ANewFileSpellsEveryKeyAsTheDeviceSoftwareReadsIt) {
    ScratchFolder folder;
    ProfileRecord record;
    FillProfile(record, 3);
    SetText(record.ProFileName, u"Plain");  // an ANSI file, read here byte for byte
    SetText(record.GameFile, u"C:\\game.exe");
    const auto path = folder / "new.gkp";
    ASSERT_TRUE(SaveProfileFile(record, path, kPorts));
    std::vector<std::string> keys;
    const std::string saved = ReadAll(path);
    for (std::size_t at = 0; at < saved.size();) {
        std::size_t end = saved.find("\r\n", at);
        if (end == std::string::npos) end = saved.size();
        const std::string line = saved.substr(at, end - at);
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
        at = end + 2;
    }
    std::vector<std::string> expected = {
        "ProFileName",  "GameFile",    "MediaOption",      "HDDKeyboard",  "TotalMacro", "LtSwitch",
        "LtEffectType", "LtFlag ",     "LtPulsation",      "LtColor",      "LtControl",  "LtSaving",
        "LtTimeout",    "PollingRate", "ReportDelayTimes", "ModifyKey0",   "ModifyKey1", "ModifyKey2",
        "ModifyKey3",   "ModifyKey4",  "ModifyKey5",       "AColor",       "BColor",     "CColor",
        "DColor",       "EColor",      "FColor",           "ColorOptions", "ColorFlag",  "standardkey"};
    for (int i = 0; i < kEntryCount; ++i) expected.push_back("MacroKeyInfo" + std::to_string(i));
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(saved.rfind("[Setting]\r\n", 0), 0u);
}

TEST(ProfileFilesTest, AMissingOrUnreadableBlockLeavesItsFieldAndTheRestStillLoads) {
    ScratchFolder folder;
    ProfileRecord full;
    FillProfile(full, 1);
    const auto path = folder / "p.gkp";
    ASSERT_TRUE(SaveProfileFile(full, path, kPorts));
    const std::string good = ReadAll(path);
    const std::size_t at = good.find("standardkey=");
    const std::size_t end = good.find("\r\n", at);
    const std::string line = good.substr(at, end - at);
    const std::string variants[] = {
        "",                                                                  // no key at all
        line.substr(0, line.size() - 2),                                     // one byte short
        line + "00",                                                         // one byte long
        line.substr(0, line.size() - 1) + (line.back() == '0' ? "1" : "0"),  // checksum wrong
    };
    for (const std::string& variant : variants) {
        std::string content = good;
        content.replace(at, end - at, variant);
        WriteAll(path, content);
        ProfileRecord loaded;
        std::memset(&loaded, 0x5A, sizeof loaded);
        LoadProfileFile(loaded, path, kPorts);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded.standardkey), 104), std::string(104, '\x5A'))
            << variant;
        EXPECT_EQ(loaded.LtTimeout, full.LtTimeout);
        EXPECT_EQ(std::memcmp(loaded.MacroKeyInfo, full.MacroKeyInfo, sizeof full.MacroKeyInfo), 0);
    }
}

TEST(ProfileFilesTest, AnIncompleteFileGivesMinusOneAndEmptyTextsAndKeepsBlocks) {
    ScratchFolder folder;
    const auto path = folder / "p.gkp";
    WriteAll(path, "[Setting]\r\nLtFlag =1\r\nlttimeout=15\r\n");
    ProfileRecord loaded;
    FillProfile(loaded, 2);
    const ProfileRecord before = loaded;
    LoadProfileFile(loaded, path, kPorts);
    EXPECT_EQ(loaded.LtFlag, 1);
    EXPECT_EQ(loaded.LtTimeout, 15);
    EXPECT_EQ(loaded.MediaOption, -1);
    EXPECT_EQ(loaded.ModifyKey[5], -1);
    EXPECT_EQ(loaded.ReportDelayTimes, -1);
    EXPECT_TRUE(TextIn(loaded.ProFileName).empty());
    EXPECT_TRUE(TextIn(loaded.GameFile).empty());
    // The colour rows, ColorOptions and ColorFlag lie side by side.
    EXPECT_EQ(std::memcmp(loaded.AColor, before.AColor,
                          offsetof(ProfileRecord, ModifyKey) - offsetof(ProfileRecord, AColor)),
              0);
    EXPECT_EQ(std::memcmp(loaded.standardkey, before.standardkey, sizeof before.standardkey), 0);
    EXPECT_EQ(std::memcmp(loaded.MacroKeyInfo, before.MacroKeyInfo, sizeof before.MacroKeyInfo), 0);
}

TEST(ProfileFilesTest, LongTextsAreCutToTheirFields) {
    ScratchFolder folder;
    const auto path = folder / "p.gkp";
    std::u16string name(248, u'n');
    name += u"\U0001F3AE tail";  // the pair would straddle the last unit
    const std::u16string game(600, u'g');
    IniDocument document(kCodec);
    document.WriteString(u"Setting", u"ProFileName", name);
    document.WriteString(u"Setting", u"GameFile", game);
    WriteAll(path, document.Serialize());
    ProfileRecord loaded;
    FillProfile(loaded, 0);
    LoadProfileFile(loaded, path, kPorts);
    EXPECT_EQ(TextIn(loaded.ProFileName), std::u16string(248, u'n'));
    EXPECT_EQ(TextIn(loaded.GameFile), std::u16string(499, u'g'));
    EXPECT_EQ(loaded.GameFile[499], u'\0');
}

}  // namespace
}  // namespace tavrin
