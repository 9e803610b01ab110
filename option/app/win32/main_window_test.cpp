// The main window in this process, over a program folder of its own without a Monitor: its
// pages, the profile selector, the seams of the manual and web buttons, and the profile import
// and export, through picked paths and once through the platform's real file dialogs; what the
// screen shows of its busy state and its fixed texts, and the reset question's three ways out.
#include "option/app/win32/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/handles.h"
#include "option/app/session_view_relay.h"
#include "option/app/win32/profile_file_dialogs.h"
#include "option/keys/win32/profile_settings_dialog.h"
#include "option/settings/text_field.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/scratch_folder.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/monitor_test_support.h"
#include "testing/win32/ui_test_support.h"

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
    // Posted to a page: it runs `edit`, as a page edits the working settings in place.
    static constexpr UINT kMsgEdit = WM_APP + 40;

    FakePage(SkinContext& context, char name, std::string& log, const std::function<void()>& onRefresh)
        : SkinnedPage(context), name_(name), log_(log), onRefresh_(onRefresh) {}
    void Refresh() override {
        log_.push_back(name_);
        if (onRefresh_) onRefresh_();
    }
    void AskForRefreshAll() { Host().RefreshAll(); }
    void AskForKeyButtons() { Host().RefreshAllKeyButtons(); }
    std::function<void()> edit;

protected:
    const wchar_t* PageClassName() const override { return L"TavrinFakePage"; }
    std::u16string SkinFileName() const override { return u"skin_Advance.ini"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMsgEdit) {
            if (edit) edit();
            return 0;
        }
        return SkinnedPage::OnMessage(message, wParam, lParam);
    }

private:
    char name_;
    std::string& log_;
    const std::function<void()>& onRefresh_;
};

// A page that makes its controls in steps, one plain child window each, as a page with many
// controls does while the user may give input.
class SteppedPage final : public SkinnedPage {
public:
    static constexpr int kSteps = 30;  // far more than a wait between two checks can pass

