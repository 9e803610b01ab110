// The real Option.exe, with and without the real Monitor stand-in, as processes in a fresh
// program folder per case, driven by real input at the buttons' places in the skin files.
#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/wide_text.h"
#include "option/device/monitor_messages.h"
#include "option/device/win32/monitor_names.h"
#include "option/macros/macro_file.h"
#include "option/settings/config_file.h"
#include "option/settings/text_field.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/scratch_folder.h"
#include "testing/win32/option_e2e_fixture.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/option_e2e_support.h"
#include "tools/monitor/apply_log.h"

namespace tavrin {
namespace {

using namespace e2e;
using monitor_testing::LogLines;
using monitor_testing::StandIn;
using testing::ScratchFolder;

constexpr wchar_t kResetSkin[] = L"skin_reset_warn.ini";
constexpr wchar_t kProfileSkin[] = L"skin_profile.ini";
constexpr wchar_t kAdvancedSkin[] = L"skin_Advance.ini";

std::unique_ptr<SettingsBlock> NewBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    return block;
}

// The name "<tag> <i>" and the game file "C:\Games\<tag>\game<i>.exe" of profile i.
std::u16string TaggedName(const std::u16string& tag, int i) {
    return tag + u" " + std::u16string(1, char16_t(u'0' + i));
}
std::u16string TaggedGame(const std::u16string& tag, int i) {
    return u"C:\\Games\\" + tag + u"\\game" + std::u16string(1, char16_t(u'0' + i)) + u".exe";
}

// Five profile files with tagged names and game files, defaults otherwise, and "CurrentProfile" 0.
void WriteNamedProfiles(const fs::path& folder, const std::u16string& tag) {
    AnsiCodePageCodec codec;
    Win32FileStore store;
    auto block = NewBlock();
    ResetToDefaults(*block, NoLanguage());
    block->CurrentProfile = 0;
    for (int i = 0; i < kProfileCount; ++i) {
        SetText(block->profiles[i].ProFileName, TaggedName(tag, i));
        SetText(block->profiles[i].GameFile, TaggedGame(tag, i));
    }
    ASSERT_TRUE(SaveAllSettings(*block, SettingsFiles{folder, {codec, store}}));
}

std::wstring ProfileFile(const fs::path& folder, int profile) {
    return (folder / L"config" / (L"Default" + std::to_wstring(profile) + L".gkp")).wstring();
}

std::wstring ProfileText(const fs::path& folder, int profile, const wchar_t* key) {
    wchar_t text[600] = L"";
    GetPrivateProfileStringW(L"Setting", key, L"", text, 600, ProfileFile(folder, profile).c_str());
    return text;
}

std::wstring ProfileName(const fs::path& folder, int profile) {
    return ProfileText(folder, profile, L"ProFileName");
}

int ProfileInt(const fs::path& folder, int profile, const wchar_t* key) {
    return static_cast<int>(GetPrivateProfileIntW(L"Setting", key, -9, ProfileFile(folder, profile).c_str()));
}

int CurrentProfileInFile(const fs::path& folder) {
    return static_cast<int>(
        GetPrivateProfileIntW(L"Setting", L"CurrentProfile", -9, (folder / L"config.ini").wstring().c_str()));
}

// The stand-in's log lines, waiting up to `timeoutMs` for at least `count` of them.
bool SameTail(const SettingsBlock& a, const SettingsBlock& b) {
    return std::memcmp(reinterpret_cast<const char*>(&a) + kSettingsTailOffset,
                       reinterpret_cast<const char*>(&b) + kSettingsTailOffset,
                       sizeof a - kSettingsTailOffset) == 0;
}

class OptionEndToEnd : public OptionEndToEndTest {
protected:
    void Click(HWND window, int key, const wchar_t* skin = kMainSkin) {
        ClickButton(window, SkinButton(folder.Path(), skin, key));
    }
    // The one apply line of the stand-in's log, read back, once the apply has ended: Option
    // posts to the Monitor before it writes its files, so the log line alone says nothing of
    // them. Its busy state began before that post and ends only after the files are written
    // (the Monitor's answer waits in the same thread's queue), so Apply enabled again after the
    // line means the files hold the apply.
    void ExpectOneApply(ApplyKind applyKind, int currentProfile, const SettingsBlock& expectedTail) {
        const auto lines = WaitLog(folder.Path(), 1);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_TRUE(WaitApplyEnabled()) << "the apply did not end";
        int kind = -1;
        auto applied = NewBlock();
        ASSERT_TRUE(monitor::ParseApplyLine(lines[0], kind, *applied)) << lines[0];
        EXPECT_EQ(kind, static_cast<int>(applyKind));
        EXPECT_EQ(applied->CurrentProfile, currentProfile);
        EXPECT_TRUE(SameTail(*applied, expectedTail)) << lines[0];
    }

