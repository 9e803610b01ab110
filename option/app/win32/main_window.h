#pragma once
// Option's one top-level window: the skinned, shaped frame with the page buttons, the profile
// selector, the profile file commands, OK, Apply, Cancel, reset, minimise, close and the two
// help buttons, and the page area in which one of four pages shows. It is the apply loop's view
// and passes the Monitor's messages to it.
#include <windows.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lan/string_numbers.h"
#include "option/app/main_window_model.h"
#include "option/app/profile_file_picker.h"
#include "option/app/shell_opener.h"
#include "option/app/skin_set_move.h"
#include "option/app/win32/option_services.h"
#include "option/skin/page_host.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/region_button.h"
#include "option/skin/win32/skinned_page.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {

class MainWindow final : public SkinnedWindow, public SessionView, public PageHost {
public:
    // The styles the main window runs with: a shaped popup that the task bar can minimise and
    // close.
    static constexpr DWORD kStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    static constexpr DWORD kExStyle = WS_EX_APPWINDOW;

    MainWindow(SkinContext& context, OptionServices& services, ShellOpener& opener, ProfileFilePicker& picker,
               HICON icon = nullptr, HICON smallIcon = nullptr);

    // Makes a page object, not yet created.
    using PageMaker = std::function<std::unique_ptr<SkinnedPage>()>;
    // What a page holds of its own beyond the program's state, taken from the page before a
    // remake destroys it: the call given back hands it to the page made again, once that one is
    // complete and refreshed. Null when there is nothing to hand on.
    using PageKeeper = std::function<std::function<void(SkinnedPage& remade)>(SkinnedPage& page)>;
    // The page of `kind`, made by `make` now and again whenever the window moves to another skin
    // set; given before the window is created, which creates it on the page area.
    void SetPage(PageKind kind, PageMaker make, PageKeeper keep = nullptr);

    // The modal macro manager behind key "15", over `owner`; the program wires it up.
    void SetMacroManagerRunner(std::function<void(HWND owner)> run) { runMacroManager_ = std::move(run); }

    // The thread's menu frame hook, installed once the window has been shown and painted, before
    // any input of the user is handled: it sees every message sent on the thread, which under
    // Wine makes each window several times as dear to make and show. The pages made later are
    // made with it taken out again, while no menu is open.
    void SetMenuFrameHook(MenuFrameHook* hook) { menuHook_ = hook; }

    // Runs the window modally until it closes; the program ends after it.
    INT_PTR Run() { return RunModal(nullptr, kStyle, kExStyle); }

    void ShowPage(PageKind kind);
    // Every page told that the user cannot see it now (minimised or closing).
    void HideEveryPage();
    PageKind VisiblePage() const { return pageSwitch_.Visible(); }

    // The apply loop's view; RefreshAll is also the pages' host's.
    void RefreshAll() override;
    void EnterBusy() override;
    void LeaveBusy() override;
    // Shown once the message that asked for it has ended: a notice may be asked for while the
    // window is still being made, or in the middle of an apply.
    void ShowNotice(std::u16string_view text) override;
    // After Run: why the program could not start, as a language string number for the message
    // that says so (the skin's, unless something else said why); 0 when the window was made and
    // started, or when whatever ended its making has told the user itself.
    unsigned StartUpFailure() const { return started_ ? 0 : startUpFailure_; }
    // For whatever ends the window's making: the reason StartUpFailure gives, 0 for none to show.
    void SetStartUpFailure(unsigned reasonString) { startUpFailure_ = reasonString; }
    // The pages' host: the keyboard map's keys are the keyboard page's whole refresh.
    void RefreshAllKeyButtons() override;

    // Whether every page given has its window: the pages not shown at start are made after the
    // window's first paint, one at a time between the user's input.
    bool EveryPageMade() const;

    // The skin set the window is drawn from now, and the one a move waits to take.
    DisplayScale SkinScale() const { return scaleMove_.Current(); }
    std::optional<DisplayScale> WaitingSkinScale() const { return scaleMove_.Waiting(); }

