#include "option/keys/win32/profile_settings_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "testing/win32/ui_test_support.h"
#include "option/settings/text_field.h"
#include "common/wide_text.h"
#include "testing/win32/control_test_support.h"

namespace tavrin {
namespace {

constexpr std::u16string_view kName = u"Raid";
constexpr std::u16string_view kGame = u"C:\\Games\\raid.exe";

POINT CentreOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return POINT{client.right / 2, client.bottom / 2};
}

void ClickOn(HWND window) { test::LeftClick(window, CentreOf(window)); }

class ProfileSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(skin.language.Loaded());
        SetText(profile->ProFileName, kName);
        SetText(profile->GameFile, kGame);
        ASSERT_TRUE(host.Open(700, 600));
    }

    // Runs the dialog while `script` drives it from a second thread, once the dialog shows.
    INT_PTR Run(ProfileSettingsDialog& dialog, const std::function<void(HWND)>& script) {
        const DWORD thread = GetCurrentThreadId();
        bool shown = false;
        test::InputScript input([&] {
            HWND window = test::WaitForWindow(thread, nullptr, host.Handle());
            shown = window != nullptr;
            if (shown) script(window);
        });
        const INT_PTR result = dialog.Run(host.Handle());
        input.Join();
        EXPECT_TRUE(shown);
        return result;
    }

    test::StagedSkin skin;
    std::unique_ptr<ProfileRecord> profile = std::make_unique<ProfileRecord>();
    test::RecordingHost host;
};

TEST_F(ProfileSettingsDialogTest, FilledModeShowsTheProfileAndOkStoresWhatWasTyped) {
    ProfileSettingsDialog dialog(skin.context, *profile, ProfileDialogMode::Filled);
    std::wstring nameShown, gameShown;
    const INT_PTR result = Run(dialog, [&](HWND window) {
        nameShown = test::TextOf(dialog.NameField());
        gameShown = test::TextOf(dialog.GameFileField());
        RECT area{};
        GetWindowRect(window, &area);
        EXPECT_TRUE(test::SaveScreenshot(area, L"profile-dialog"));
        ClickOn(dialog.NameField());
        test::Key(VK_END);
        for (int i = 0; i < 4; ++i) test::Key(VK_BACK);
        test::TypeText(L"Boss fight 2");
        ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kConfirmId));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(nameShown, ToWide(kName));
    EXPECT_EQ(gameShown, ToWide(kGame));
    EXPECT_EQ(TextIn(profile->ProFileName), u"Boss fight 2");
    EXPECT_EQ(TextIn(profile->GameFile), kGame);
}

TEST_F(ProfileSettingsDialogTest, EmptyModeConfirmedUntouchedStoresTwoEmptyTexts) {
    ProfileSettingsDialog dialog(skin.context, *profile, ProfileDialogMode::Empty);
    std::wstring nameShown = L"?", gameShown = L"?";
    const INT_PTR result = Run(dialog, [&](HWND) {
        nameShown = test::TextOf(dialog.NameField());
        gameShown = test::TextOf(dialog.GameFileField());
        ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kConfirmId));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(nameShown, L"");
    EXPECT_EQ(gameShown, L"");
    EXPECT_EQ(TextIn(profile->ProFileName), u"");
    EXPECT_EQ(TextIn(profile->GameFile), u"");
}

TEST_F(ProfileSettingsDialogTest, TheTwentyFirstCharacterOfANameCannotBeTyped) {
    ProfileSettingsDialog dialog(skin.context, *profile, ProfileDialogMode::Empty);
    std::wstring shown;
    Run(dialog, [&](HWND) {
        ClickOn(dialog.NameField());
        test::TypeText(L"abcdefghijklmnopqrstu");  // 21
        shown = test::TextOf(dialog.NameField());
        ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kConfirmId));
    });
    EXPECT_EQ(shown, L"abcdefghijklmnopqrst");
    EXPECT_EQ(TextIn(profile->ProFileName), u"abcdefghijklmnopqrst");
}