    bool WaitApplyEnabled(DWORD timeoutMs = 8000) {
        HWND window = option.WaitWindow(kOptionWindowTitle, 1000);
        HWND apply = window ? ChildAt(window, SkinButton(folder.Path(), kMainSkin, main_key::kApply)) : nullptr;
        if (apply == nullptr) return false;
        const DWORD start = GetTickCount();
        while (!IsWindowEnabled(apply)) {
            if (GetTickCount() - start >= timeoutMs) return false;
            Sleep(20);
        }
        return true;
    }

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
    // The window as it first shows, also the README's picture: the pointer away from it (an
    // earlier case may have left it over a key), and no tip showing.
    RECT client{};
    GetClientRect(window, &client);
    test::PointerTo(window, POINT{client.right + 40, client.bottom + 40});
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return test::ShownToolTipText(thread).empty(); }));
    EXPECT_TRUE(Screenshot(window, L"main_window"));
    Click(window, ProfileSelectorKey(2));
    Click(window, main_key::kApply);

    auto expected = NewBlock();
    expected->CurrentProfileChanged = 1;
    ExpectOneApply(ApplyKind::Edits, 2, *expected);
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
    Click(window, main_key::kOk);
    EXPECT_EQ(option.WaitExit(5000), 0);
    EXPECT_EQ(WaitLog(folder.Path(), 1).size(), 1u);
}

// A device service that never answers an apply: the busy state stays, and after a few seconds
// the bottom line says that the service has not answered yet, until the answer comes.
TEST_F(OptionEndToEnd, TheBottomLineTellsOfAnApplyTheMonitorHasNotAnswered) {
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path(), {L"--no-osd", L"--reply-delay=never"}));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    const DisplayScale scale = test::TestSkinScale();
    RECT line{scale.Px(30), scale.Px(632), scale.Px(280), scale.Px(648)};  // the start of the bottom line
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&line), 2);
    const test::Pixels idle = test::ScreenPixels(line);
    ASSERT_FALSE(idle.Empty());
    const auto shows = [&](const test::Pixels& expected) {
        return test::ScreenPixels(line).colours == expected.colours;
    };

    Click(window, main_key::kApply);
    ASSERT_EQ(WaitLog(folder.Path(), 1).size(), 1u);
    EXPECT_TRUE(shows(idle)) << "told at once, before the service had time to answer";
    const DWORD start = GetTickCount();
    while (shows(idle) && GetTickCount() - start < 15000) Sleep(100);
    EXPECT_FALSE(shows(idle)) << "nothing said after " << GetTickCount() - start << " ms";
    for (const int key : {main_key::kOk, main_key::kApply})
        EXPECT_FALSE(IsWindowEnabled(ChildAt(window, SkinButton(folder.Path(), kMainSkin, key)))) << key;
    EXPECT_TRUE(Screenshot(window, L"main_window_apply_unanswered"));

    // The answer, late.
    PostMessageW(window, MSG_APPLY_DONE, 0, 0);
    ASSERT_TRUE(WaitApplyEnabled()) << "the apply did not end";
    const DWORD answered = GetTickCount();
    while (!shows(idle) && GetTickCount() - answered < 5000) Sleep(50);
    EXPECT_TRUE(shows(idle)) << "the notice stayed after the answer";
}