    // For tests: the control of a "BUTTONPOS" key, or null.
    BitmapButton* Button(int key) const;
    CaptionedRegionButton* RegionControl(int key) const;

protected:
    std::u16string SkinFileName() const override { return u"skin_Config.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    void PaintExtra(HDC dc) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool FilterMessage(MSG& message) override;
    // Any message may have edited the settings (the pages edit them in place).
    void AfterMessage() override { ShowEditState(); }

private:
    // The page buttons, the profile selectors and the window's other buttons.
    bool CreateButtons(const SkinSource& skin);
    void Initialise();
    void RunCommand(int key);
    void Close();
    void PaintMinimised();
    // The bottom line says that the device service has not answered the apply yet, or not.
    void ShowAnswerOverdue(bool overdue);
    // Apply lit while there are edits to apply; each profile selector's tip with its profile's
    // name.
    void ShowEditState();
    // The current profile's selector alone marked as pressed.
    void ShowProfileSelectors();
    void RunMacroManager();
    SkinnedPage* Page(PageKind kind) const { return pages_[static_cast<int>(kind)].get(); }
    // The page of `kind` if its window and all its controls have been made, or null.
    SkinnedPage* MadePage(PageKind kind) const;
    // The page of `kind`, made now, or its remaining steps, if it was not yet; null without one.
    SkinnedPage* MakePage(PageKind kind);
    // One step further on the page of `kind` (all of it when `whole`): its window with its first
    // controls, or its next controls. The page once complete, null before or without one.
    SkinnedPage* MakePageStep(PageKind kind, bool whole);
    // The next step of the first page of the creation order not yet made; the page timer ends
    // after the last.
    void MakeNextPage();
    void InstallMenuFrameHook();

    // The move to the monitor of another scale (WM_DPICHANGED). `posted`: the message came
    // through the queue, where no system sends it, and its rectangle pointer means nothing here.
    void OnScaleChanged(WPARAM wParam, LPARAM lParam, bool posted);
    // No dialog, menu or unanswered apply is open over the window, and no remake under way.
    bool NothingOpenOver() const;
    // Made again from the set of `scale`, at `topLeft`, showing the page it shows now. The
    // settings, and with them the profile and every unapplied edit, are the program's and stay.
    void RemakeFromSet(DisplayScale scale, POINT topLeft);
    // The controls and pages gone, and made again from the context's skin set.
    bool RemakeControls();
    void PlaceAt(POINT topLeft);
    POINT TopLeft() const;
    // A move that waited, once nothing is open over the window any more.
    void RemakeWaitingMove();

    OptionServices& services_;
    ShellOpener& opener_;
    ProfileFilePicker& picker_;
    HICON icon_;
    HICON smallIcon_;
    static constexpr int kKeys = main_key::kCount;
    std::array<std::unique_ptr<CaptionedRegionButton>, kKeys> regions_;
    std::array<std::unique_ptr<BitmapButton>, kKeys> buttons_;
    std::array<std::unique_ptr<SkinnedPage>, kPageCount> pages_;
    std::array<PageMaker, kPageCount> pageMakers_;
    std::array<PageKeeper, kPageCount> pageKeepers_;
    // What each page remade after a move is to be handed once it is complete.
    std::array<std::function<void(SkinnedPage&)>, kPageCount> keptForPages_;
    SkinSetMove scaleMove_;
    std::optional<POINT> remakeAt_;  // while a remake runs: where the window goes once whole
    SIZE remadeSize_{};              // and the size it takes then
    bool busy_ = false;              // an apply waits for the device service's answer
    std::array<int, kPageCount> pageSteps_{};  // the timer's steps on each page
    PageSwitch pageSwitch_;
    std::function<void(HWND owner)> runMacroManager_;
    // The tip of each profile selector that the skin gives it, and the tip it shows.
    std::array<std::u16string, kProfileCount> selectorSkinTips_;
    std::array<std::u16string, kProfileCount> selectorTips_;
    MenuFrameHook* menuHook_ = nullptr;
    bool answerOverdue_ = false;
    std::deque<std::u16string> notices_;
    unsigned startUpFailure_ = kMainWindowFailedReasonString;
    bool started_ = false;  // the session has loaded the settings and the macro library
    bool painted_ = false;  // the window has had its first paint
    RECT pageArea_{};       // where each page lies, client coordinates
};

// The folder of the skin set of `scale` below `programFolder`, and whether it is installed.
std::u16string SkinSetFolder(const std::wstring& programFolder, DisplayScale scale);
bool SkinSetInstalled(const std::wstring& programFolder, DisplayScale scale);

}  // namespace tavrin