    SteppedPage(SkinContext& context, std::string& log) : SkinnedPage(context), log_(log) {}
    void Refresh() override { log_.push_back('L'); }
    const std::vector<HWND>& Controls() const { return controls_; }

protected:
    const wchar_t* PageClassName() const override { return L"TavrinSteppedPage"; }
    std::u16string SkinFileName() const override { return u"skin_Advance.ini"; }
    bool CreateControls(const SkinSource& skin) override { return CreateMoreControls(skin); }
    bool CreateMoreControls(const SkinSource&) override {
        const int step = static_cast<int>(controls_.size());
        HWND control = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10 + 12 * step, 10, 10, 10,
                                       Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
        if (control == nullptr) return false;
        controls_.push_back(control);
        return true;
    }
    bool MoreControlsToCreate() const override { return static_cast<int>(controls_.size()) < kSteps; }

private:
    std::string& log_;
    std::vector<HWND> controls_;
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
    // The skin and lan.dll are in the folder before the services below map the library.
    static bool Stage(const fs::path& folder) {
        fs::create_directories(folder / L"config");
        fs::copy(BinFolder() / L"skins", folder / L"skins", fs::copy_options::recursive);
        return fs::copy_file(BinFolder() / L"lan.dll", folder / L"lan.dll");
    }
    void SetUp() override {
        ASSERT_TRUE(staged);
        ASSERT_FALSE(services.Language().Text(14).empty());
    }
    // The four pages, or the three besides the keyboard page, which the program does not have yet.
    void GivePages(bool withKeyboardPage = true) {
        for (const PageKind kind :
             {PageKind::Keyboard, PageKind::Macro, PageKind::Advanced, PageKind::Lighting}) {
            if (kind == PageKind::Keyboard && !withKeyboardPage) continue;
            // Made again at a move to another skin set: the pointer follows the page made last.
            window.SetPage(kind, [this, kind] {
                auto page =
                    std::make_unique<FakePage>(context, "KMAL"[static_cast<int>(kind)], refreshes, onRefresh);
                pages[static_cast<int>(kind)] = page.get();
                ++pagesMade[static_cast<int>(kind)];
                return page;
            });
        }
        relay.Bind(&window);
    }
    void Open(bool withKeyboardPage = true) {
        GivePages(withKeyboardPage);
        ASSERT_TRUE(window.CreateModeless(nullptr, MainWindow::kStyle, MainWindow::kExStyle));
        ShowWindow(window.Handle(), SW_SHOW);
        Pump();
        // The pages not shown at start are made after the first paint, one between input.
        ASSERT_TRUE(WaitForScreen([this] { return window.EveryPageMade(); }));
    }
    void TearDown() override { relay.Bind(nullptr); }
    void Command(int key) {
        SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(MainControlId(key), BN_CLICKED), 0);
        Pump();
    }
    // The skin picture of the main window's `state` ("Normal", "Disable"...).
    Picture SkinPicture(std::u16string_view state) const {
        const SkinIni ini(reader, context.skinFolder, u"skin_Config.ini");
        return LoadPicture(ToWide(ini.PicturePath(state)).c_str());
    }
    // Handles messages until `shows` holds, for up to three seconds: the screen has caught up.
    bool WaitForScreen(const std::function<bool()>& shows) {
        const DWORD start = GetTickCount();
        while (!shows()) {
            if (GetTickCount() - start > 3000) return false;
            Pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return true;
    }

    ScratchFolder folder;
    bool staged = Stage(folder.Path());
    std::wstring programFolder = folder.Path().wstring() + L"\\";
    RecordingNotices notices;
    SessionViewRelay relay;
    OptionServices services{programFolder, relay, &notices};
    ProfileSkinReader reader;
    SkinContext context{reader, services.Language(), FromWide(programFolder) + u"skins\\", nullptr, u"", {}};
    RecordingOpener opener;
    ScriptedPicker picker;
    std::string refreshes;
    std::function<void()> onRefresh;  // at each refresh of a page, after it is logged
    std::array<FakePage*, kPageCount> pages{};  // owned by the window
    // How many of each page were made: a page made again may take the freed page's address.
    std::array<int, kPageCount> pagesMade{};
    MainWindow window{context, services, opener, picker};
};

TEST_F(MainWindowTest, PageButtonsShowOnePageAndMarkOnlyItsButton) {
    Open();
    // Start-up: the keyboard page with the session's start, then each later page as it is made.
    EXPECT_EQ(refreshes, "KLMA");
    EXPECT_EQ(window.VisiblePage(), PageKind::Keyboard);
    EXPECT_TRUE(window.RegionControl(1)->OnState());

    Command(1);  // the visible page's own button changes nothing
    EXPECT_EQ(window.VisiblePage(), PageKind::Keyboard);
    EXPECT_TRUE(window.RegionControl(1)->OnState());

    Command(3);
    EXPECT_EQ(window.VisiblePage(), PageKind::Advanced);
    for (int key = 1; key <= 4; ++key) EXPECT_EQ(window.RegionControl(key)->OnState(), key == 3) << key;
}