TEST_F(OptionEndToEnd, WithoutTheMonitorOkWritesTheFilesAndCloses) {
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(fs::exists(folder.Path() / L"config.ini"));
    Click(window, main_key::kOk);
    EXPECT_EQ(option.WaitExit(5000), 0);
    EXPECT_EQ(CurrentProfileInFile(folder.Path()), 0);
    for (int i = 0; i < kProfileCount; ++i)
        EXPECT_TRUE(fs::exists(folder.Path() / L"config" / (L"Default" + std::to_wstring(i) + L".gkp"))) << i;
}

TEST_F(OptionEndToEnd, CancelAfterAnEditLeavesTheFilesAsTheyWere) {
    WriteNamedProfiles(folder.Path(), u"Kept");
    const auto before = [&] {
        std::vector<std::string> files;
        for (const fs::path& file :
             {folder.Path() / L"config.ini", folder.Path() / L"config" / L"Default2.gkp"}) {
            std::ifstream in(file, std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files;
    };
    const auto original = before();
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    Click(window, ProfileSelectorKey(2));
    Click(window, main_key::kCancel);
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
    Click(window, main_key::kReset);
    HWND question = option.WaitOtherWindow(window);
    ASSERT_NE(question, nullptr);
    Settle(option.Process());
    Click(question, 2, kResetSkin);
    Settle(option.Process());
    EXPECT_FALSE(IsWindowVisible(question));
    EXPECT_TRUE(LogLines(folder.Path()).empty());

    Click(window, main_key::kReset);
    question = option.WaitOtherWindow(window);
    ASSERT_NE(question, nullptr);
    Settle(option.Process());
    EXPECT_TRUE(Screenshot(question, L"reset_dialog"));
    Click(question, 1, kResetSkin);

    auto expected = NewBlock();
    MarkAllChanged(*expected);
    ExpectOneApply(ApplyKind::AfterReset, 0, *expected);
}

// The profile settings dialog, opened from the main window in either mode, on the current
// profile (the third, selected first), and ended by each of its three ways out; then Apply.
struct ProfileDialogCase {
    const char* label;
    int openKey;  // main window: filled or empty fields
    int endKey;   // dialog: confirm, cancel or close
    bool stores;
};
void PrintTo(const ProfileDialogCase& c, std::ostream* out) { *out << c.label; }

class ProfileDialogEndToEnd : public OptionEndToEnd,
                              public ::testing::WithParamInterface<ProfileDialogCase> {};

TEST_P(ProfileDialogEndToEnd, StoresANameAndAGameFileOnlyWhenConfirmed) {
    const ProfileDialogCase& c = GetParam();
    constexpr int kCurrent = 2;
    const std::wstring typedName = L"Night raid";
    const std::wstring typedGame = L"D:\\Play\\Raid Night\\raid.exe";
    WriteNamedProfiles(folder.Path(), u"Dialog");
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    Click(window, ProfileSelectorKey(2));
    Click(window, c.openKey);
    HWND dialog = option.WaitOtherWindow(window);
    ASSERT_NE(dialog, nullptr);
    Settle(option.Process());
    HWND nameField = ChildAt(dialog, SkinButton(folder.Path(), kProfileSkin, 1));
    HWND gameField = ChildAt(dialog, SkinButton(folder.Path(), kProfileSkin, 2));
    ASSERT_NE(nameField, nullptr);
    ASSERT_NE(gameField, nullptr);
    ASSERT_NE(nameField, gameField);
    const bool filled = c.openKey == main_key::kEditProfile;
    EXPECT_EQ(TextOf(nameField), filled ? ToWide(TaggedName(u"Dialog", kCurrent)) : L"");
    EXPECT_EQ(TextOf(gameField), filled ? ToWide(TaggedGame(u"Dialog", kCurrent)) : L"");
    if (filled && c.stores) {
        EXPECT_TRUE(Screenshot({window, dialog}, L"profile_dialog"));
    }

    for (const auto& [key, text] : {std::pair{1, typedName}, std::pair{2, typedGame}}) {
        Click(dialog, key, kProfileSkin);
        PressKey(VK_HOME);
        PressChord({VK_SHIFT, VK_END});
        TypeText(text);
    }
    EXPECT_EQ(TextOf(nameField), typedName);
    EXPECT_EQ(TextOf(gameField), typedGame);
    Click(dialog, c.endKey, kProfileSkin);
    Settle(option.Process());
    EXPECT_FALSE(IsWindowVisible(dialog));
    Click(window, main_key::kApply);

    auto expected = NewBlock();
    expected->CurrentProfileChanged = 1;  // the texts raise no flag of their own
    ExpectOneApply(ApplyKind::Edits, kCurrent, *expected);
    const std::wstring wantName = c.stores ? typedName : ToWide(TaggedName(u"Dialog", kCurrent));
    const std::wstring wantGame = c.stores ? typedGame : ToWide(TaggedGame(u"Dialog", kCurrent));
    EXPECT_EQ(ProfileText(folder.Path(), kCurrent, L"ProFileName"), wantName);
    EXPECT_EQ(ProfileText(folder.Path(), kCurrent, L"GameFile"), wantGame);
    auto image = NewBlock();
    ASSERT_TRUE(ReadSharedImage(*image));
    EXPECT_EQ(ToWide(TextIn(image->profiles[kCurrent].ProFileName)), wantName);
    EXPECT_EQ(ToWide(TextIn(image->profiles[kCurrent].GameFile)), wantGame);
    for (const int other : {0, 1, 3, 4}) {
        EXPECT_EQ(ProfileText(folder.Path(), other, L"ProFileName"), ToWide(TaggedName(u"Dialog", other)))
            << other;
        EXPECT_EQ(ProfileText(folder.Path(), other, L"GameFile"), ToWide(TaggedGame(u"Dialog", other)))
            << other;
        EXPECT_EQ(ToWide(TextIn(image->profiles[other].ProFileName)), ToWide(TaggedName(u"Dialog", other)))
            << other;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , ProfileDialogEndToEnd,
    ::testing::Values(ProfileDialogCase{"FilledConfirmed", main_key::kEditProfile, 4, true},
                      ProfileDialogCase{"EmptyConfirmed", main_key::kNewProfile, 4, true},
                      ProfileDialogCase{"FilledCancelled", main_key::kEditProfile, 5, false},
                      ProfileDialogCase{"EmptyClosed", main_key::kNewProfile, 6, false}),
    [](const ::testing::TestParamInfo<ProfileDialogCase>& each) { return std::string(each.param.label); });

// The pages not shown at start are made after the first paint, one at a time; a click on the
// last of them as soon as the window shows makes it at once and shows it.
TEST_F(OptionEndToEnd, APageAskedForAsSoonAsTheWindowShowsComesAtOnce) {
    ASSERT_TRUE(option.Start(folder.Path()));
    HWND window = option.WaitWindow(kOptionWindowTitle);
    ASSERT_NE(window, nullptr);
    Click(window, main_key::kAdvancedPage);
    const auto shown = [window](const wchar_t* pageClass) {
        HWND page = FindWindowExW(window, nullptr, pageClass, nullptr);
        return page != nullptr && IsWindowVisible(page);
    };
    EXPECT_TRUE(WaitUntil([&] { return shown(L"TavrinAdvancedPage"); })) << "the advanced page did not show";
    EXPECT_FALSE(shown(L"TavrinKeyboardMapPage"));
    // The others are made too, and stay hidden.
    EXPECT_TRUE(WaitUntil([&] {
        return FindWindowExW(window, nullptr, L"TavrinLightingPage", nullptr) != nullptr &&
               FindWindowExW(window, nullptr, L"TavrinMacroManager", nullptr) != nullptr;
    }));
    EXPECT_FALSE(shown(L"TavrinLightingPage"));
    EXPECT_FALSE(shown(L"TavrinMacroManager"));
}

// The lighting page is made in steps after the first paint; asked for at once, it comes whole:
// all its controls, those of the default mode shown (the choosers, the sliders, the two-way
// choice).
TEST_F(OptionEndToEnd, TheLightingPageAskedForAsSoonAsTheWindowShowsComesWhole) {
    ASSERT_TRUE(option.Start(folder.Path()));
    HWND window = option.WaitWindow(kOptionWindowTitle);
    ASSERT_NE(window, nullptr);
    Click(window, main_key::kLightingPage);
    HWND page = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        page = FindWindowExW(window, nullptr, L"TavrinLightingPage", nullptr);
        return page != nullptr && IsWindowVisible(page);
    })) << "the lighting page did not show";
    ASSERT_NE(page, nullptr);
    int controls = 0, shown = 0;
    for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        ++controls;
        if (IsWindowVisible(child)) ++shown;
    }
    // The choosers, the sliders, the swatches, the row selectors and toggles, the two-way choice.
    EXPECT_EQ(controls, 4 + 2 + 48 + 8 + 8 + 2);
    EXPECT_EQ(shown, 8);
}

