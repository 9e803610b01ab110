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
#include <string>

#include "lan/string_numbers.h"
#include "option/app/main_window_model.h"
#include "option/app/profile_file_picker.h"
#include "option/app/shell_opener.h"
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

    // The page of `kind`; given before the window is created, which creates it on the page area.
    void SetPage(PageKind kind, std::unique_ptr<SkinnedPage> page) {
        pages_[static_cast<int>(kind)] = std::move(page);
    }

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

    // For tests: the control of a "BUTTONPOS" key, or null.
    BitmapButton* Button(int key) const;
    CaptionedRegionButton* RegionControl(int key) const;

protected:
    std::u16string SkinFileName() const override { return u"skin_Config.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    void PaintExtra(HDC dc) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Any message may have edited the settings (the pages edit them in place).
    void AfterMessage() override { ShowEditState(); }

private:
    void Initialise();
    void RunCommand(int key);
    void Close();
    void PaintMinimised();
    // The bottom line says that the device service has not answered the apply yet, or not.
    void ShowAnswerOverdue(bool overdue);
    // Apply lit while there are edits to apply; each profile selector's tip with its profile's
    // name.
    void ShowEditState();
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

    OptionServices& services_;
    ShellOpener& opener_;
    ProfileFilePicker& picker_;
    HICON icon_;
    HICON smallIcon_;
    static constexpr int kKeys = main_key::kCount;
    std::array<std::unique_ptr<CaptionedRegionButton>, kKeys> regions_;
    std::array<std::unique_ptr<BitmapButton>, kKeys> buttons_;
    std::array<std::unique_ptr<SkinnedPage>, kPageCount> pages_;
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

}  // namespace tavrin