// The page timer makes a page in steps; one asked for part-way is finished at once, refreshed
// once, and shown whole.
TEST_F(MainWindowTest, APageAskedForPartWayIsFinishedAtOnceAndShownWhole) {
    GivePages();
    SteppedPage* made = nullptr;
    window.SetPage(PageKind::Lighting, [&] {
        auto page = std::make_unique<SteppedPage>(context, refreshes);
        made = page.get();
        return page;
    });
    SteppedPage& stepped = *made;
    ASSERT_TRUE(window.CreateModeless(nullptr, MainWindow::kStyle, MainWindow::kExStyle));
    ShowWindow(window.Handle(), SW_SHOW);
    // One message at a time: a timer tick comes again as soon as the queue is empty.
    const DWORD start = GetTickCount();
    while (stepped.PageWindow() == nullptr || stepped.Controls().size() < 2) {
        ASSERT_LT(GetTickCount() - start, 3000u) << "the page was not begun";
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    ASSERT_FALSE(stepped.ControlsComplete());
    EXPECT_FALSE(window.EveryPageMade());
    EXPECT_EQ(refreshes, "K") << "a part-made page is left out of refreshes";

    // The click alone, without the messages after it, which go on with the other pages.
    SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(MainControlId(main_key::kLightingPage), BN_CLICKED), 0);
    EXPECT_EQ(window.VisiblePage(), PageKind::Lighting);
    EXPECT_TRUE(stepped.ControlsComplete());
    EXPECT_EQ(refreshes, "KL");
    ASSERT_EQ(stepped.Controls().size(), static_cast<std::size_t>(SteppedPage::kSteps));
    EXPECT_TRUE(IsWindowVisible(stepped.PageWindow()));
    for (HWND control : stepped.Controls()) EXPECT_TRUE(IsWindowVisible(control));
    // The two pages left are made after it, once each.
    ASSERT_TRUE(WaitForScreen([this] { return window.EveryPageMade(); }));
    EXPECT_EQ(refreshes, "KLMA");
    EXPECT_EQ(window.VisiblePage(), PageKind::Lighting);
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
    // A switch of the keyboard layout renames the keys, and nothing else.
    refreshes.clear();
    SendMessageW(window.Handle(), WM_INPUTLANGCHANGE, 0, 0);
    EXPECT_EQ(refreshes, "K");
}