TEST_F(OptionEndToEnd, TheAdvancedPageStoresItsThreeValuesInTheCurrentProfileOnly) {
    constexpr int kCurrent = 2;
    WriteNamedProfiles(folder.Path(), u"Advanced");
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    Click(window, ProfileSelectorKey(2));
    Click(window, main_key::kAdvancedPage);
    Settle(option.Process());
    // The page's buttons sit in the main window's page area.
    const SkinRect area = SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1");
    const auto clickPage = [&](int key) {
        SkinRect button = SkinButton(folder.Path(), kAdvancedSkin, key);
        button.left += area.left;
        button.right += area.left;
        button.top += area.top;
        button.bottom += area.top;
        ClickButton(window, button);
    };
    clickPage(4);  // polling rate 3
    clickPage(5);  // ModifyKey[2] 0
    clickPage(7);  // the report delay's drop-down
    HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
    ASSERT_NE(menu, nullptr);
    Settle(option.Process());
    EXPECT_TRUE(Screenshot({window, menu}, L"advanced_page_drop_down"));
    // Four items of one height; the third stores 8.
    RECT items{};
    GetClientRect(menu, &items);
    POINT third{items.right / 2, items.bottom * 5 / 8};
    ClientToScreen(menu, &third);
    ClickAt(third);
    Settle(option.Process());
    EXPECT_FALSE(IsWindowVisible(menu));
    Click(window, main_key::kApply);

    auto expected = NewBlock();
    expected->CurrentProfileChanged = 1;
    expected->PollingChanged[kCurrent] = 1;
    expected->ModifyKeysChanged[kCurrent] = 1;
    ExpectOneApply(ApplyKind::Edits, kCurrent, *expected);
    // PollingRate, ModifyKey[2], ReportDelayTimes.
    using Values = std::tuple<int, int, int>;
    const auto inFile = [&](int profile) {
        return Values{ProfileInt(folder.Path(), profile, L"PollingRate"),
                      ProfileInt(folder.Path(), profile, L"ModifyKey2"),
                      ProfileInt(folder.Path(), profile, L"ReportDelayTimes")};
    };
    auto image = NewBlock();
    ASSERT_TRUE(ReadSharedImage(*image));
    const auto inImage = [&](int profile) {
        const ProfileRecord& record = image->profiles[profile];
        return Values{record.PollingRate, record.ModifyKey[2], record.ReportDelayTimes};
    };
    EXPECT_EQ(inFile(kCurrent), Values(3, 0, 8));
    EXPECT_EQ(inImage(kCurrent), Values(3, 0, 8));
    for (const int other : {0, 1, 3, 4}) {
        EXPECT_EQ(inFile(other), Values(1, 1, 0)) << other;
        EXPECT_EQ(inImage(other), Values(1, 1, 0)) << other;
    }
}

