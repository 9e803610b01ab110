// The shared settings area against the real Monitor stand-in, run as its own process with a
// served folder of its own per case; this program plays Option's main window.
#include "option/device/win32/shared_area.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/osd_protocol.h"
#include "common/wide_text.h"
#include "common/win32/language_library.h"
#include "option/device/win32/monitor_names.h"
#include "option/settings/config_file.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/scratch_folder.h"
#include "testing/settings_files_test_support.h"
#include "testing/win32/monitor_test_support.h"
#include "tools/monitor/apply_log.h"
#include "tools/monitor/image_fill.h"
#include "tools/monitor/monitor_command.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using monitor::kVerbDone;

using namespace monitor_testing;

std::unique_ptr<SettingsBlock> NewBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    return block;
}

std::unique_ptr<SettingsBlock> DefaultBlock() {
    auto block = NewBlock();
    ResetToDefaults(*block, NoLanguage{});
    return block;
}

bool SameBytes(const SettingsBlock& a, const SettingsBlock& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameTail(const SettingsBlock& a, const SettingsBlock& b) {
    return std::memcmp(reinterpret_cast<const char*>(&a) + kSettingsTailOffset,
                       reinterpret_cast<const char*>(&b) + kSettingsTailOffset,
                       sizeof a - kSettingsTailOffset) == 0;
}

void WriteImageFile(const fs::path& path, const SettingsBlock& image) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&image), sizeof image);
}

// An image that differs from the defaults everywhere a test looks.
std::unique_ptr<SettingsBlock> DistinctBlock() {
    auto block = DefaultBlock();
    block->CurrentProfile = 2;
    for (int p = 0; p < kProfileCount; ++p) {
        block->profiles[p].LtTimeout = 100 + p;
        block->profiles[p].DeviceStatus = 7 * p;
        block->profiles[p].standardkey[5] = static_cast<KeyCode>(40 + p);
    }
    block->profiles[4].ProFileName[0] = u'R';
    block->PollingChanged[3] = 1;
    return block;
}

class SharedAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(FindWindowW(nullptr, kMonitorWindowTitle), nullptr)
            << "another Monitor runs on this desktop";
        ASSERT_TRUE(option.Exists());
    }

    // Starts the stand-in, tells it `verbs`, then opens the mutex and the area as Option does.
    void StartAndOpen(const std::vector<std::vector<std::u16string>>& verbs = {}) {
        ASSERT_TRUE(standIn.Start(folder.Path()));
        for (const auto& verb : verbs) ASSERT_EQ(standIn.Verb(verb), kVerbDone);
        area.OpenSharedArea();
    }

    std::u16string InFolder(const wchar_t* name) { return FromWide((folder.Path() / name).wstring()); }

    testing::ScratchFolder folder;
    RecordingWindow option{kOptionWindowTitle};
    RecordingNotices notices;
    StandIn standIn;
    SharedArea area{notices};
};

TEST_F(SharedAreaTest, WithoutMonitorNothingOpensAndNothingIsSaid) {
    EXPECT_FALSE(area.OpenSharedArea());
    EXPECT_FALSE(area.HasMutex());
    EXPECT_FALSE(area.HasMapping());
    EXPECT_TRUE(notices.shown.empty());
    EXPECT_FALSE(area.IsOpen());
    auto block = DistinctBlock();
    auto before = std::make_unique<SettingsBlock>(*block);
    EXPECT_FALSE(area.ReadSharedSettings(*block));
    EXPECT_TRUE(SameBytes(*block, *before));
    EXPECT_FALSE(area.WriteSharedSettings(*block));
    EXPECT_FALSE(area.NotifyMonitor(ApplyKind::Edits));
}

