#include "option/app/win32/main_window.h"

#include <cwchar>
#include <new>

#include "common/wide_text.h"
#include "common/win32/display_awareness.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/late_library.h"
#include "common/win32/start_up_trace.h"
#include "common/win32/trace.h"
#include "lan/string_numbers.h"
#include "option/app/win32/confirm_dialog.h"
#include "option/device/win32/monitor_names.h"
#include "option/keys/win32/profile_settings_dialog.h"
#include "option/settings/text_field.h"
#include "option/skin/win32/fitted_text.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {

namespace {

// Posted to itself: the next queued notice is shown.
constexpr UINT kMsgShowNotice = WM_APP + 1;
// Posted to itself at creation: it arrives once the window has been shown and painted.
constexpr UINT kMsgFirstPainted = WM_APP + 2;

constexpr CaptionStyle kCaptions{caption_palette::kMainWindow, kCaptionCentred};

// The product line under the profile commands, and the bottom line. The bottom line reaches
// further right than its own text needs, for the longer notice that an answer is overdue.
// At 100 %, taken to the skin's scale where they are drawn.
constexpr RECT kProductBox{2, 521, 217, 600};
constexpr RECT kStatusBox{30, 632, 760, 648};
constexpr COLORREF kOverdueColour = RGB(232, 172, 44);  // the skin's warning sign

// The timer of an apply's answer.
constexpr UINT_PTR kAnswerTimer = 1;
// The timer that makes the hidden pages, one step of one page at each tick: a timer's message
// comes only when no input and no paint waits, so the user's input waits for one step at most.
constexpr UINT_PTR kPageTimer = 2;
// The timer that looks whether a move to another skin set may go on (see NothingOpenOver).
constexpr UINT_PTR kMoveTimer = 3;
constexpr UINT kMoveRetryMs = 100;

// The start-up trace's mark of a step of a page made after the first paint: the page's name
// once it is complete, with the step's number before.
void MarkPageStep(PageKind kind, int step, bool complete) {
    const wchar_t* name = kind == PageKind::Lighting ? L"lighting page"
                          : kind == PageKind::Macro  ? L"macro page"
                                                     : L"advanced page";
    if (complete) {
        MarkStartUp(name);
        return;
    }
    wchar_t line[48];
    std::swprintf(line, sizeof line / sizeof line[0], L"%ls step %d", name, step);
    MarkStartUp(line);
}

HFONT ArialFont(int height) {
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

}  // namespace

MainWindow::MainWindow(SkinContext& context, OptionServices& services, ShellOpener& opener,
                       ProfileFilePicker& picker, HICON icon, HICON smallIcon)
    : SkinnedWindow(context),
      services_(services),
      opener_(opener),
      picker_(picker),
      icon_(icon),
      smallIcon_(smallIcon),
      scaleMove_(context.scale) {}

void MainWindow::SetPage(PageKind kind, PageMaker make, PageKeeper keep) {
    const auto index = static_cast<std::size_t>(kind);
    pages_[index] = make ? make() : nullptr;
    pageMakers_[index] = std::move(make);
    pageKeepers_[index] = std::move(keep);
}

BitmapButton* MainWindow::Button(int key) const {
    return key >= 0 && key < kKeys ? buttons_[key].get() : nullptr;
}

CaptionedRegionButton* MainWindow::RegionControl(int key) const {
    return key >= 0 && key < kKeys ? regions_[key].get() : nullptr;
}

bool MainWindow::CreateControls(const SkinSource& skin) {
    // Without its picture the window would be 0 x 0 (one pixel on the screen): nobody would see
    // it, and the single-instance lock would turn every later start away.
    if (!skin.State(ButtonPicture::Normal)) {
        const std::wstring notice = ToWide(UnreadableSkinNotice(Context().language.Text(kUnreadableSkinString),
                                                                skin.Ini().PicturePath(u"Normal")));
        MessageBoxW(nullptr, notice.c_str(), kOptionWindowTitle, MB_OK | MB_ICONERROR);
        SetStartUpFailure(0);  // said here, with the picture's name
        return false;
    }
    MarkStartUp(L"main window pictures");
    if (!CreateButtons(skin)) return false;
    MarkStartUp(L"main window controls");

    // The page shown at start (the keyboard page; after a move to another skin set, the page
    // shown before) is made now; the others once the window has been painted (see
    // MakeNextPage), or at once when the user asks for one before its turn.
    pageArea_ = ToRect(skin.Ini().Position(u"PAGEPOSITION", u"1").rect);
    const PageKind shown = pageSwitch_.Visible();
    MakePage(shown);
    if (!started_) MarkStartUp(L"keyboard page");
    if (SkinnedPage* page = MadePage(shown)) ShowWindow(page->PageWindow(), SW_SHOW);
    // Every page button is one of the choice of pages from the start, for screen readers too.
    for (const PageKind each : kPageButtonOrder)
        if (auto* tab = regions_[PageButtonKey(each)].get()) tab->SetOnState(each == shown);

    if (started_) {
        // Made again from another skin set: the session runs on, and the page made has
        // refreshed itself.
        ShowProfileSelectors();
        ShowEditState();
    } else {
        Initialise();
        MarkStartUp(L"session start");
    }
    if (!PostMessageW(Handle(), kMsgFirstPainted, 0, 0)) TraceFailure(L"PostMessageW(first painted)");
    return true;
}

bool MainWindow::CreateButtons(const SkinSource& skin) {
    const std::u16string skinFolder = SkinFolderPath(Context().skinFolder, SkinFolderKind::Skin);
    RegionButton::RegisterClass();
    // Every piece comes from the window's state pictures: one cutter for all of them, which needs
    // no device context for pieces inside their pictures.
    PictureCutter cutter(nullptr);
    MaskOutlines outlines;  // eight region buttons, three masks
    for (const MainControl& control : MainControls()) {
        const PositionEntry entry = skin.ButtonPosition(control.key);
        const RECT place = ToRect(entry.rect);
        const int id = MainControlId(control.key);
        const std::u16string caption = control.caption ? Context().language.Text(control.caption) : u"";
        if (control.kind == MainControlKind::RegionButton) {
            auto button = std::make_unique<CaptionedRegionButton>(Context());
            button->SetMaskFile(SkinFilePath(skinFolder, control.mask), &outlines);
            if (!button->Create(L"", place, Handle(), id)) return false;
            button->SetPicturesFromStates(skin, entry.rect, &cutter);
            ApplyCaptionStyle(*button, kCaptions);
            button->SetCaption(caption, RECT{0, 0, entry.rect.Width(), entry.rect.Height()});
            regions_[control.key] = std::move(button);
        } else {
            auto button = std::make_unique<BitmapButton>(Context());
            if (!PlaceSkinnedButton(*button, Handle(), skin, control.key, id, kCaptions, &cutter)) return false;
            button->SetToggleMode(control.toggle);
            if (!caption.empty()) button->SetCaption(caption);
            const int profile = control.key - main_key::kFirstProfile;
            if (control.action.command == MainCommand::SelectProfile && UsableProfile(profile)) {
                // Shown with the profile's name once the settings are loaded.
                selectorSkinTips_[static_cast<std::size_t>(profile)] = control.tooltip ? entry.tip : u"";
            } else if (control.tooltip) {
                button->SetTooltip(entry.tip, true);
            }
            // The logo says what the window is.
            if (control.key == main_key::kDecoration) button->SetAccessibleName(kOptionWindowTitle);
            buttons_[control.key] = std::move(button);
        }
    }
    return true;
}

SkinnedPage* MainWindow::MadePage(PageKind kind) const {
    SkinnedPage* page = Page(kind);
    return page != nullptr && page->PageWindow() != nullptr && page->ControlsComplete() ? page : nullptr;
}

bool MainWindow::EveryPageMade() const {
    for (const PageKind kind : kPageCreationOrder)
        if (Page(kind) != nullptr && MadePage(kind) == nullptr) return false;
    return true;
}

SkinnedPage* MainWindow::MakePage(PageKind kind) { return MakePageStep(kind, true); }

SkinnedPage* MainWindow::MakePageStep(PageKind kind, bool whole) {
    SkinnedPage* page = Page(kind);
    if (page == nullptr || MadePage(kind) != nullptr) return page;
    // A page part-made stays hidden and unrefreshed (MadePage leaves it out) until its last step.
    bool made = page->PageWindow() != nullptr ? page->CreateNextControls()
                                              : page->CreatePage(Handle(), pageArea_, *this, !whole);
    while (made && whole && !page->ControlsComplete()) made = page->CreateNextControls();
    if (!made) {
        pages_[static_cast<int>(kind)].reset();
        return nullptr;
    }
    if (!page->ControlsComplete()) return nullptr;
    // Pages made after the session started show the current profile from the start; the
    // keyboard page gets its first refresh from the session's start.
    if (started_) page->Refresh();
    if (auto& kept = keptForPages_[static_cast<std::size_t>(kind)]) {
        const auto give = std::move(kept);
        kept = nullptr;
        give(*page);
    }
    return page;
}

void MainWindow::InstallMenuFrameHook() {
    if (menuHook_ != nullptr && !menuHook_->Installed() && !menuHook_->Install())
        TraceFailure(L"SetWindowsHookExW(menu frame)");
}

void MainWindow::MakeNextPage() {
    // A menu open now (its loop runs this timer too) keeps its frame: the page waits.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetCurrentThreadId(), &thread) &&
        (thread.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0) {
        return;
    }
    for (const PageKind kind : kPageCreationOrder) {
        if (Page(kind) != nullptr && MadePage(kind) == nullptr) {
            // No menu opens while a page is made; the hook would only slow its making.
            const bool hooked = menuHook_ != nullptr && menuHook_->Installed();
            if (hooked) menuHook_->Uninstall();
            MakePageStep(kind, false);
            if (hooked) InstallMenuFrameHook();
            const int step = ++pageSteps_[static_cast<std::size_t>(kind)];
            MarkPageStep(kind, step, Page(kind) == nullptr || MadePage(kind) != nullptr);
            return;
        }
    }
    KillTimer(Handle(), kPageTimer);
}

void MainWindow::Initialise() {
    if (icon_) SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    if (smallIcon_) SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    Context().mainWindow = Handle();
    KeepOwnLayoutAtScaleChange(Handle());
    services_.Notices().SetOwner(Handle());
    SetWindowTextW(Handle(), kOptionWindowTitle);
    try {
        services_.GetSession().Start();
        started_ = true;
    } catch (const std::bad_alloc&) {
        startUpFailure_ = kOutOfMemoryReasonString;
        throw;
    } catch (...) {
        startUpFailure_ = kUnexpectedFailureReasonString;
        throw;
    }
}

void MainWindow::ShowNotice(std::u16string_view text) {
    notices_.emplace_back(text);
    if (!PostMessageW(Handle(), kMsgShowNotice, 0, 0)) TraceFailure(L"PostMessageW(notice)");
}

void MainWindow::ShowPage(PageKind kind) {
    const PageKind previous = pageSwitch_.Visible();
    if (!pageSwitch_.Show(kind)) return;
    if (SkinnedPage* old = MadePage(previous)) {
        old->OnPageHidden();
        ShowWindow(old->PageWindow(), SW_HIDE);
    }
    if (SkinnedPage* now = MakePage(kind)) ShowWindow(now->PageWindow(), SW_SHOW);
    for (const PageKind each : kPageButtonOrder) {
        if (auto* tab = regions_[PageButtonKey(each)].get()) {
            tab->SetOnState(each == kind);
            InvalidateRect(tab->Handle(), nullptr, FALSE);
        }
    }
}

void MainWindow::ShowProfileSelectors() {
    const int current = services_.State().WorkingSettings().CurrentProfile;
    if (!UsableProfile(current)) return;
    for (int i = 0; i < kProfileCount; ++i)
        if (auto* selector = buttons_[ProfileSelectorKey(i)].get()) selector->SetOnState(i == current);
}

void MainWindow::RefreshAll() {
    if (!painted_) MarkStartUp(L"settings loaded");
    ShowProfileSelectors();
    for (const PageKind kind : kPageRefreshOrder)
        if (SkinnedPage* page = MadePage(kind)) page->Refresh();
    ShowEditState();
}

void MainWindow::ShowEditState() {
    ProgramState& state = services_.State();
    if (auto* apply = buttons_[main_key::kApply].get())
        apply->SetLit(EditsUnapplied(state.SavedSettings(), state.WorkingSettings()));
    for (int i = 0; i < kProfileCount; ++i) {
        BitmapButton* selector = buttons_[ProfileSelectorKey(i)].get();
        const std::size_t index = static_cast<std::size_t>(i);
        std::u16string tip = ProfileSelectorTip(selectorSkinTips_[index],
                                                TextIn(state.WorkingSettings().profiles[i].ProFileName));
        if (selector == nullptr || tip == selectorTips_[index]) continue;
        selector->SetTooltip(tip, !tip.empty());
        selectorTips_[index] = std::move(tip);
    }
}

void MainWindow::HideEveryPage() {
    for (const PageKind kind : kPageRefreshOrder)
        if (SkinnedPage* page = MadePage(kind)) page->OnPageHidden();
}

void MainWindow::RefreshAllKeyButtons() {
    if (SkinnedPage* keyboard = MadePage(PageKind::Keyboard)) keyboard->Refresh();
}

void MainWindow::EnterBusy() {
    busy_ = true;
    ShowAnswerOverdue(false);
    if (SetTimer(Handle(), kAnswerTimer, kApplyAnswerPatienceMs, nullptr) == 0) TraceFailure(L"SetTimer");
    SetCapture(Handle());
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    for (const int key : {main_key::kOk, main_key::kApply}) {
        if (auto* button = buttons_[key].get()) {
            EnableWindow(button->Handle(), FALSE);
            UpdateWindow(button->Handle());
        }
    }
}

void MainWindow::ShowAnswerOverdue(bool overdue) {
    if (answerOverdue_ == overdue) return;
    answerOverdue_ = overdue;
    const RECT line = ScaledRect(kStatusBox, Context().scale);
    InvalidateRect(Handle(), &line, FALSE);
}

void MainWindow::LeaveBusy() {
    busy_ = false;
    KillTimer(Handle(), kAnswerTimer);
    ShowAnswerOverdue(false);
    for (const int key : {main_key::kOk, main_key::kApply}) {
        if (auto* button = buttons_[key].get()) {
            EnableWindow(button->Handle(), TRUE);
            UpdateWindow(button->Handle());
        }
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (GetCapture() == Handle()) ReleaseCapture();
}

void MainWindow::Close() {
    if (GetCapture() == Handle()) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        ReleaseCapture();
    }
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

void MainWindow::RunCommand(int key) {
    const MainAction action = ActionForKey(key);
    Session& session = services_.GetSession();
    switch (action.command) {
    case MainCommand::ShowPage: ShowPage(action.page); break;
    case MainCommand::SelectProfile: session.SelectProfile(action.profile); break;
    case MainCommand::ImportProfile:
        if (const auto picked = picker_.PickImportFile()) session.ImportProfile(*picked);
        break;
    case MainCommand::ExportProfile:
        if (const auto picked = picker_.PickExportFile()) session.ExportProfile(*picked);
        break;
    case MainCommand::Minimise: ShowWindow(Handle(), SW_MINIMIZE); break;
    case MainCommand::Close: Close(); break;
    case MainCommand::UserManual: opener_.Open(UserManualPath(FromWide(services_.ProgramFolder()))); break;
    case MainCommand::WebPage: opener_.Open(kSupportWebAddress); break;
    case MainCommand::Ok:
        // Files that could not be written leave the edits unapplied: the window stays, with the
        // notice, so that they are not lost with it.
        if (session.Apply(ApplyKind::Edits)) Close();
        break;
    case MainCommand::Apply: session.Apply(ApplyKind::Edits); break;
    case MainCommand::Reset: {
        ConfirmDialog confirm(Context(), ConfirmVariant::ResetAllProfiles);
        if (confirm.Run(Handle()) == IDOK) session.ResetAllProfiles();
        break;
    }
    case MainCommand::ProfileSettingsEmpty:
    case MainCommand::ProfileSettingsFilled: {
        SettingsBlock& working = services_.State().WorkingSettings();
        // A confirmed dialog has already stored both texts; its result changes nothing here.
        RunProfileSettingsDialog(Handle(), Context(), working.profiles[working.CurrentProfile],
                                 action.command == MainCommand::ProfileSettingsEmpty
                                     ? ProfileDialogMode::Empty
                                     : ProfileDialogMode::Filled);
        break;
    }
    case MainCommand::MacroManager: RunMacroManager(); break;
    case MainCommand::None: break;
    }
    ShowEditState();
}

void MainWindow::RunMacroManager() {
    if (!runMacroManager_) return;
    SkinnedPage* page = MadePage(PageKind::Macro);
    // The page's refresh ends a recording of its own before the modal window takes the hook; the
    // one after, because the modal window may have freed and reloaded the library.
    if (page != nullptr) page->Refresh();
    runMacroManager_(Handle());
    if (page != nullptr) page->Refresh();
}

void MainWindow::PaintExtra(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    const std::wstring product = ToWide(Context().language.Text(14));
    const std::wstring status = ToWide(Context().language.Text(StatusLineString(answerOverdue_)));

    const DisplayScale scale = Context().scale;
    Font productFont(ArialFont(
        FittingTextHeight(dc, product, kProductBox, DT_CENTER | DT_WORDBREAK, 20, scale, &ArialFont)));
    HGDIOBJ old = SelectObject(dc, productFont.Get());
    SetTextColor(dc, 0x00C98A45);
    RECT box = ScaledRect(kProductBox, scale);
    RECT measured{0, 0, box.right - box.left, box.bottom - box.top};
    DrawTextW(dc, product.c_str(), static_cast<int>(product.size()), &measured,
              DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const int boxHeight = box.bottom - box.top;
    OffsetRect(&box, 0, CentredTextTop(box.top, boxHeight, measured.bottom - measured.top) - box.top);
    DrawTextW(dc, product.c_str(), static_cast<int>(product.size()), &box, DT_CENTER | DT_WORDBREAK);

    Font statusFont(ArialFont(scale.Px(13)));
    SelectObject(dc, statusFont.Get());
    SetTextColor(dc, answerOverdue_ ? kOverdueColour : RGB(255, 255, 255));
    RECT line = ScaledRect(kStatusBox, scale);
    DrawTextW(dc, status.c_str(), static_cast<int>(status.size()), &line,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
}

void MainWindow::PaintMinimised() {
    const PaintDc dc(Handle());
    RECT client{};
    GetClientRect(Handle(), &client);
    if (icon_) {
        const int size = GetSystemMetrics(SM_CXICON);
        DrawIcon(dc.Get(), (client.right - size + 1) / 2,
                 (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, icon_);
    }
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (services_.GetSession().OnMonitorMessage(message)) return 0;
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) RunCommand(MainControlKey(LOWORD(wParam)));
        break;  // and on to the default handling
    case WM_PAINT:
        if (!painted_) {
            painted_ = true;
            MarkStartUp(L"ShowWindow");
        }
        if (IsIconic(Handle())) {
            PaintMinimised();
            return 0;
        }
        break;
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(icon_);
    case kMsgFirstPainted:
        MarkStartUp(L"first paint");
        InstallMenuFrameHook();
        // Loaded with the program it would cost the first screen; at the first hover, its look.
        if (!InitCommonControlsLate(ICC_WIN95_CLASSES)) TraceFailure(L"InitCommonControlsEx");
        if (!EveryPageMade() && SetTimer(Handle(), kPageTimer, USER_TIMER_MINIMUM, nullptr) == 0) {
            TraceFailure(L"SetTimer(pages)");
            for (const PageKind kind : kPageCreationOrder) MakePage(kind);
        }
        return 0;
    case WM_TIMER:
        if (wParam == kPageTimer) {
            MakeNextPage();
            return 0;
        }
        if (wParam == kMoveTimer) {
            RemakeWaitingMove();
            return 0;
        }
        if (wParam != kAnswerTimer) break;
        // The busy state stays until the answer comes; only the bottom line tells of the wait.
        KillTimer(Handle(), kAnswerTimer);
        ShowAnswerOverdue(true);
        return 0;
    case kMsgHintChanged: return 0;  // posted by pages and controls; it has no effect here
    case kMsgShowNotice:
        if (!notices_.empty()) {
            const std::u16string text = std::move(notices_.front());
            notices_.pop_front();
            ConfirmDialog(Context(), text).Run(Handle());
        }
        return 0;
    case WM_INPUTLANGCHANGE:
        // The keys' legends name their positions under the active layout.
        RefreshAllKeyButtons();
        break;
    case WM_KEYDOWN:
        if (IsEnterOrEscape(wParam)) return 0;
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) HideEveryPage();
        break;
    case WM_DPICHANGED: OnScaleChanged(wParam, lParam, false); return 0;
    case WM_WINDOWPOSCHANGING:
        // The skin's loading sizes the window and puts it at 0,0: while a remake runs, the window
        // stays as it was on the screen, and takes its new size and place once it is whole.
        if (remakeAt_) {
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            if ((position->flags & SWP_NOSIZE) == 0) remadeSize_ = SIZE{position->cx, position->cy};
            position->flags |= SWP_NOMOVE | SWP_NOSIZE;
        }
        break;
    case WM_CLOSE:
        HideEveryPage();
        EndModal(IDCANCEL);
        return 0;
    case WM_DESTROY:
        // A window whose creation failed made no pages, loaded no macro library, and must not
        // save one.
        if (!started_) break;
        // A recording of the macro page ends into its macro while the library still holds it.
        if (SkinnedPage* macros = MadePage(PageKind::Macro)) macros->Refresh();
        services_.GetSession().Shutdown();
        Context().mainWindow = nullptr;
        break;
    default: break;
    }
    return SkinnedWindow::OnMessage(message, wParam, lParam);
}

bool MainWindow::FilterMessage(MSG& message) {
    if (message.message == WM_DPICHANGED && message.hwnd == Handle()) {
        OnScaleChanged(message.wParam, message.lParam, true);
        return true;
    }
    return SkinnedWindow::FilterMessage(message);
}

// --- the move to another skin set

std::u16string SkinSetFolder(const std::wstring& programFolder, DisplayScale scale) {
    return FromWide(programFolder) + SkinSetFolderName(scale);
}

bool SkinSetInstalled(const std::wstring& programFolder, DisplayScale scale) {
    const std::wstring file = ToWide(SkinSetFolder(programFolder, scale) + u"skin_Config.ini");
    return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

POINT MainWindow::TopLeft() const {
    RECT place{};
    GetWindowRect(Handle(), &place);
    return {place.left, place.top};
}

void MainWindow::PlaceAt(POINT topLeft) {
    // The size is the skin picture's: a size scaled by the system would show nothing more.
    if (!SetWindowPos(Handle(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        TraceFailure(L"SetWindowPos(scale change)");
}

bool MainWindow::NothingOpenOver() const {
    // A dialog of the window disables it; a menu runs its loop inside the handler of the page
    // that opened it. Both hold controls that a remake would destroy under them. A minimised
    // window is remade when it is shown again, at its own size and place.
    if (remakeAt_ || busy_ || !IsWindowEnabled(Handle()) || IsIconic(Handle())) return false;
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    return !GetGUIThreadInfo(GetCurrentThreadId(), &thread) ||
           (thread.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) == 0;
}

void MainWindow::OnScaleChanged(WPARAM wParam, LPARAM lParam, bool posted) {
    if (!started_) return;  // a window whose making failed is ending; a remake would start it again
    const std::wstring& programFolder = services_.ProgramFolder();
    const DisplayScale wanted = ChosenSkinScale(
        HIWORD(wParam), [&programFolder](DisplayScale scale) { return SkinSetInstalled(programFolder, scale); });
    // The suggested rectangle is read only where it lies in this process: sent by this thread
    // (the system's own sends come so); another process's send does not carry it across.
    POINT topLeft = TopLeft();
    const DWORD sender = InSendMessageEx(nullptr);
    if (!posted && lParam != 0 && (sender & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) == 0) {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        topLeft = {suggested.left, suggested.top};
    }
    switch (scaleMove_.OnScaleChanged(wanted, NothingOpenOver())) {
    case ScaleMoveStep::Remake: RemakeFromSet(wanted, topLeft); return;
    case ScaleMoveStep::Wait:
        if (SetTimer(Handle(), kMoveTimer, kMoveRetryMs, nullptr) == 0) TraceFailure(L"SetTimer(move)");
        break;
    case ScaleMoveStep::Place: KillTimer(Handle(), kMoveTimer); break;
    }
    PlaceAt(topLeft);
}

void MainWindow::RemakeWaitingMove() {
    if (!NothingOpenOver()) return;
    KillTimer(Handle(), kMoveTimer);
    if (const std::optional<DisplayScale> scale = scaleMove_.TakeWaiting()) RemakeFromSet(*scale, TopLeft());
}

bool MainWindow::RemakeControls() {
    for (auto& page : pages_) page.reset();  // destroys its window
    for (auto& region : regions_) region.reset();
    for (auto& button : buttons_) button.reset();
    selectorSkinTips_ = {};
    selectorTips_ = {};
    pageSteps_ = {};
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pageMakers_[i]) pages_[i] = pageMakers_[i]();
    // The skin's loading and the controls, as at creation; the session started then runs on.
    return SkinnedWindow::OnCreate();
}

void MainWindow::RemakeFromSet(DisplayScale scale, POINT topLeft) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // A page not made again since an earlier move still has what it was handed then.
        if (SkinnedPage* page = MadePage(static_cast<PageKind>(i)); page != nullptr && pageKeepers_[i])
            keptForPages_[i] = pageKeepers_[i](*page);
    }
    const bool hooked = menuHook_ != nullptr && menuHook_->Installed();
    if (hooked) menuHook_->Uninstall();  // no menu is open; it would only slow the making
    KillTimer(Handle(), kPageTimer);
    // Nothing half-made reaches the screen: the remake runs within this one message, with the
    // window kept at its old size and place (WM_WINDOWPOSCHANGING) and no paint dispatched;
    // then it takes its new size and place and is painted once, whole.
    remakeAt_ = topLeft;
    remadeSize_ = SIZE{};

    const std::u16string previousFolder = Context().skinFolder;
    const DisplayScale previousScale = Context().scale;
    Context().skinFolder = SkinSetFolder(services_.ProgramFolder(), scale);
    Context().scale = scale;
    bool made = RemakeControls();
    if (!made) {
        TraceLine(L"the skin set of the new scale could not be made; the window stays with its own\n");
        Context().skinFolder = previousFolder;
        Context().scale = previousScale;
        scale = previousScale;
        made = RemakeControls();
    }
    scaleMove_.Remade(scale);

    remakeAt_.reset();
    const UINT sized = remadeSize_.cx > 0 && remadeSize_.cy > 0 ? 0 : SWP_NOSIZE;
    if (!SetWindowPos(Handle(), nullptr, topLeft.x, topLeft.y, remadeSize_.cx, remadeSize_.cy,
                      sized | SWP_NOZORDER | SWP_NOACTIVATE)) {
        TraceFailure(L"SetWindowPos(remade)");
    }
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (hooked) InstallMenuFrameHook();
    // The focused control went with the old ones; the keys go to the window, not nowhere.
    if (GetFocus() == nullptr && GetActiveWindow() == Handle()) SetFocus(Handle());
    if (!made) {
        TraceLine(L"the main window could not be made again\n");
        Close();
    }
}

}  // namespace tavrin