// The main window's background picture damaged in the program folder: a header that claims
// 100000 x 100000 pixels, or a file cut short.
struct DamagedSkinCase {
    const char* label;
    void (*damage)(std::vector<char>& bytes);
};

void PrintTo(const DamagedSkinCase& each, std::ostream* out) { *out << each.label; }

void ClaimHugeSize(std::vector<char>& bytes) {
    for (const std::size_t at : {std::size_t{18}, std::size_t{22}}) {  // width and height
        const std::int32_t huge = 100000;
        std::memcpy(bytes.data() + at, &huge, sizeof huge);
    }
}
void CutShort(std::vector<char>& bytes) { bytes.resize(bytes.size() / 3); }

class DamagedSkinEndToEnd : public OptionEndToEnd, public ::testing::WithParamInterface<DamagedSkinCase> {};

std::vector<char> FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The text of a message box: its one static control with text.
std::wstring MessageText(HWND box) {
    for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child != nullptr;
         child = FindWindowExW(box, child, L"Static", nullptr)) {
        const std::wstring text = TextOf(child);
        if (!text.empty()) return text;
    }
    return L"";
}

TEST_P(DamagedSkinEndToEnd, ShowsANoticeNamingThePictureAndEndsWithoutTouchingTheMacros) {
    wchar_t name[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"SCREEN", L"Normal", L"", name, MAX_PATH,
                             (SkinSetFolder(folder.Path()) / kMainSkin).wstring().c_str());
    ASSERT_NE(name[0], L'\0');
    // The picture of the set that Option shows at the test's display scale.
    const fs::path picture = SkinSetFolder(folder.Path()) / name;
    std::vector<char> bytes = FileBytes(picture);
    ASSERT_GT(bytes.size(), 54u);
    GetParam().damage(bytes);
    std::ofstream(picture, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A macro file, which a start that never loaded it must leave as it is.
    const fs::path macroFile = folder.Path() / L"config" / L"sequence.dat";
    const std::string macros = "[Macro]\r\nnumber=1\r\n";
    std::ofstream(macroFile, std::ios::binary) << macros;

    ASSERT_TRUE(option.Start(folder.Path()));
    HWND notice = option.WaitWindow(kOptionWindowTitle, 20000, L"#32770");
    ASSERT_NE(notice, nullptr) << "no notice";
    EXPECT_NE(MessageText(notice).find(name), std::wstring::npos) << MessageText(notice);
    Settle(option.Process());
    const std::string label = GetParam().label;
    std::wstring shot = L"damaged_skin_notice_";
    for (const char c : label) shot += static_cast<wchar_t>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(Screenshot(notice, shot));
    PostMessageW(notice, WM_COMMAND, IDOK, 0);
    // One notice only, and the exit code of a start that failed.
    EXPECT_EQ(option.WaitExit(5000), 1) << "Option did not end after the one notice";
    EXPECT_EQ(std::string(FileBytes(macroFile).data(), FileBytes(macroFile).size()), macros);
}

INSTANTIATE_TEST_SUITE_P(, DamagedSkinEndToEnd,
                         ::testing::Values(DamagedSkinCase{"HugeHeader", &ClaimHugeSize},
                                           DamagedSkinCase{"CutShort", &CutShort}),
                         [](const ::testing::TestParamInfo<DamagedSkinCase>& each) {
                             return std::string(each.param.label);
                         });

// --- files that other programs hold, that are damaged or huge, and folders that take no writes

constexpr int kNoticeOk = 1;  // "BUTTONPOS" of the message dialog's OK

// The file opened without sharing, as a virus scanner, a backup or a sync client holds it.
FileHandle HoldFile(const fs::path& path) {
    return FileHandle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
}

// Starts a Unix command through the platform's loader. The platform gives no handle to wait on
// for a Unix process, so the caller waits for what the command does.
bool StartUnix(std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    if (info.hThread != nullptr) CloseHandle(info.hThread);
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
    return true;
}

std::wstring UnixPath(const fs::path& path) {
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) return {};
    char* name = toUnix(path.c_str());
    if (name == nullptr) return {};
    std::wstring wide(name, name + std::strlen(name));
    HeapFree(GetProcessHeap(), 0, name);
    return wide;
}