TEST_F(SharedAreaTest, ReadsTheImageTheStandInServes) {
    // The served folder holds five full profile files and "CurrentProfile" 3.
    AnsiCodePageCodec codec;
    Win32FileStore store;
    const SettingsFiles files{folder.Path(), {codec, store}};
    auto stored = NewBlock();
    stored->CurrentProfile = 3;
    for (int p = 0; p < kProfileCount; ++p) testing::FillProfile(stored->profiles[p], p);
    fs::create_directories(folder.Path() / L"config");
    ASSERT_TRUE(SaveAllSettings(*stored, files));
    auto served = NewBlock();
    monitor::FillImageFromFolder(*served, files, NoLanguage{});
    ASSERT_EQ(served->CurrentProfile, 3);
    ASSERT_EQ(served->profiles[4].TotalMacro, stored->profiles[4].TotalMacro);

    StartAndOpen();
    ASSERT_TRUE(area.IsOpen());
    ASSERT_TRUE(area.HasMutex());
    EXPECT_TRUE(notices.shown.empty());
    auto read = NewBlock();
    ASSERT_TRUE(area.ReadSharedSettings(*read));
    EXPECT_TRUE(SameBytes(*read, *served));

    // An image the stand-in is given arrives whole, tail included.
    auto distinct = DistinctBlock();
    WriteImageFile(folder.Path() / L"image.bin", *distinct);
    ASSERT_EQ(standIn.Verb({u"changed", InFolder(L"image.bin")}), kVerbDone);
    ASSERT_TRUE(option.WaitFor(MSG_SETTINGS_CHANGED));
    ASSERT_TRUE(area.ReadSharedSettings(*read));
    EXPECT_TRUE(SameBytes(*read, *distinct));

    // Closing lets go of the mapping itself: the stand-in can make a fresh one under its name.
    area.CloseSharedArea();
    EXPECT_FALSE(area.IsOpen());
    EXPECT_FALSE(area.ReadSharedSettings(*read));
    EXPECT_EQ(standIn.Verb({u"full-mapping"}), kVerbDone);
}

// A fresh folder has no profile files: the stand-in serves the default profiles, named as
// Option names them, from the folder's language library ("Profile #1", not " #1").
TEST_F(SharedAreaTest, AFreshFolderIsServedWithOptionsDefaultProfileNames) {
    ASSERT_TRUE(fs::copy_file(BinFolder() / L"lan.dll", folder.Path() / L"lan.dll"));
    const LanguageLibrary language((folder.Path().wstring() + L"\\"));
    ASSERT_TRUE(language.Loaded());
    ASSERT_FALSE(language.Text(kDefaultProfileNameString).empty());
    StartAndOpen();
    auto read = NewBlock();
    ASSERT_TRUE(area.ReadSharedSettings(*read));
    auto expected = NewBlock();
    ResetToDefaults(*expected, language);
    for (int p = 0; p < kProfileCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(std::u16string(read->profiles[p].ProFileName), std::u16string(expected->profiles[p].ProFileName));
    }
    EXPECT_EQ(std::u16string(read->profiles[0].ProFileName), language.Text(kDefaultProfileNameString) + u" #1");
}

TEST_F(SharedAreaTest, AppliesReachTheStandInWithTheirKindAndFlags) {
    StartAndOpen();
    ASSERT_TRUE(area.IsOpen());
    auto saved = DefaultBlock();

    struct Case {
        const char* name;
        ApplyKind kind;
        void (*edit)(SettingsBlock&);
    };
    const Case cases[] = {
        {"nothing edited", ApplyKind::Edits, [](SettingsBlock&) {}},
        {"profile 0 to 3", ApplyKind::Edits, [](SettingsBlock& b) { b.CurrentProfile = 3; }},
        {"lighting and an entry", ApplyKind::Edits,
         [](SettingsBlock& b) {
             b.profiles[2].LtSwitch = 6;
             b.profiles[4].MacroKeyInfo[29].action = 1;
         }},
        {"polling, switch and keys", ApplyKind::Edits,
         [](SettingsBlock& b) {
             b.profiles[1].PollingRate = 3;
             b.profiles[1].ModifyKey[2] = 0;
             b.profiles[0].standardkey[0] = 0;
             b.profiles[3].HDDKeyboard = 0;
         }},
        {"reset", ApplyKind::AfterReset, [](SettingsBlock& b) { MarkAllChanged(b); }},
    };
    std::size_t lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto working = std::make_unique<SettingsBlock>(*saved);
        c.edit(*working);
        if (c.kind == ApplyKind::Edits) ComputeChangeFlags(*saved, *working);
        ASSERT_TRUE(area.WriteSharedSettings(*working));
        ASSERT_TRUE(area.NotifyMonitor(c.kind));
        ASSERT_TRUE(option.WaitFor(MSG_APPLY_DONE));

        const auto log = LogLines(folder.Path());
        ASSERT_EQ(log.size(), ++lines);
        auto logged = NewBlock();
        int kind = -1;
        ASSERT_TRUE(monitor::ParseApplyLine(log.back(), kind, *logged)) << log.back();
        EXPECT_EQ(kind, static_cast<int>(c.kind));
        EXPECT_EQ(logged->CurrentProfile, working->CurrentProfile);
        EXPECT_TRUE(SameTail(*logged, *working)) << log.back();
    }
}

