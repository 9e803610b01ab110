// Option without its window, against the real Monitor stand-in: the start-up load, the apply
// round trip, the reset and the Monitor's messages, through the real shared area and files.
// This program plays Option's main window.
#include "option/app/win32/option_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "option/keys/assignment_entry.h"
#include "option/settings/config_file.h"
#include "option/settings/text_field.h"
#include "testing/scratch_folder.h"
#include "testing/settings_files_test_support.h"
#include "testing/win32/monitor_test_support.h"
#include "tools/monitor/apply_log.h"

namespace tavrin {
namespace {

using namespace monitor_testing;
using monitor::kVerbDone;
using monitor::ParseApplyLine;

class RecordingView final : public SessionView {
public:
    void RefreshAll() override { ++refreshes; }
    void EnterBusy() override { busy = true; }
    void LeaveBusy() override { busy = false; }
    int refreshes = 0;
    bool busy = false;
};

class RecordingNotices final : public NoticePort {
public:
    void ShowNotice(std::u16string_view text) override { shown.emplace_back(text); }
    std::vector<std::u16string> shown;
};

// The five profile files and "CurrentProfile" of a folder, each profile named after `tag`.
void WriteFolderSettings(const fs::path& folder, const std::u16string& tag, int current) {
    fs::create_directories(folder / "config");
    AnsiCodePageCodec codec;
    Win32FileStore store;
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    ResetToDefaults(*block, NoLanguage());
    block->CurrentProfile = current;
    for (int i = 0; i < kProfileCount; ++i) {
        SetText(block->profiles[i].ProFileName, tag + u" " + std::u16string(1, char16_t(u'0' + i)));
    }
    ASSERT_TRUE(SaveAllSettings(*block, SettingsFiles{folder, {codec, store}}));
}

std::u16string NameOf(const SettingsBlock& block, int profile) {
    return std::u16string(TextIn(block.profiles[profile].ProFileName));
}

class OptionServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Exists());
        WriteFolderSettings(optionFolder.Path(), u"Files", 1);
        WriteFolderSettings(monitorFolder.Path(), u"Device", 2);
    }
    void StartOption() {
        services = std::make_unique<OptionServices>(optionFolder.Path().wstring() + L"\\", view, &notices);
        services->GetSession().Start();
    }
    // Delivers what the stand-in posted to "TAVRIN VX60 Option", as the main window would.
    bool Deliver(UINT message) {
        const auto received = window.WaitFor(message);
        return received && services->GetSession().OnMonitorMessage(received->number);
    }
    SettingsBlock& Working() { return services->State().WorkingSettings(); }
    int LastApply(SettingsBlock& tail) {
        const std::vector<std::string> lines = LogLines(monitorFolder.Path());
        int kind = -1;
        if (lines.empty() || !ParseApplyLine(lines.back(), kind, tail)) return -1;
        return kind;
    }

    RecordingWindow window{kOptionWindowTitle};
    testing::ScratchFolder optionFolder, monitorFolder;
    RecordingView view;
    RecordingNotices notices;
    StandIn standIn;
    std::unique_ptr<OptionServices> services;
};

TEST_F(OptionServicesTest, WithoutMonitorTheProfilesComeFromTheFiles) {
    StartOption();
    EXPECT_FALSE(services->Channel().IsOpen());
    EXPECT_TRUE(notices.shown.empty());
    EXPECT_EQ(NameOf(Working(), 3), u"Files 3");
    EXPECT_EQ(Working().CurrentProfile, 1);
    EXPECT_GE(view.refreshes, 1);
    services->GetSession().Apply(ApplyKind::Edits);
    EXPECT_FALSE(view.busy);  // nobody to wait for
}

TEST_F(OptionServicesTest, WithMonitorTheImageComesFromTheAreaWithoutFlags) {
    ASSERT_TRUE(standIn.Start(monitorFolder.Path()));
    StartOption();
    ASSERT_TRUE(services->Channel().IsOpen());
    EXPECT_EQ(NameOf(Working(), 3), u"Device 3");
    EXPECT_EQ(Working().CurrentProfile, 2);
    const SettingsBlock& saved = services->State().SavedSettings();
    const auto* tail = reinterpret_cast<const unsigned char*>(&saved) + kSettingsTailOffset;
    EXPECT_TRUE(std::all_of(tail, tail + (sizeof saved - kSettingsTailOffset),
                            [](unsigned char b) { return b == 0; }));
}