// A folder that takes no new files, made so on the Unix side: no write bits, and immutable,
// since the write bits do not stop a test run as root. Given back its rights when this goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& folder) : unix_(UnixPath(folder)), folder_(folder) {
        if (unix_.empty() || unix_.find(L' ') != std::wstring::npos) return;
        StartUnix(L"/bin/chmod a-w " + unix_);
        StartUnix(L"/usr/bin/chattr +i " + unix_);
        WaitUntil([this] { return Holds(); }, 5000);
    }
    ~ReadOnlyFolder() {
        if (unix_.empty() || unix_.find(L' ') != std::wstring::npos) return;
        StartUnix(L"/usr/bin/chattr -i " + unix_);
        StartUnix(L"/bin/chmod u+w " + unix_);
        WaitUntil([this] { return !Holds(); }, 5000);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether a new file really cannot be made in it.
    bool Holds() const {
        const fs::path probe = folder_ / L"probe.tmp";
        FileHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
        if (!file) return true;
        file = FileHandle();
        DeleteFileW(probe.c_str());
        return false;
    }

private:
    std::wstring unix_;
    fs::path folder_;
};

std::vector<std::u16string> MacroNamesIn(const fs::path& folder) {
    AnsiCodePageCodec codec;
    Win32FileStore store;
    MacroLibrary library;
    LoadMacroLibrary(library, IniFile(MacroFilePath(folder), {codec, store}));
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < library.size(); ++i) names.emplace_back(TextIn(library[i].name));
    return names;
}