TEST_F(SharedAreaTest, StandInAnswersAfterItsDelayOrNever) {
    StartAndOpen({{u"reply-delay", u"never"}});
    auto image = DefaultBlock();
    ASSERT_TRUE(area.WriteSharedSettings(*image));
    ASSERT_TRUE(area.NotifyMonitor(ApplyKind::Edits));
    for (int tries = 0; tries < 100 && LogLines(folder.Path()).empty(); ++tries) Sleep(50);
    ASSERT_EQ(LogLines(folder.Path()).size(), 1u);
    for (const auto& message : option.Drain(500)) EXPECT_NE(message.number, MSG_APPLY_DONE);

    ASSERT_EQ(standIn.Verb({u"reply-delay", u"200"}), kVerbDone);
    ASSERT_TRUE(area.NotifyMonitor(ApplyKind::Edits));
    EXPECT_TRUE(option.WaitFor(MSG_APPLY_DONE));
}

TEST_F(SharedAreaTest, StandInChangesReachOptionsWindow) {
    StartAndOpen();
    auto distinct = DistinctBlock();
    WriteImageFile(folder.Path() / L"image.bin", *distinct);

    struct Case {
        std::vector<std::u16string> verb;
        UINT message;
        void (*expect)(SettingsBlock& expected);  // on the image before the verb
    };
    const Case cases[] = {
        {{u"profile", u"3"}, MSG_DEVICE_CHANGED, [](SettingsBlock& b) { b.CurrentProfile = 3; }},
        {{u"keyboard", u"LtSwitch", u"6", u"ModifyKey2", u"0", u"DeviceStatus", u"12"},
         MSG_DEVICE_CHANGED,
         [](SettingsBlock& b) {
             b.profiles[3].LtSwitch = 6;
             b.profiles[3].ModifyKey[2] = 0;
             b.profiles[3].DeviceStatus = 12;
         }},
        {{u"reload", InFolder(L"image.bin")},
         MSG_SETTINGS_RELOAD,
         [](SettingsBlock& b) { b = *DistinctBlock(); }},
        {{u"profile", u"0"}, MSG_DEVICE_CHANGED, [](SettingsBlock& b) { b.CurrentProfile = 0; }},
        {{u"changed"}, MSG_SETTINGS_CHANGED, [](SettingsBlock& b) { b = *DefaultBlock(); }},
    };
    auto expected = NewBlock();
    ASSERT_TRUE(area.ReadSharedSettings(*expected));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.verb[0].begin(), c.verb[0].end()));
        ASSERT_EQ(standIn.Verb(c.verb), kVerbDone);
        ASSERT_TRUE(option.WaitFor(c.message));
        c.expect(*expected);
        auto read = NewBlock();
        ASSERT_TRUE(area.ReadSharedSettings(*read));
        EXPECT_TRUE(SameBytes(*read, *expected));
    }
    EXPECT_TRUE(option.Drain(100).empty());
    // An image file of another size is refused and changes nothing.
    std::ofstream(folder.Path() / L"short.bin", std::ios::binary) << "short";
    EXPECT_EQ(standIn.Verb({u"reload", InFolder(L"short.bin")}), monitor::kVerbFailed);
    EXPECT_TRUE(option.Drain(100).empty());
}