TEST_F(MainWindowTest, WithoutAKeyboardPageItsKeyButtonsAreNothingToRedraw) {
    Open(false);
    EXPECT_EQ(refreshes, "LMA");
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

// A second Apply must not start while the Monitor has not answered the first: OK and Apply are
// disabled for that time, and look it.
TEST_F(MainWindowTest, OkAndApplyAreDisabledAndLookItUntilTheMonitorAnswers) {
    monitor_testing::RecordingWindow silentMonitor{kMonitorWindowTitle};  // takes the request, never answers
    ASSERT_TRUE(silentMonitor.Exists());
    SetCursorPos(0, 0);  // off the window: no button lit by the pointer
    Open();
    const Picture normal = SkinPicture(u"Normal");
    const Picture disabled = SkinPicture(u"Disable");
    ASSERT_TRUE(normal && disabled);
    const auto looks = [&](const Picture& expected, const Picture& other) {
        const test::Pixels screen = test::ScreenPixelsOf(window.Handle());
        for (const int key : {main_key::kOk, main_key::kApply}) {
            RECT place{};
            GetWindowRect(window.Button(key)->Handle(), &place);
            MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&place), 2);
            if (!test::ShowsRatherThan(screen.Part(place), test::PicturePixels(expected, place),
                                       test::PicturePixels(other, place))) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(WaitForScreen([&] { return looks(normal, disabled); })) << "before";

    Command(main_key::kApply);
    EXPECT_FALSE(IsWindowEnabled(window.Button(main_key::kOk)->Handle()));
    EXPECT_FALSE(IsWindowEnabled(window.Button(main_key::kApply)->Handle()));
    EXPECT_TRUE(WaitForScreen([&] { return looks(disabled, normal); })) << "while busy";
    RECT area{};
    GetWindowRect(window.Handle(), &area);
    EXPECT_TRUE(test::SaveScreenshot(area, L"main_window_busy"));

    PostMessageW(window.Handle(), MSG_APPLY_DONE, 0, 0);  // the Monitor's answer
    Pump();
    EXPECT_TRUE(IsWindowEnabled(window.Button(main_key::kOk)->Handle()));
    EXPECT_TRUE(IsWindowEnabled(window.Button(main_key::kApply)->Handle()));
    EXPECT_TRUE(WaitForScreen([&] { return looks(normal, disabled); })) << "after the answer";
}

// The tip that the pointer over `tool` brings up (its window is made on the first visit), once
// it reads `expected`, or what it reads after five seconds.
std::wstring TipAfterVisit(HWND tool, const std::wstring& expected) {
    test::PointerTo(tool, POINT{4, 4});
    test::PointerTo(tool, POINT{5, 4});
    std::wstring shown;
    for (const DWORD start = GetTickCount(); (shown = test::ToolTipTextOf(tool)) != expected;) {
        if (GetTickCount() - start > 5000) break;
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return shown;
}

// Each profile selector names its profile in its tip, after the skin's tip where the window
// shows one (the last selector has none); the tip follows a rename in the profile settings
// dialog and a profile file import.
TEST_F(MainWindowTest, TheProfileSelectorsTipsNameTheirProfilesAndFollowARenameAndAnImport) {
    Open();
    const SkinIni skinFile(reader, context.skinFolder, u"skin_Config.ini");
    SettingsBlock& working = services.State().WorkingSettings();
    const auto expected = [&](int profile) {
        const std::u16string skinTip =
            profile < 4 ? skinFile.ButtonPosition(ProfileSelectorKey(profile)).tip : u"";
        const std::u16string name(TextIn(working.profiles[profile].ProFileName));
        return ToWide(skinTip.empty() ? name : skinTip + u": " + name);
    };
    for (int profile = 0; profile < kProfileCount; ++profile) {
        ASSERT_FALSE(TextIn(working.profiles[profile].ProFileName).empty());
        const HWND selector = window.Button(ProfileSelectorKey(profile))->Handle();
        EXPECT_EQ(TipAfterVisit(selector, expected(profile)), expected(profile)) << profile;
    }
    EXPECT_EQ(expected(0), L"Profile 1: Profile #1");  // the staged skin's tip and the default name
    EXPECT_EQ(expected(4), L"Profile #5");

    // Renamed in the profile settings dialog, as a user does it.
    Command(ProfileSelectorKey(2));
    const DWORD thread = GetCurrentThreadId();
    bool renamed = false;
    test::InputScript script([&] {
        HWND dialog = test::WaitForWindow(thread, L"#32770", window.Handle());
        if (dialog == nullptr) return;
        HWND name = GetDlgItem(dialog, ProfileSettingsDialog::kFieldId);
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Racing"));
        HWND confirm = GetDlgItem(dialog, ProfileSettingsDialog::kConfirmId);
        RECT client{};
        GetClientRect(confirm, &client);
        test::LeftClick(confirm, POINT{client.right / 2, client.bottom / 2});
        for (int tries = 0; tries < 250 && IsWindow(dialog); ++tries) Sleep(20);
        renamed = !IsWindow(dialog);
        if (!renamed) PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    Command(main_key::kEditProfile);
    script.Join();
    ASSERT_TRUE(renamed);
    ASSERT_EQ(TextIn(working.profiles[2].ProFileName), u"Racing");
    const HWND third = window.Button(ProfileSelectorKey(2))->Handle();
    EXPECT_EQ(TipAfterVisit(third, expected(2)), L"Profile 3: Racing");

    // The renamed profile exported, then imported into the last one.
    const fs::path race = folder.Path() / L"Race.gkp";
    picker.exportFile = race;
    Command(main_key::kExport);
    ASSERT_TRUE(fs::exists(race));
    Command(ProfileSelectorKey(4));
    picker.importFile = race;
    Command(main_key::kImport);
    ASSERT_EQ(TextIn(working.profiles[4].ProFileName), u"Racing");
    const HWND last = window.Button(ProfileSelectorKey(4))->Handle();
    EXPECT_EQ(TipAfterVisit(last, L"Racing"), L"Racing");
}

// Apply wears its lit look (the skin's over picture) while edits wait, whichever window made
// them, until an apply takes them; closing with edits waiting closes at once and drops them.
// Through the window's own modal loop, as the program runs it.
TEST_F(MainWindowTest, ApplyIsLitWhileEditsWaitAndClosingDropsThem) {
    SetCursorPos(0, 0);  // off the window: no button lit by the pointer
    GivePages();
    const Picture normal = SkinPicture(u"Normal");
    const Picture over = SkinPicture(u"Over");
    ASSERT_TRUE(normal && over);
    SettingsBlock& working = services.State().WorkingSettings();
    FakePage& lighting = *pages[static_cast<int>(PageKind::Lighting)];
    lighting.edit = [&] { working.profiles[working.CurrentProfile].AColor[3] ^= 0x00FF00; };
    // Read across threads: the script's thread looks at the screen.
    const auto applyShows = [&](const Picture& expected, const Picture& other) {
        HWND apply = window.Button(main_key::kApply)->Handle();
        RECT place{};
        GetWindowRect(apply, &place);
        MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&place), 2);
        const test::Pixels screen = test::ScreenPixelsOf(window.Handle());
        return test::ShowsRatherThan(screen.Part(place), test::PicturePixels(expected, place),
                                     test::PicturePixels(other, place));
    };
    const auto waitFor = [](const std::function<bool()>& state) {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(20))
            if (state()) return true;
        return state();
    };
    const DWORD thread = GetCurrentThreadId();
    bool atStart = false, litByEdit = false, appliedLooksIt = false, litAgain = false;
    test::InputScript script([&] {
        if (test::WaitForWindow(thread, L"#32770", nullptr) == nullptr) return;
        atStart = waitFor([&] { return applyShows(normal, over); });
        // The lighting page is made after the first paint: the edit goes to its window.
        if (!waitFor([&] { return IsWindow(lighting.PageWindow()) != FALSE; })) {
            ADD_FAILURE() << "the lighting page was never made";
            PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
            return;
        }
        PostMessageW(lighting.PageWindow(), FakePage::kMsgEdit, 0, 0);
        litByEdit = waitFor([&] { return applyShows(over, normal); });
        RECT area{};
        GetWindowRect(window.Handle(), &area);
        EXPECT_TRUE(test::SaveScreenshot(area, L"main_window_apply_lit"));
        PostMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(MainControlId(main_key::kApply), BN_CLICKED), 0);
        appliedLooksIt = waitFor([&] { return applyShows(normal, over); });
        PostMessageW(lighting.PageWindow(), FakePage::kMsgEdit, 0, 0);
        litAgain = waitFor([&] { return applyShows(over, normal); });
        PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
    });
    const INT_PTR result = window.Run();
    script.Join();
    EXPECT_TRUE(atStart) << "lit before any edit";
    EXPECT_TRUE(litByEdit) << "an edit of a page did not light Apply";
    EXPECT_TRUE(appliedLooksIt) << "still lit after the apply";
    EXPECT_TRUE(litAgain) << "the next edit did not light Apply";
    EXPECT_EQ(result, IDCANCEL) << "the close did not end the window at once";
    // Each edit flips the same bits: the saved image holds the first, the working one the second.
    const SettingsBlock& saved = services.State().SavedSettings();
    EXPECT_EQ(saved.profiles[saved.CurrentProfile].AColor[3] ^ working.profiles[working.CurrentProfile].AColor[3],
              0x00FF00u);
}