TEST_F(OptionServicesTest, ApplyRoundTripCarriesExactlyTheChangedFlagsAndWritesTheFiles) {
    ASSERT_TRUE(standIn.Start(monitorFolder.Path()));
    StartOption();
    Working().profiles[1].LtTimeout = 77;
    KeyAssignment shortcut{};
    shortcut.action = kActionFirstShortcut;
    shortcut.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
    ASSERT_TRUE(StoreEntry(Working().profiles[4], 45, shortcut));
    services->GetSession().Apply(ApplyKind::Edits);
    EXPECT_TRUE(view.busy);
    ASSERT_TRUE(Deliver(MSG_APPLY_DONE));
    EXPECT_FALSE(view.busy);

    auto sent = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*sent);
    ASSERT_EQ(LastApply(*sent), static_cast<int>(ApplyKind::Edits));
    auto expected = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*expected);
    expected->LightingChanged[1] = 1;
    expected->KeyEntryChanged[4][0] = 1;
    expected->StandardKeysChanged[4] = 1;
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(sent.get()) + kSettingsTailOffset,
                          reinterpret_cast<const char*>(expected.get()) + kSettingsTailOffset,
                          sizeof(SettingsBlock) - kSettingsTailOffset),
              0)
        << LogLines(monitorFolder.Path()).back();

    const std::string config = testing::ReadAll(optionFolder.Path() / "config.ini");
    EXPECT_NE(config.find("CurrentProfile=2"), std::string::npos);
    EXPECT_NE(config.find("[HidAccessCode]"), std::string::npos);
    EXPECT_NE(testing::ReadAll(optionFolder.Path() / "config" / "Default1.gkp").find("LtTimeout=77"),
              std::string::npos);
}

TEST_F(OptionServicesTest, ResetSendsKindOneWithEveryFlag) {
    ASSERT_TRUE(standIn.Start(monitorFolder.Path()));
    StartOption();
    services->GetSession().ResetAllProfiles();
    ASSERT_TRUE(Deliver(MSG_APPLY_DONE));
    auto sent = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*sent);
    ASSERT_EQ(LastApply(*sent), static_cast<int>(ApplyKind::AfterReset));
    for (int p = 0; p < kProfileCount; ++p) {
        EXPECT_EQ(sent->LightingChanged[p], 1);
        EXPECT_EQ(sent->ModifyKeysChanged[p], 1);
        EXPECT_EQ(sent->KeyEntryChanged[p][31], 1);
    }
    EXPECT_EQ(sent->CurrentProfileChanged, 1);
    EXPECT_EQ(NameOf(Working(), 0), u" #1");  // no lan.dll in this folder
}

TEST_F(OptionServicesTest, TheMonitorsMessagesReachTheSession) {
    ASSERT_TRUE(standIn.Start(monitorFolder.Path()));
    StartOption();
    Session& session = services->GetSession();
    StorePlainCode(Working().profiles[3], 45, 20);  // an edit not applied yet

    ASSERT_EQ(standIn.Verb({u"profile", u"3"}), kVerbDone);
    ASSERT_EQ(standIn.Verb({u"keyboard", u"LtSwitch", u"9"}), kVerbDone);
    ASSERT_TRUE(Deliver(MSG_DEVICE_CHANGED));
    EXPECT_EQ(Working().CurrentProfile, 3);
    EXPECT_EQ(Working().profiles[3].standardkey[45], 20);
    EXPECT_EQ(Working().profiles[3].LtSwitch, 9);

    WriteFolderSettings(monitorFolder.Path(), u"Changed", 0);
    ASSERT_EQ(standIn.Verb({u"changed"}), kVerbDone);
    ASSERT_TRUE(Deliver(MSG_SETTINGS_CHANGED));
    EXPECT_EQ(NameOf(Working(), 1), u"Changed 1");
    EXPECT_EQ(Working().profiles[3].standardkey[45], DefaultKeyTable[45]);  // the edit is gone

    WriteFolderSettings(monitorFolder.Path(), u"Reloaded", 4);
    ASSERT_EQ(standIn.Verb({u"reload"}), kVerbDone);
    ASSERT_TRUE(Deliver(MSG_SETTINGS_RELOAD));
    EXPECT_EQ(NameOf(Working(), 1), u"Reloaded 1");
    EXPECT_EQ(Working().CurrentProfile, 4);
    EXPECT_TRUE(session.OnMonitorMessage(MSG_MONITOR_IGNORED));
    EXPECT_FALSE(session.OnMonitorMessage(WM_USER + 231 + 100));
}

TEST_F(OptionServicesTest, AnAreaWhoseImageCannotBeReadLeavesTheProfilesToTheFiles) {
    struct Case {
        const char* what;
        const char16_t* verb;
    } cases[] = {{"abandoned mutex", u"abandon-mutex"}, {"missing mutex", u"drop-mutex"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandIn monitor;
        ASSERT_TRUE(monitor.Start(monitorFolder.Path()));
        ASSERT_EQ(monitor.Verb({c.verb}), kVerbDone);
        StartOption();
        EXPECT_TRUE(services->Channel().IsOpen());
        EXPECT_EQ(NameOf(Working(), 2), u"Files 2");
        services->GetSession().Shutdown();
        services.reset();
    }
}

TEST_F(OptionServicesTest, AShortMappingIsAViewThatCannotBeMapped) {
    ASSERT_TRUE(standIn.Start(monitorFolder.Path()));
    ASSERT_EQ(standIn.Verb({u"short-mapping"}), kVerbDone);
    StartOption();
    EXPECT_FALSE(services->Channel().IsOpen());
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0], u"Could not map view of file.");
    EXPECT_EQ(NameOf(Working(), 0), u"Files 0");
}

TEST(ProgramFolder, IsTheModulesFolderWithItsBackslash) {
    const std::wstring folder = ProgramFolderOf(nullptr);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'\\');
    EXPECT_TRUE(fs::exists(fs::path(folder) / L"app_win32_tests.exe"));
}

}  // namespace
}  // namespace tavrin