TEST_F(SharedAreaTest, OsdRequestsAndKeys) {
    RecordingWindow osd(kOsdWindowName);
    ASSERT_TRUE(osd.Exists());
    StartAndOpen();
    const std::string config = (folder.Path() / L"config.ini").string();
    auto key = [&](const char* section, const char* name) {
        char value[200] = {};
        GetPrivateProfileStringA(section, name, "(none)", value, sizeof value, config.c_str());
        return std::string(value);
    };

    struct Case {
        std::vector<std::u16string> verb;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {{u"profile", u"4"}, kOsdShowRequest, kOsdProfile, MAKELPARAM(0, 4)},
        {{u"message", u"Race mode"}, kOsdShowRequest, kOsdMessage, 0},
        {{u"macro", u"21", u"Boost"}, kOsdShowRequest, kOsdMacro, 0},
        {{u"osd-appearance", u"3", u"7"}, kOsdAppearanceRequest, 0, MAKELPARAM(7, 3)},
        {{u"osd-clear"}, kOsdShowRequest, kOsdRemove, 0},
        {{u"osd-close"}, kOsdShowRequest, kOsdClose, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.verb[0].begin(), c.verb[0].end()));
        ASSERT_EQ(standIn.Verb(c.verb), kVerbDone);
        const auto got = osd.WaitFor(c.message);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->wParam, c.wParam);
        EXPECT_EQ(got->lParam, c.lParam);
    }
    // The keys were in place before the requests went out.
    EXPECT_EQ(key(kOsdMessageSection, kOsdMessageKey), "Race mode");
    EXPECT_EQ(key(kOsdMacroSection, kOsdMacroNumberKey), "21");
    EXPECT_EQ(key(kOsdMacroSection, kOsdMacroNameKey), "Boost");

    ASSERT_EQ(standIn.Verb({u"osd-setting", u"2", u"8"}), kVerbDone);
    unsigned char record[kOsdSettingRecordBytes] = {};
    ASSERT_TRUE(
        GetPrivateProfileStructA(kOsdSettingSection, kOsdSettingKey, record, sizeof record, config.c_str()));
    std::int32_t colour = 0, transparency = 0;
    std::memcpy(&colour, record + kOsdColourOffset, 4);
    std::memcpy(&transparency, record + kOsdTransparencyOffset, 4);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(transparency, 8);
}

TEST_F(SharedAreaTest, AbandonedMutexFailsOneWaitAndIsGivenBack) {
    StartAndOpen({{u"abandon-mutex"}});
    ASSERT_TRUE(area.IsOpen());
    ASSERT_TRUE(area.HasMutex());
    auto block = DistinctBlock();
    auto before = std::make_unique<SettingsBlock>(*block);
    EXPECT_FALSE(area.ReadSharedSettings(*block));
    EXPECT_TRUE(SameBytes(*block, *before));

    // Had the failed wait kept the mutex, the stand-in could not take it for this apply.
    auto image = DefaultBlock();
    image->CurrentProfile = 1;
    image->CurrentProfileChanged = 1;
    ASSERT_TRUE(area.WriteSharedSettings(*image));
    ASSERT_TRUE(area.NotifyMonitor(ApplyKind::Edits));
    ASSERT_TRUE(option.WaitFor(MSG_APPLY_DONE, 10000));
    const auto log = LogLines(folder.Path());
    ASSERT_EQ(log.size(), 1u);
    auto logged = NewBlock();
    int kind = -1;
    ASSERT_TRUE(monitor::ParseApplyLine(log[0], kind, *logged)) << log[0];
    EXPECT_TRUE(SameTail(*logged, *image));
}

TEST_F(SharedAreaTest, WithoutMutexNothingIsCopiedEitherWay) {
    StartAndOpen({{u"drop-mutex"}});
    ASSERT_TRUE(area.IsOpen());
    EXPECT_FALSE(area.HasMutex());
    auto block = DistinctBlock();
    auto before = std::make_unique<SettingsBlock>(*block);
    EXPECT_FALSE(area.ReadSharedSettings(*block));
    EXPECT_TRUE(SameBytes(*block, *before));
    EXPECT_FALSE(area.WriteSharedSettings(*block));

    ASSERT_EQ(standIn.Verb({u"restore-mutex"}), kVerbDone);
    SharedArea second(notices);
    ASSERT_TRUE(second.OpenSharedArea());
    ASSERT_TRUE(second.HasMutex());
    auto area2 = NewBlock();
    ASSERT_TRUE(second.ReadSharedSettings(*area2));
    EXPECT_TRUE(SameBytes(*area2, *DefaultBlock()));
}

