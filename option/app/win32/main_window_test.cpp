// The main window in this process, over a program folder of its own without a Monitor: its
// pages, the profile selector, the seams of the manual and web buttons, and the profile import
// and export, through picked paths and once through the platform's real file dialogs.
#include "option/app/win32/main_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "common/win32/handles.h"
#include "option/app/session_view_relay.h"
#include "common/wide_text.h"
#include "option/app/win32/profile_file_dialogs.h"
#include "testing/win32/monitor_test_support.h"
#include "option/settings/text_field.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/scratch_folder.h"

namespace tavrin {
namespace {

using monitor_testing::BinFolder;
using monitor_testing::RecordingNotices;
using testing::ScratchFolder;
namespace fs = std::filesystem;

class RecordingOpener final : public ShellOpener {
public:
    void Open(std::u16string_view target) override { opened.emplace_back(target); }
    std::vector<std::u16string> opened;
};

class ScriptedPicker final : public ProfileFilePicker {
public:
    std::optional<fs::path> exportFile;
    std::optional<fs::path> importFile;
    std::optional<fs::path> PickExportFile() override { return exportFile; }
    std::optional<fs::path> PickImportFile() override { return importFile; }
};

// A page that counts its refreshes in a shared log and asks its host on the test's word. Any
// page's picture will do.
class FakePage final : public SkinnedPage {
public:
    FakePage(SkinContext& context, char name, std::string& log) : SkinnedPage(context), name_(name), log_(log) {}
    void Refresh() override { log_.push_back(name_); }
    void AskForRefreshAll() { Host().RefreshAll(); }
    void AskForKeyButtons() { Host().RefreshAllKeyButtons(); }

protected:
    const wchar_t* PageClassName() const override { return L"TavrinFakePage"; }
    std::u16string SkinFileName() const override { return u"skin_Advance.ini"; }

private:
    char name_;
    std::string& log_;
};

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder.Path() / L"config");
        fs::copy(BinFolder() / L"skins", folder.Path() / L"skins", fs::copy_options::recursive);
        fs::copy_file(BinFolder() / L"lan.dll", folder.Path() / L"lan.dll");
    }
    // The four pages, or the three besides the keyboard page, which the program does not have yet.
    void Open(bool withKeyboardPage = true) {
        for (const PageKind kind : {PageKind::Keyboard, PageKind::Macro, PageKind::Advanced, PageKind::Lighting}) {
            if (kind == PageKind::Keyboard && !withKeyboardPage) continue;
            auto page = std::make_unique<FakePage>(context, "KMAL"[static_cast<int>(kind)], refreshes);
            pages[static_cast<int>(kind)] = page.get();
            window.SetPage(kind, std::move(page));
        }
        relay.Bind(&window);
        ASSERT_TRUE(window.CreateModeless(nullptr, MainWindow::kStyle, MainWindow::kExStyle));
        ShowWindow(window.Handle(), SW_SHOW);
        Pump();
    }
    void TearDown() override { relay.Bind(nullptr); }
    void Command(int key) {
        SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(MainControlId(key), BN_CLICKED), 0);
        Pump();
    }

    ScratchFolder folder;
    std::wstring programFolder = folder.Path().wstring() + L"\\";
    RecordingNotices notices;
    SessionViewRelay relay;
    OptionServices services{programFolder, relay, &notices};
    ProfileSkinReader reader;
    SkinContext context{reader, services.Language(), FromWide(programFolder) + u"skins\\", nullptr, u""};
    RecordingOpener opener;
    ScriptedPicker picker;
    std::string refreshes;
    std::array<FakePage*, kPageCount> pages{};  // owned by the window
    MainWindow window{context, services, opener, picker};
};

TEST_F(MainWindowTest, PageButtonsShowOnePageAndMarkOnlyItsButton) {
    Open();
    EXPECT_EQ(refreshes, "KALM");  // start-up: keyboard, advanced, lighting, macro
    EXPECT_EQ(window.VisiblePage(), PageKind::Keyboard);
    EXPECT_TRUE(window.RegionControl(1)->OnState());

    Command(1);  // the visible page's own button changes nothing
    EXPECT_EQ(window.VisiblePage(), PageKind::Keyboard);
    EXPECT_TRUE(window.RegionControl(1)->OnState());

    Command(3);
    EXPECT_EQ(window.VisiblePage(), PageKind::Advanced);
    for (int key = 1; key <= 4; ++key) EXPECT_EQ(window.RegionControl(key)->OnState(), key == 3) << key;
}

TEST_F(MainWindowTest, SelectorThreeMarksItselfAloneAndRefreshesEveryPageWithoutApplying) {
    Open();
    refreshes.clear();
    Command(12);
    EXPECT_EQ(services.State().WorkingSettings().CurrentProfile, 2);
    for (int key = 10; key <= 14; ++key) EXPECT_EQ(window.Button(key)->OnState(), key == 12) << key;
    EXPECT_EQ(refreshes, "KALM");
    EXPECT_FALSE(fs::exists(folder.Path() / L"config.ini"));
}