// Browsing fills the field only; Enter and Escape do not end the dialog; Cancel and the close
// button end it without touching the profile.
TEST_F(ProfileSettingsDialogTest, CancelAndCloseAfterBrowsingAndTypingLeaveTheProfile) {
    for (const int key : {ProfileSettingsDialog::kCancelId, ProfileSettingsDialog::kCloseId}) {
        ProfileSettingsDialog dialog(skin.context, *profile, ProfileDialogMode::Filled);
        int browsed = 0;
        dialog.SetGameFileChooser([&](HWND) -> std::optional<std::u16string> {
            ++browsed;
            return u"D:\\Other\\game.exe";
        });
        std::wstring gameShown;
        bool openAfterKeys = false;
        const INT_PTR result = Run(dialog, [&](HWND window) {
            ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kBrowseId));
            gameShown = test::TextOf(dialog.GameFileField());
            ClickOn(dialog.NameField());
            test::TypeText(L"xyz");
            test::Key(VK_RETURN);
            test::Key(VK_ESCAPE);
            Sleep(100);
            openAfterKeys = IsWindowVisible(window) != FALSE;
            ClickOn(dialog.ButtonWindow(key));
        });
        EXPECT_EQ(result, IDCANCEL) << key;
        EXPECT_EQ(browsed, 1) << key;
        EXPECT_EQ(gameShown, L"D:\\Other\\game.exe") << key;
        EXPECT_TRUE(openAfterKeys) << key;
        EXPECT_EQ(TextIn(profile->ProFileName), kName) << key;
        EXPECT_EQ(TextIn(profile->GameFile), kGame) << key;
    }
}

TEST_F(ProfileSettingsDialogTest, BrowseThroughThePlatformsOpenDialogThenOkStoresTheChosenFile) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"tavrin_profile_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring game = folder + L"\\Game Launcher.exe";
    { std::ofstream((game).c_str()) << "MZ"; }

    ProfileSettingsDialog dialog(skin.context, *profile, ProfileDialogMode::Empty);
    std::wstring initialName, gameShown;
    const INT_PTR result = Run(dialog, [&](HWND window) {
        ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kBrowseId));
        HWND open = test::WaitForWindow(GetWindowThreadProcessId(window, nullptr), L"#32770", window);
        if (open == nullptr) {
            ADD_FAILURE() << "no open-file dialog";
            ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kCancelId));
            return;
        }
        // The open dialog starts with the focus in its file name field.
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        GetGUIThreadInfo(GetWindowThreadProcessId(open, nullptr), &focus);
        HWND nameField = focus.hwndFocus;
        wchar_t className[32] = {};
        GetClassNameW(nameField, className, 32);
        if (nameField == nullptr || lstrcmpiW(className, L"Edit") != 0 || !IsChild(open, nameField)) {
            ADD_FAILURE() << "the open dialog's focus is not in an edit field";
            PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
            test::WaitForNoWindow(GetWindowThreadProcessId(window, nullptr), L"#32770");
            ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kCancelId));
            return;
        }
        initialName = test::TextOf(nameField);
        SendMessageW(nameField, EM_SETSEL, 0, -1);
        test::TypeText(game);
        test::Key(VK_RETURN);
        EXPECT_TRUE(test::WaitForNoWindow(GetWindowThreadProcessId(window, nullptr), L"#32770", 5000) ||
                    IsWindowVisible(window));
        Sleep(200);
        gameShown = test::TextOf(dialog.GameFileField());
        ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kConfirmId));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_NE(initialName.find(L".exe"), std::wstring::npos) << initialName;
    EXPECT_EQ(lstrcmpiW(gameShown.c_str(), game.c_str()), 0) << gameShown;
    const std::u16string stored(TextIn(profile->GameFile));
    EXPECT_EQ(lstrcmpiW(ToWide(stored).c_str(), game.c_str()), 0);
    DeleteFileW(game.c_str());
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace tavrin