// The product line stands centred in its box under the profile commands, the bottom line at the
// left end of the status bar: found by their colours on the screen.
TEST_F(MainWindowTest, TheProductAndStatusLinesStandInTheirBoxes) {
    SetCursorPos(0, 0);  // off the window: no tooltip over the texts
    Open();
    struct Line {
        const char* what;
        std::uint32_t colour;
        RECT box;     // where the text must stand
        RECT around;  // where else it could wrongly land, searched for its colour too
        bool centred;
    } lines[] = {
        {"product", 0x458AC9u /* its blue */, RECT{2, 521, 217, 600}, RECT{0, 480, 228, 615}, true},
        {"status", 0xFFFFFFu, RECT{30, 632, 280, 648}, RECT{0, 616, 1064, 664}, false},
    };
    const auto inkOf = [&](const test::Pixels& screen, const Line& line) {
        RECT ink{line.around.right, line.around.bottom, line.around.left, line.around.top};
        for (int y = line.around.top; y < std::min<int>(line.around.bottom, screen.height); ++y) {
            for (int x = line.around.left; x < std::min<int>(line.around.right, screen.width); ++x) {
                if (screen.At(x, y) != line.colour) continue;
                ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                           std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
            }
        }
        return ink;
    };
    // Waits for the first paint to reach the screen; a line not found by then is not there.
    test::Pixels screen;
    WaitForScreen([&] {
        screen = test::ScreenPixelsOf(window.Handle());
        return std::all_of(std::begin(lines), std::end(lines), [&](const Line& line) {
            const RECT ink = inkOf(screen, line);
            return ink.left < ink.right;
        });
    });
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        const RECT ink = inkOf(screen, line);
        ASSERT_LT(ink.left, ink.right) << "no text of its colour near its box";
        EXPECT_GE(ink.left, line.box.left);
        EXPECT_GE(ink.top, line.box.top);
        EXPECT_LE(ink.right, line.box.right);
        EXPECT_LE(ink.bottom, line.box.bottom);
        const int above = ink.top - line.box.top, below = line.box.bottom - ink.bottom;
        EXPECT_LE(std::abs(above - below), 6) << "not centred from top to bottom";
        if (line.centred) {
            const int left = ink.left - line.box.left, right = line.box.right - ink.right;
            EXPECT_LE(std::abs(left - right), 4) << "not centred from side to side";
        } else {
            EXPECT_LE(ink.left - line.box.left, 2) << "not at the left end";
        }
    }
}

// The reset question: only its OK resets (and applies, which writes the files without a
// Monitor); Cancel and the close button in the corner leave everything as it was.
TEST_F(MainWindowTest, TheResetQuestionResetsOnlyByItsOk) {
    Open();
    const SkinIni question(reader, context.skinFolder, u"skin_reset_warn.ini");
    struct Case {
        const char* what;
        int key;  // "BUTTONPOS" of the question's skin
        bool resets;
    };
    for (const Case& c : {Case{"close", 3, false}, Case{"cancel", 2, false}, Case{"OK", 1, true}}) {
        SCOPED_TRACE(c.what);
        fs::remove(folder.Path() / L"config.ini");
        const DWORD thread = GetCurrentThreadId();
        const RECT place = ToRect(question.ButtonPosition(c.key).rect);
        bool shown = false, ended = false;
        test::InputScript script([&] {
            HWND dialog = test::WaitForWindow(thread, L"#32770", window.Handle());
            shown = dialog != nullptr;
            if (!shown) return;
            test::LeftClick(dialog, POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
            for (int tries = 0; tries < 250 && IsWindowVisible(dialog); ++tries) Sleep(20);
            ended = !IsWindowVisible(dialog);
            if (!ended) PostMessageW(dialog, WM_CLOSE, 0, 0);  // ends it as cancelled
        });
        Command(main_key::kReset);  // the question runs its modal loop in here
        script.Join();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(ended) << "the click did not end the question";
        EXPECT_EQ(fs::exists(folder.Path() / L"config.ini"), c.resets);
        EXPECT_TRUE(IsWindowEnabled(window.Handle()));
    }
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

// Moves to monitors of other scales, as WM_DPICHANGED tells of them.
class MainWindowScaleTest : public MainWindowTest {
protected:
    // The 150 % set beside the 100 % one; the 200 % set stays missing.
    static bool StageSet(const fs::path& folder) {
        const fs::path set = BinFolder() / L"skins_150";
        if (!fs::exists(set / L"skin_Config.ini")) return false;
        fs::copy(set, folder / L"skins_150", fs::copy_options::recursive);
        return true;
    }
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(setStaged) << "the 150 % skin set is not staged in the program folder";
    }
    // A state picture of the main window in the set of `folderName`.
    Picture SetPicture(std::u16string_view folderName, std::u16string_view state) const {
        const SkinIni ini(reader, FromWide(programFolder) + std::u16string(folderName), u"skin_Config.ini");
        return LoadPicture(ToWide(ini.PicturePath(state)).c_str());
    }
    static LRESULT ScaleTo(HWND window, unsigned dpi, RECT suggested) {
        return SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    RECT Place() const {
        RECT place{};
        GetWindowRect(window.Handle(), &place);
        return place;
    }
    // Apply shows the lit look of the set of `folderName`, at that set's place.
    bool ApplyLitIn(std::u16string_view folderName) const {
        const Picture over = SetPicture(folderName, u"Over");
        const Picture normal = SetPicture(folderName, u"Normal");
        // The button alone is read from the screen: the window may reach beyond its edges.
        RECT onScreen{};
        GetWindowRect(window.Button(main_key::kApply)->Handle(), &onScreen);
        RECT place = onScreen;
        MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&place), 2);
        return test::ShowsRatherThan(test::ScreenPixels(onScreen), test::PicturePixels(over, place),
                                     test::PicturePixels(normal, place));
    }

    bool setStaged = StageSet(folder.Path());
};