TEST_F(MainWindowTest, APagesRefreshAllReachesEveryPageInOrderAndItsKeyButtonsOnlyTheKeyboardPage) {
    Open();
    FakePage& macro = *pages[static_cast<int>(PageKind::Macro)];
    refreshes.clear();
    macro.AskForRefreshAll();
    EXPECT_EQ(refreshes, "KALM");
    refreshes.clear();
    macro.AskForKeyButtons();
    EXPECT_EQ(refreshes, "K");
}

TEST_F(MainWindowTest, WithoutAKeyboardPageItsKeyButtonsAreNothingToRedraw) {
    Open(false);
    EXPECT_EQ(refreshes, "ALM");
    FakePage& advanced = *pages[static_cast<int>(PageKind::Advanced)];
    refreshes.clear();
    advanced.AskForKeyButtons();
    EXPECT_EQ(refreshes, "");
    advanced.AskForRefreshAll();
    EXPECT_EQ(refreshes, "ALM");
}

TEST_F(MainWindowTest, ManualAndWebButtonsOpenTheProgramFoldersManualAndTheSupportPage) {
    Open();
    Command(18);
    Command(19);
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[0], FromWide(programFolder) + u"User Manual.pdf");
    EXPECT_EQ(opener.opened[1], kSupportWebAddress);
}

TEST_F(MainWindowTest, ExportAndImportGoThroughThePickedPathsAndCancelDoesNothing) {
    Open();
    Command(12);
    SetText(services.State().WorkingSettings().profiles[2].ProFileName, u"Racing");
    const fs::path race = folder.Path() / L"Race.gkp";
    picker.exportFile = race;
    Command(8);
    ASSERT_TRUE(fs::exists(race));
    EXPECT_TRUE(fs::exists(folder.Path() / L"config" / L"Race.gkp"));

    SetText(services.State().WorkingSettings().profiles[2].ProFileName, u"Changed");
    picker.importFile.reset();  // cancelled
    Command(7);
    EXPECT_EQ(TextIn(services.State().WorkingSettings().profiles[2].ProFileName), u"Changed");
    picker.importFile = race;
    Command(7);
    EXPECT_EQ(TextIn(services.State().WorkingSettings().profiles[2].ProFileName), u"Racing");
    EXPECT_EQ(services.State().WorkingSettings().ProfileImported[2], 1);
}

BOOL CALLBACK FindFileDialog(HWND window, LPARAM found) {
    wchar_t name[32] = L"";
    GetClassNameW(window, name, 32);
    // The main window is a dialog too: the file dialog is the one with a file name box.
    const bool nameBox = GetDlgItem(window, 0x47C) != nullptr || GetDlgItem(window, 0x480) != nullptr;
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window) && nameBox) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Answers the next file dialog of this thread with `path` from another thread, as a user
// would type it and press the dialog's own OK.
std::thread AnswerFileDialog(std::wstring path, std::atomic<bool>& answered) {
    const DWORD owner = GetCurrentThreadId();
    return std::thread([path, owner, &answered] {
        for (int tries = 0; tries < 200 && !answered; ++tries) {
            Sleep(50);
            HWND dialog = nullptr;
            EnumThreadWindows(owner, FindFileDialog, reinterpret_cast<LPARAM>(&dialog));
            if (dialog == nullptr) continue;
            // The file name box of the explorer-style dialog (cmb13), or the old one (edt1).
            HWND name = GetDlgItem(dialog, 0x47C);
            if (name == nullptr) name = GetDlgItem(dialog, 0x480);
            if (name == nullptr) continue;
            SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            answered = true;
        }
    });
}

TEST_F(MainWindowTest, TheRealFileDialogsHandBackThePathThatWasEntered) {
    Open();
    ProfileFileDialogs dialogs(programFolder);
    dialogs.SetOwner(window.Handle());
    const fs::path target = folder.Path() / L"Dialog.gkp";

    std::atomic<bool> answered{false};
    // A bare title: the default extension completes it.
    std::thread answer = AnswerFileDialog((folder.Path() / L"Dialog").wstring(), answered);
    const auto saved = dialogs.PickExportFile();
    answer.join();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(fs::equivalent(saved->parent_path(), folder.Path()));
    EXPECT_EQ(saved->filename(), L"Dialog.gkp");
    ASSERT_TRUE(services.GetSession().ExportProfile(*saved));

    // The same file through the open dialog.
    answered = false;
    answer = AnswerFileDialog(target.wstring(), answered);
    const auto opened = dialogs.PickImportFile();
    answer.join();
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(fs::equivalent(*opened, target));
}

}  // namespace
}  // namespace tavrin