void WriteMacros(const fs::path& folder, std::initializer_list<const char16_t*> names) {
    AnsiCodePageCodec codec;
    Win32FileStore store;
    MacroLibrary library;
    for (const char16_t* name : names) AppendEmptyMacro(library, name);
    ASSERT_TRUE(SaveMacroLibrary(library, IniFile(MacroFilePath(folder), {codec, store})));
}

// Another program holds sequence.dat while Option starts, and lets go of it later: the user is
// told once, and the empty library is never written over the file.
TEST_F(OptionEndToEnd, AMacroFileHeldAtStartUpIsToldAndKeptUntilItCanBeRead) {
    WriteMacros(folder.Path(), {u"First", u"Second"});
    FileHandle held = HoldFile(MacroFilePath(folder.Path()));
    ASSERT_TRUE(held);
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    HWND notice = option.WaitOtherWindow(window);
    ASSERT_NE(notice, nullptr) << "no notice";
    EXPECT_TRUE(IsWindowVisible(notice));
    EXPECT_FALSE(IsWindowEnabled(window));  // the notice is modal over the main window
    Settle(option.Process());
    EXPECT_TRUE(Screenshot({window, notice}, L"notice_macros_not_read"));
    {
        // A notice answers nothing: where the skin's picture has a Cancel face, one colour.
        const SkinRect face = SkinButton(folder.Path(), kResetSkin, 2);
        const test::Pixels shown = test::ScreenPixelsOf(notice).Part(
            RECT{face.left, face.top, face.right, face.bottom});
        ASSERT_FALSE(shown.Empty());
        EXPECT_TRUE(std::all_of(shown.colours.begin(), shown.colours.end(),
                                [&](std::uint32_t c) { return c == shown.colours[0]; }))
            << "a Cancel face shows";
    }
    ClickButton(notice, SkinButton(folder.Path(), kResetSkin, kNoticeOk));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(notice); }, 5000)) << "the notice stayed";
    EXPECT_EQ(option.WaitOtherWindow(window, 1000), nullptr) << "told more than once";

    held = FileHandle();  // the other program lets go
    Click(window, main_key::kCancel);
    EXPECT_EQ(option.WaitExit(5000), 0);
    EXPECT_EQ(MacroNamesIn(folder.Path()), (std::vector<std::u16string>{u"First", u"Second"}));
}