// To 144 DPI and back: the window is made from the 150 % set and again from the 100 % one, at
// the suggested corner, with the page, the profile and the unapplied edit it had.
TEST_F(MainWindowScaleTest, AMoveToAnotherScaleRemakesTheWindowFromItsSetKeepingPageProfileAndEdits) {
    SetCursorPos(0, 0);  // off the window: no button lit by the pointer
    Open();
    Command(ProfileSelectorKey(2));
    Command(main_key::kLightingPage);
    SettingsBlock& working = services.State().WorkingSettings();
    working.profiles[2].AColor[3] ^= 0x00FF00;
    const std::uint32_t edited = working.profiles[2].AColor[3];
    Command(main_key::kDecoration);  // no action; the window looks at the edits after it
    ASSERT_TRUE(WaitForScreen([&] { return ApplyLitIn(u"skins\\"); }));
    int lightingPagesBefore = pagesMade[static_cast<int>(PageKind::Lighting)];

    const struct {
        unsigned dpi;
        const char16_t* folderName;
        int percent;
        POINT corner;  // Apply stays on the 1280 x 800 screen
    } moves[] = {{144, u"skins_150\\", 150, {-200, -60}}, {96, u"skins\\", 100, {30, 20}}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.percent);
        const Picture normal = SetPicture(move.folderName, u"Normal");
        ASSERT_TRUE(normal);
        // The page shown is made and refreshed in the middle of the remake: the screen still
        // has the whole old window then, not a half-made new one.
        const RECT before = Place();
        std::vector<RECT> placesWhileRemade;
        onRefresh = [&] { placesWhileRemade.push_back(Place()); };
        ScaleTo(window.Handle(), move.dpi, RECT{move.corner.x, move.corner.y, move.corner.x + 900, move.corner.y + 700});
        Pump();
        onRefresh = nullptr;
        ASSERT_FALSE(placesWhileRemade.empty());
        EXPECT_TRUE(EqualRect(&placesWhileRemade.front(), &before)) << "resized or moved while half made";
        EXPECT_EQ(window.SkinScale().percent, move.percent);
        EXPECT_EQ(context.scale.percent, move.percent);
        EXPECT_EQ(context.skinFolder, FromWide(programFolder) + move.folderName);
        const RECT place = Place();
        EXPECT_EQ(place.left, move.corner.x);
        EXPECT_EQ(place.top, move.corner.y);
        EXPECT_EQ(place.right - place.left, normal.width) << "the set's Normal picture's size";
        EXPECT_EQ(place.bottom - place.top, normal.height);

        EXPECT_EQ(window.VisiblePage(), PageKind::Lighting);
        for (int key = 1; key <= 4; ++key)
            EXPECT_EQ(window.RegionControl(key)->OnState(), key == main_key::kLightingPage) << key;
        const FakePage* lighting = pages[static_cast<int>(PageKind::Lighting)];
        EXPECT_EQ(pagesMade[static_cast<int>(PageKind::Lighting)], lightingPagesBefore + 1)
            << "the page was not made again";
        lightingPagesBefore = pagesMade[static_cast<int>(PageKind::Lighting)];
        EXPECT_TRUE(IsWindowVisible(lighting->PageWindow()));
        EXPECT_EQ(working.CurrentProfile, 2);
        for (int i = 0; i < kProfileCount; ++i)
            EXPECT_EQ(window.Button(ProfileSelectorKey(i))->OnState(), i == 2) << i;
        EXPECT_EQ(working.profiles[2].AColor[3], edited);
        EXPECT_TRUE(window.Button(main_key::kApply)->Lit());
        EXPECT_TRUE(WaitForScreen([&] { return ApplyLitIn(move.folderName); })) << "Apply is not lit in this set";
        // The pages not shown are made again after it, as at start.
        EXPECT_TRUE(WaitForScreen([this] { return window.EveryPageMade(); }));
    }

    Command(main_key::kApply);
    EXPECT_EQ(services.State().SavedSettings().profiles[2].AColor[3], edited) << "the kept edit was not applied";
    EXPECT_TRUE(WaitForScreen([&] { return !ApplyLitIn(u"skins\\"); }));
}

// Where the window cannot be remade now, or need not be, or the message's rectangle is not its
// own to read.
TEST_F(MainWindowScaleTest, AMoveWaitsForAnOpenDialogAndAnUninstalledOrSameSetOnlyPlacesTheWindow) {
    Open();
    const int width = Place().right - Place().left;

    // 200 %: not installed, the 100 % set stays and only the place changes.
    ScaleTo(window.Handle(), 192, RECT{50, 40, 50 + 2 * width, 500});
    EXPECT_EQ(window.SkinScale().percent, 100);
    EXPECT_EQ(Place().left, 50);
    EXPECT_EQ(Place().top, 40);
    EXPECT_EQ(Place().right - Place().left, width) << "the size is the picture's, not the suggested one";

    // A dialog of the window disables it: the window is placed at once and remade once it closes.
    EnableWindow(window.Handle(), FALSE);
    ScaleTo(window.Handle(), 144, RECT{10, 15, 900, 700});
    Pump();
    EXPECT_EQ(Place().left, 10);
    EXPECT_EQ(window.SkinScale().percent, 100);
    EXPECT_EQ(window.WaitingSkinScale(), DisplayScale{150});
    EnableWindow(window.Handle(), TRUE);
    EXPECT_TRUE(WaitForScreen([this] { return window.SkinScale().percent == 150; }));
    EXPECT_EQ(Place().left, 10);
    EXPECT_EQ(Place().top, 15);
    EXPECT_FALSE(window.WaitingSkinScale());

    // Sent from another thread: the window keeps its own corner, whatever the rectangle says.
    std::atomic<bool> returned{false};
    std::thread sender([&] {
        ScaleTo(window.Handle(), 96, RECT{300, 300, 900, 700});
        returned = true;
    });
    EXPECT_TRUE(WaitForScreen([&] { return returned.load(); }));
    sender.join();
    EXPECT_EQ(window.SkinScale().percent, 100);
    EXPECT_EQ(Place().left, 10);
    EXPECT_EQ(Place().top, 15);
}

}  // namespace
}  // namespace tavrin
