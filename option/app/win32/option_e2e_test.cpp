// The real Option.exe, with and without the real Monitor stand-in, as processes in a fresh
// program folder per case, driven by real input at the buttons' places in the skin files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "option/app/win32/option_e2e_support.h"
#include "option/device/win32/monitor_names.h"
#include "option/settings/config_file.h"
#include "option/settings/text_field.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "tools/monitor/apply_log.h"

namespace tavrin {
namespace {

using namespace e2e;
using monitor_testing::LogLines;
using monitor_testing::StandIn;
using monitor_testing::TempFolder;

constexpr wchar_t kMainSkin[] = L"skin_Config.ini";
constexpr wchar_t kResetSkin[] = L"skin_reset_warn.ini";
constexpr int kSelector3 = 12;
constexpr int kOk = 20;
constexpr int kApply = 21;
constexpr int kCancel = 22;
constexpr int kReset = 25;

std::unique_ptr<SettingsBlock> NewBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    return block;
}

// Five profile files named "<tag> 0" .. "<tag> 4" and "CurrentProfile" 0.
void WriteNamedProfiles(const fs::path& folder, const std::u16string& tag) {
    AnsiCodePageCodec codec;
    Win32FileStore store;
    auto block = NewBlock();
    ResetToDefaults(*block, NoLanguage());
    block->CurrentProfile = 0;
    for (int i = 0; i < kProfileCount; ++i)
        SetText(block->profiles[i].ProFileName, tag + u" " + std::u16string(1, char16_t(u'0' + i)));
    ASSERT_TRUE(SaveAllSettings(*block, SettingsFiles{folder, {codec, store}}));
}

std::wstring ProfileName(const fs::path& folder, int profile) {
    wchar_t name[260] = L"";
    const std::wstring path = (folder / L"config" / (L"Default" + std::to_wstring(profile) + L".gkp")).wstring();
    GetPrivateProfileStringW(L"Setting", L"ProFileName", L"", name, 260, path.c_str());
    return name;
}

int CurrentProfileInFile(const fs::path& folder) {
    return static_cast<int>(
        GetPrivateProfileIntW(L"Setting", L"CurrentProfile", -9, (folder / L"config.ini").wstring().c_str()));
}

// The stand-in's log lines, waiting up to `timeoutMs` for at least `count` of them.
std::vector<std::string> WaitLog(const fs::path& folder, std::size_t count, DWORD timeoutMs = 8000) {
    const DWORD start = GetTickCount();
    auto lines = LogLines(folder);
    while (lines.size() < count && GetTickCount() - start < timeoutMs) {
        Sleep(50);
        lines = LogLines(folder);
    }
    return lines;
}

bool SameTail(const SettingsBlock& a, const SettingsBlock& b) {
    return std::memcmp(reinterpret_cast<const char*>(&a) + kSettingsTailOffset,
                       reinterpret_cast<const char*>(&b) + kSettingsTailOffset, sizeof a - kSettingsTailOffset) == 0;
}

class OptionEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { StageProgramFolder(folder.Path()); }

    // Option started in the folder, with its main window shown and idle.
    HWND StartOption() {
        if (!option.Start(folder.Path())) return nullptr;
        HWND window = option.WaitWindow(kOptionWindowTitle);
        if (window) Settle(option.Process(), 500);
        return window;
    }
    void Click(HWND window, int key, const wchar_t* skin = kMainSkin) {
        ClickButton(window, SkinButton(folder.Path(), skin, key));
    }

    TempFolder folder;
    OptionProcess option;
};

TEST_F(OptionEndToEnd, ShowsTheStandInsProfilesAndAppliesTheSelectedOneWithOnlyItsFlag) {
    WriteNamedProfiles(folder.Path(), u"Stand-in");
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    // From here on only the stand-in's area holds those names.
    fs::remove_all(folder.Path() / L"config");
    fs::create_directories(folder.Path() / L"config");

    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Screenshot(window, L"main_window"));
    Click(window, kSelector3);
    Click(window, kApply);

    const auto lines = WaitLog(folder.Path(), 1);
    ASSERT_EQ(lines.size(), 1u);
    int kind = -1;
    auto applied = NewBlock();
    ASSERT_TRUE(monitor::ParseApplyLine(lines[0], kind, *applied)) << lines[0];
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(applied->CurrentProfile, 2);
    auto expected = NewBlock();
    expected->CurrentProfileChanged = 1;
    EXPECT_TRUE(SameTail(*applied, *expected)) << lines[0];
    EXPECT_EQ(CurrentProfileInFile(folder.Path()), 2);
    EXPECT_EQ(ProfileName(folder.Path(), 0), L"Stand-in 0");
    EXPECT_EQ(ProfileName(folder.Path(), 4), L"Stand-in 4");
    EXPECT_NE(option.WaitExit(0), 0) << "Apply alone keeps the window open";
}

TEST_F(OptionEndToEnd, OkClosesAtOnceWhileTheMonitorHasNotAnswered) {
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path(), {L"--no-osd", L"--reply-delay=never"}));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    Click(window, kOk);
    EXPECT_EQ(option.WaitExit(5000), 0);
    EXPECT_EQ(WaitLog(folder.Path(), 1).size(), 1u);
}

TEST_F(OptionEndToEnd, WithoutTheMonitorOkWritesTheFilesAndCloses) {
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(fs::exists(folder.Path() / L"config.ini"));
    Click(window, kOk);
    EXPECT_EQ(option.WaitExit(5000), 0);
    EXPECT_EQ(CurrentProfileInFile(folder.Path()), 0);
    for (int i = 0; i < kProfileCount; ++i)
        EXPECT_TRUE(fs::exists(folder.Path() / L"config" / (L"Default" + std::to_wstring(i) + L".gkp"))) << i;
}

TEST_F(OptionEndToEnd, CancelAfterAnEditLeavesTheFilesAsTheyWere) {
    WriteNamedProfiles(folder.Path(), u"Kept");
    const auto before = [&] {
        std::vector<std::string> files;
        for (const fs::path& file : {folder.Path() / L"config.ini", folder.Path() / L"config" / L"Default2.gkp"}) {
            std::ifstream in(file, std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files;
    };
    const auto original = before();
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    Click(window, kSelector3);
    Click(window, kCancel);
    EXPECT_EQ(option.WaitExit(5000), 0);
    EXPECT_EQ(before(), original);
}

TEST_F(OptionEndToEnd, ASecondStartEndsSilentlyAndOneWindowShows) {
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    OptionProcess second;
    ASSERT_TRUE(second.Start(folder.Path()));
    EXPECT_EQ(second.WaitExit(10000), 0);
    EXPECT_EQ(second.WaitWindow(nullptr, 200), nullptr);
    EXPECT_EQ(CountWindows(kOptionWindowTitle), 1);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(OptionEndToEnd, EnterAndEscapeReachTheWindowAndDoNothing) {
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    // The keys will land in the main window: it is the active window of its thread.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread));
    ASSERT_EQ(thread.hwndActive, window);

    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    Settle(option.Process());
    EXPECT_EQ(option.WaitExit(500), -1) << "Enter or Escape closed the window";
    EXPECT_TRUE(LogLines(folder.Path()).empty()) << "Enter or Escape applied";
    // The same way in, a key with an effect: Alt+F4 closes, so the keys above did arrive.
    PressKey(VK_F4, true);
    EXPECT_EQ(option.WaitExit(5000), 0);
    EXPECT_TRUE(LogLines(folder.Path()).empty());
}

TEST_F(OptionEndToEnd, ResetAsksFirstAndThenAppliesKindOneWithEveryFlag) {
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);

    // Cancel leaves everything as it was.
    Click(window, kReset);
    HWND question = option.WaitOtherWindow(window);
    ASSERT_NE(question, nullptr);
    Settle(option.Process());
    Click(question, 2, kResetSkin);
    Settle(option.Process());
    EXPECT_FALSE(IsWindowVisible(question));
    EXPECT_TRUE(LogLines(folder.Path()).empty());

    Click(window, kReset);
    question = option.WaitOtherWindow(window);
    ASSERT_NE(question, nullptr);
    Settle(option.Process());
    EXPECT_TRUE(Screenshot(question, L"reset_dialog"));
    Click(question, 1, kResetSkin);

    const auto lines = WaitLog(folder.Path(), 1);
    ASSERT_EQ(lines.size(), 1u);
    int kind = -1;
    auto applied = NewBlock();
    ASSERT_TRUE(monitor::ParseApplyLine(lines[0], kind, *applied)) << lines[0];
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(applied->CurrentProfile, 0);
    auto expected = NewBlock();
    MarkAllChanged(*expected);
    EXPECT_TRUE(SameTail(*applied, *expected)) << lines[0];
}

}  // namespace
}  // namespace tavrin