TEST(SharedAreaMappingTest, MappingSmallerThanAnImageCountsAsUnmappable) {
    struct Case {
        int bytes;
        bool opens;
    };
    const Case cases[] = {
        {monitor::kShortMappingBytes, false},  // 31 whole pages: VirtualQuery says 126,976
        {4096, false},
        {1, false},
        {static_cast<int>(sizeof(SettingsBlock)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        testing::ScratchFolder folder;
        StandIn standIn;
        ASSERT_TRUE(standIn.Start(folder.Path()));
        ASSERT_EQ(standIn.Verb({u"short-mapping", FromWide(std::to_wstring(c.bytes))}), kVerbDone);
        RecordingNotices notices;
        SharedArea area(notices);
        EXPECT_EQ(area.OpenSharedArea(), c.opens);
        EXPECT_TRUE(area.HasMutex());
        EXPECT_EQ(area.IsOpen(), c.opens);
        EXPECT_TRUE(area.HasMapping());
        auto block = DistinctBlock();
        auto before = std::make_unique<SettingsBlock>(*block);
        EXPECT_EQ(area.ReadSharedSettings(*block), c.opens);
        EXPECT_EQ(area.WriteSharedSettings(*before), c.opens);
        if (c.opens) {
            EXPECT_TRUE(notices.shown.empty());
        } else {
            EXPECT_TRUE(SameBytes(*block, *before));
            EXPECT_EQ(notices.shown, std::vector<std::u16string>{u"Could not map view of file."});
        }
    }
}

HWND WaitForWindow(const wchar_t* windowClass, const wchar_t* title) {
    for (int tries = 0; tries < 200; ++tries) {
        if (HWND window = FindWindowW(windowClass, title)) return window;
        Sleep(25);
    }
    return nullptr;
}

TEST(MonitorProgramTest, StartsTheFoldersOsdAndEndsItWhenItQuits) {
    testing::ScratchFolder folder;
    const fs::path osdProgram = BinFolder() / L"OSD.exe";
    if (!fs::exists(osdProgram)) GTEST_SKIP() << "OSD.exe is not built";
    fs::copy_file(osdProgram, folder.Path() / L"OSD.exe");
    ProcessHandle osd;
    {
        StandIn standIn;
        ASSERT_TRUE(standIn.Start(folder.Path(), {}));
        HWND osdWindow = WaitForWindow(nullptr, kOsdWindowName);
        ASSERT_NE(osdWindow, nullptr);
        DWORD osdId = 0;
        GetWindowThreadProcessId(osdWindow, &osdId);
        osd.Reset(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, osdId));
        ASSERT_TRUE(osd);

        ASSERT_EQ(standIn.Verb({u"message", u"Race mode"}), kVerbDone);
        EXPECT_NE(WaitForWindow(kOsdOverlayClass, nullptr), nullptr);
    }
    const bool ended = WaitForSingleObject(osd.Get(), kWaitMs) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(osd.Get(), 99);
    EXPECT_TRUE(ended);
}

TEST(MonitorProgramTest, VerbsFromTheCommandLine) {
    testing::ScratchFolder folder;
    RecordingWindow option(kOptionWindowTitle);
    EXPECT_EQ(RunMonitor({L"ping"}), monitor::kNoStandIn);
    {
        StandIn standIn;
        ASSERT_TRUE(standIn.Start(folder.Path()));
        EXPECT_EQ(RunMonitor({L"profile", L"2"}), kVerbDone);
        EXPECT_TRUE(option.WaitFor(MSG_DEVICE_CHANGED));
        EXPECT_EQ(RunMonitor({L"profile", L"7"}), monitor::kVerbRejected);
        EXPECT_EQ(RunMonitor({L"--bogus"}), monitor::kVerbRejected);
        EXPECT_EQ(RunMonitor({L"--help"}), kVerbDone);
        // A second stand-in refuses to serve while one runs.
        testing::ScratchFolder other;
        EXPECT_EQ(RunMonitor({L"--no-osd", other.Path().wstring()}), monitor::kVerbFailed);
        EXPECT_EQ(RunMonitor({L"quit"}), kVerbDone);
    }
    EXPECT_EQ(RunMonitor({L"ping"}), monitor::kNoStandIn);
}

}  // namespace
}  // namespace tavrin
