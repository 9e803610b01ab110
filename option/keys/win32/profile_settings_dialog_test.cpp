#include "option/keys/win32/profile_settings_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "option/settings/text_field.h"
#include "testing/scratch_folder.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/paint_wait.h"
#include "testing/win32/ui_test_support.h"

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

// The staged library with a long note under the game file (string 142), cut to the buffer the
// caller asks for, as the library cuts.
class LongNoteLanguage final : public LanguageLookup {
public:
    LongNoteLanguage(const LanguageLookup& staged, std::u16string note)
        : staged_(staged), note_(std::move(note)) {}
    std::u16string Text(unsigned number) const override { return TextInBuffer(number, kLanguageTextUnits); }
    std::u16string TextInBuffer(unsigned number, std::size_t units) const override {
        if (number != kNoteNumber) return staged_.TextInBuffer(number, units);
        return note_.substr(0, units > 0 ? units - 1 : 0);
    }
    static constexpr unsigned kNoteNumber = 142;

private:
    const LanguageLookup& staged_;
    std::u16string note_;
};

// The rows of the screen rectangle `area` that hold a pixel of `colour` (0x00RRGGBB), counted
// from its top.
std::vector<int> RowsOf(const RECT& area, std::uint32_t colour) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    test::WaitAreaPainted(area);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    WindowDc screen(nullptr);
    Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
        MemoryDc dc(screen.Get());
        Selection selected(dc.Get(), bitmap.Get());
        BitBlt(dc.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
        GdiFlush();
    }
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) != colour) continue;
            rows.push_back(y);
            break;
        }
    }
    return rows;
}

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

// The note under the game file may hold up to 999 characters: a note longer than the common
// text buffer goes on below where its first 259 characters end.
TEST_F(ProfileSettingsDialogTest, TheGameFileNoteRunsOnBeyondTheCommonTextBuffer) {
    std::u16string note;
    while (note.size() < 600) note += u"note ";
    const LongNoteLanguage language(skin.language, note);
    SkinContext context{skin.reader, language, test::StagedSkin::SkinFolder(), nullptr, {}, {}};
    // Where the note's box is, and how far down the first 259 characters reach in it, wrapped
    // in the note's font.
    const RECT box{41, 304, 351, 430};
    int cutHeight = 0;
    {
        Font font(CreateFontW(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
        MemoryDc dc(nullptr);
        Selection selected(dc.Get(), font.Get());
        const std::wstring cut = ToWide(std::u16string_view(note).substr(0, kLanguageTextUnits - 1));
        RECT measured{0, 0, box.right - box.left, 0};
        DrawTextW(dc.Get(), cut.c_str(), static_cast<int>(cut.size()), &measured,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        cutHeight = measured.bottom;
    }
    ASSERT_LT(cutHeight, box.bottom - box.top - 15) << "the fixture's note must fill more than its cut does";

    ProfileSettingsDialog dialog(context, *profile, ProfileDialogMode::Empty);
    std::vector<int> noteRows;
    Run(dialog, [&](HWND window) {
        RECT area{};
        GetWindowRect(window, &area);
        OffsetRect(&area, box.left, box.top);
        area.right = area.left + (box.right - box.left);
        area.bottom = area.top + (box.bottom - box.top);
        // Waits for the note to be drawn.
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 5000;) {
            noteRows = RowsOf(area, 0x6E6E6E);
            if (!noteRows.empty()) break;
            Sleep(10);
        }
        ClickOn(dialog.ButtonWindow(ProfileSettingsDialog::kCancelId));
    });
    ASSERT_FALSE(noteRows.empty()) << "no note drawn";
    EXPECT_GT(noteRows.back(), cutHeight)
        << "the note ends where its first " << kLanguageTextUnits - 1 << " characters end";
}

TEST_F(ProfileSettingsDialogTest, BrowseThroughThePlatformsOpenDialogThenOkStoresTheChosenFile) {
    const testing::ScratchFolder folder;
    const std::wstring game = (folder / L"Game Launcher.exe").wstring();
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
}

}  // namespace
}  // namespace tavrin