// Files of hundreds of megabytes ended Option at every start, silently: now they count as
// unreadable, sequence.dat is kept aside and the program starts.
TEST_F(OptionEndToEnd, HugeFilesAreUnreadableAndTheProgramStarts) {
    constexpr LONGLONG kHuge = 300LL << 20;
    const fs::path macros = MacroFilePath(folder.Path());
    const fs::path profile(ProfileFile(folder.Path(), 0));
    for (const fs::path& path : {macros, profile}) {
        FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
        ASSERT_TRUE(file);
        LARGE_INTEGER size{};
        size.QuadPart = kHuge;
        ASSERT_TRUE(SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()));
    }
    HWND window = StartOption();
    ASSERT_NE(window, nullptr) << "Option did not start";
    Click(window, main_key::kCancel);
    EXPECT_EQ(option.WaitExit(5000), 0);
    fs::path aside = macros;
    aside += L".unreadable";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(fs::file_size(aside), static_cast<std::uintmax_t>(kHuge));
    EXPECT_EQ(fs::file_size(profile), static_cast<std::uintmax_t>(kHuge));
    EXPECT_TRUE(MacroNamesIn(folder.Path()).empty());
}

// Apply cannot write some of its files: a notice says so, and the edits still count as
// unapplied, so that the next Apply sends the same change again and writes the files.
struct FailedSaveCase {
    const char* name;
    bool readOnlyFolder;  // else Default2.gkp held without sharing
};

class FailedSaveEndToEnd : public OptionEndToEnd, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveEndToEnd, IsToldAndApplyCanBePressedAgain) {
    WriteNamedProfiles(folder.Path(), u"Saved");
    StandIn standIn;
    ASSERT_TRUE(standIn.Start(folder.Path()));
    HWND window = StartOption();
    ASSERT_NE(window, nullptr);
    const std::string before = [&] {
        std::ifstream in(fs::path(ProfileFile(folder.Path(), 2)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    FileHandle held;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (GetParam().readOnlyFolder) {
        readOnly = std::make_unique<ReadOnlyFolder>(folder.Path() / L"config");
        ASSERT_TRUE(readOnly->Holds()) << "the config folder still takes new files";
    } else {
        held = HoldFile(fs::path(ProfileFile(folder.Path(), 2)));
        ASSERT_TRUE(held);
    }
    Click(window, ProfileSelectorKey(2));
    Click(window, main_key::kApply);
    HWND notice = option.WaitOtherWindow(window);
    ASSERT_NE(notice, nullptr) << "no notice";
    Settle(option.Process());
    EXPECT_TRUE(IsWindowVisible(notice));
    EXPECT_TRUE(Screenshot({window, notice}, L"notice_not_saved_" + std::wstring(GetParam().name, GetParam().name + std::strlen(GetParam().name))));
    ClickButton(notice, SkinButton(folder.Path(), kResetSkin, kNoticeOk));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(notice); }, 5000)) << "the notice stayed";
    ASSERT_TRUE(WaitApplyEnabled());
    auto lines = WaitLog(folder.Path(), 1);
    ASSERT_EQ(lines.size(), 1u);
    int kind = -1;
    auto first = NewBlock();
    ASSERT_TRUE(monitor::ParseApplyLine(lines[0], kind, *first));
    EXPECT_EQ(first->CurrentProfileChanged, 1);

    held = FileHandle();
    readOnly.reset();
    {
        std::ifstream in(fs::path(ProfileFile(folder.Path(), 2)), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), before);
    }
    Click(window, main_key::kApply);
    lines = WaitLog(folder.Path(), 2);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_TRUE(WaitApplyEnabled());
    auto second = NewBlock();
    ASSERT_TRUE(monitor::ParseApplyLine(lines[1], kind, *second));
    EXPECT_EQ(second->CurrentProfileChanged, 1) << "the first apply counted as done";
    EXPECT_EQ(option.WaitOtherWindow(window, 1000), nullptr) << "a notice although every file was written";
    EXPECT_EQ(CurrentProfileInFile(folder.Path()), 2);
    EXPECT_EQ(ProfileName(folder.Path(), 2), L"Saved 2");
    Click(window, main_key::kOk);
    EXPECT_EQ(option.WaitExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(HeldFileAndReadOnlyFolder, FailedSaveEndToEnd,
                         ::testing::Values(FailedSaveCase{"held_profile_file", false},
                                           FailedSaveCase{"read_only_folder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrin
