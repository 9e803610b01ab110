#include "option/macros/win32/macro_manager_window.h"

#include <utility>

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"
#include "lan/string_numbers.h"
#include "option/macros/event_lines.h"
#include "option/macros/win32/event_list_menu.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kListBackground = RGB(18, 18, 18);
constexpr COLORREF kListSelection = RGB(53, 95, 119);
constexpr int kCaptionHeight = 15;
constexpr CaptionStyle kCaptions{caption_palette::kMacroManager, kCaptionCentred, kCaptionHeight};
constexpr LabelFont kLabelFont{15, 0, FW_NORMAL, L"Arial"};

constexpr DWORD kListStyle = 0x50200061;  // child, visible, scroll bar, notify, owner-drawn, strings
constexpr DWORD kRepeatEditStyle = WS_CHILD | 0x10012084;  // visible, tab stop, digits, one line of text
constexpr int kRepeatLimit = 3;

constexpr int kOkKey = 1;
constexpr int kCancelKey = 2;
constexpr int kExitKey = 3;
constexpr int kNewKey = 4;
constexpr int kDeleteKey = 5;
constexpr int kMacroListKey = 6;
constexpr int kRecordKey = 7;
constexpr int kDelaysKey = 8;
constexpr int kRepeatToggleKey = 9;
constexpr int kRepeatEditKey = 10;
constexpr int kEventListKey = 11;

constexpr unsigned kMacroListLabel = 21;
constexpr unsigned kEventListLabel = 22;
constexpr unsigned kRecordDelaysLabel = 23;
constexpr unsigned kRecordCaption = 24;
constexpr unsigned kStopCaption = 25;
constexpr unsigned kRepeatLabel = 26;
constexpr unsigned kTimesLabel = 27;
constexpr unsigned kNewCaption = 28;
constexpr unsigned kDeleteCaption = 29;
constexpr unsigned kOkCaption = 17;
constexpr unsigned kCancelCaption = 18;
// The mouse events menu's words for a press and a release, also what the event list's markers
// say.
constexpr unsigned kPressString = 1064;
constexpr unsigned kReleaseString = 1065;

// The count while recording sits at the right end of the event list's heading.
constexpr RECT kRecordCountBox{536, 12, 636, 30};

// The in-place editor took a line away; checked once the editor has gone.
constexpr UINT kMsgCheckEventLines = WM_APP + 40;
constexpr UINT_PTR kEnterUpTimer = 1;
constexpr UINT kEnterUpPollMs = 20;

// Held, or released with the release not yet handled here: this thread's key state turns up only
// when the release is taken from the queue, the input system's as soon as it happens.
bool EnterHeld() { return GetKeyState(VK_RETURN) < 0 || (GetAsyncKeyState(VK_RETURN) & 0x8000) != 0; }

HWND RootOf(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    return root != nullptr ? root : window;
}

}  // namespace

MacroManagerWindow::MacroManagerWindow(SkinContext& context, MacroManagerForm form,
                                       const MacroManagerServices& services)
    : SkinnedPage(context), form_(form), services_(services) {
    AddLabel({kMacroListLabel, 24, 13, kLabelFont});
    AddLabel({kEventListLabel, 346, 13, kLabelFont});
    AddLabel({kRecordDelaysLabel, 684, 91, kLabelFont});
    AddLabel({kRepeatLabel, 684, 125, kLabelFont});
    AddLabel({kRepeatCountLabelString, 656, 155, kLabelFont});
    AddLabel({kTimesLabel, 726, 183, kLabelFont});
}

MacroManagerWindow::~MacroManagerWindow() = default;

const BitmapButton& MacroManagerWindow::Button(int key) const { return *buttons_[key - 1]; }

INT_PTR MacroManagerWindow::RunManager(HWND owner) {
    return RunModal(owner) == IDOK ? IDOK : IDCANCEL;
}

bool MacroManagerWindow::CreateControls(const SkinSource& skin) {
    if (!CreateButtons(skin) || !CreateLists(skin) || !CreateRepeatEdit(skin)) return false;
    const MacroEditorPorts ports{services_.library, services_.working, services_.pendingEntry,
                                 services_.store,   services_.hook,    services_.clock,
                                 services_.layout,  Context().language, services_.memory,
                                 *this,             &services_.host};
    editor_ = std::make_unique<MacroEditor>(ports);
    flow_ = std::make_unique<MacroManagerFlow>(*editor_);
    // A window made after the library was loaded shows it without waiting for a refresh.
    editor_->FillMacroList();
    return true;
}

bool MacroManagerWindow::CreateButtons(const SkinSource& skin) {
    struct ButtonRow {
        int key;
        unsigned caption;
        bool toggle;
    };
    constexpr ButtonRow rows[] = {
        {kOkKey, kOkCaption, false},    {kCancelKey, kCancelCaption, false}, {kExitKey, 0, false},
        {kNewKey, kNewCaption, false},  {kDeleteKey, kDeleteCaption, false}, {kRecordKey, kRecordCaption, true},
        {kDelaysKey, 0, true},          {kRepeatToggleKey, 0, true},
    };
    for (const ButtonRow& row : rows) {
        auto button = std::make_unique<BitmapButton>(Context());
        const std::optional<PositionEntry> entry =
            PlaceSkinnedButton(*button, Handle(), skin, row.key, kButtonIdBase + row.key, kCaptions);
        if (!entry) return false;
        button->SetToggleMode(row.toggle);
        if (row.caption != 0) {
            button->SetCaption(Context().language.Text(row.caption));
        } else if (!entry->tip.empty()) {
            button->SetTooltip(entry->tip, true);
        }
        // The two check boxes are named by the labels beside them.
        if (row.key == kDelaysKey) button->SetAccessibleName(ToWide(Context().language.Text(kRecordDelaysLabel)));
        if (row.key == kRepeatToggleKey) button->SetAccessibleName(ToWide(Context().language.Text(kRepeatLabel)));
        buttons_[row.key - 1] = std::move(button);
    }
    return true;
}

bool MacroManagerWindow::CreateLists(const SkinSource& skin) {
    struct ListRow {
        EditableList& list;
        int key;
        int id;
        int editing;
        unsigned label;  // the heading over it, also its name for screen readers
    };
    const ListRow rows[] = {{macroList_, kMacroListKey, kMacroListId, 1, kMacroListLabel},
                            {eventList_, kEventListKey, kEventListId, 0, kEventListLabel}};
    for (const ListRow& row : rows) {
        row.list.SetScale(Context().scale);
        if (!row.list.Create(Handle(), ToRect(skin.ButtonPosition(row.key).rect), row.id, kListStyle))
            return false;
        row.list.SetListId(row.id);
        row.list.SetEditing(row.editing);
        row.list.SetColours(kListSelection, kListBackground);
        row.list.SetTextColours(kWhite, kBlack);
        row.list.SetAccessibleName(ToWide(Context().language.Text(row.label)));
    }
    // The markers in front of a key's lines tell a press from a release.
    eventList_.SetIconName(kLineKeyPressed, ToWide(Context().language.Text(kPressString)));
    eventList_.SetIconName(kLineKeyReleased, ToWide(Context().language.Text(kReleaseString)));
    return true;
}

bool MacroManagerWindow::CreateRepeatEdit(const SkinSource& skin) {
    if (!repeatEdit_.Create(Handle(), ToRect(skin.ButtonPosition(kRepeatEditKey).rect), kRepeatEditId,
                            kRepeatEditStyle))
        return false;
    repeatEdit_.SetColours(kWhite, kBlack);
    repeatEdit_.SetDecimalFilter(true);
    repeatEdit_.ApplyFont(Context().scale);
    repeatEdit_.SetAccessibleName(ToWide(Context().language.Text(kRepeatCountLabelString)));
    SendMessageW(repeatEdit_.Handle(), EM_LIMITTEXT, kRepeatLimit, 0);
    return true;
}

void MacroManagerWindow::Refresh() {
    if (editor_) editor_->Refresh();
}

void MacroManagerWindow::OnPageHidden() {
    if (editor_ && editor_->IsRecording()) editor_->StopRecording();
}

void MacroManagerWindow::PaintExtra(HDC dc) {
    if (recordCount_.empty()) return;
    const DisplayScale scale = Context().scale;
    Font font(CreateArialFont(scale.Px(kCaptionHeight), 0, DEFAULT_CHARSET));
    const Selection selected(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    const std::wstring text = ToWide(recordCount_);
    RECT box = ScaledRect(kRecordCountBox, scale);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
}

// --- what the model shows

void MacroManagerWindow::ShowMacroList(const std::vector<std::u16string>& names, int selected) {
    HWND list = macroList_.Handle();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::u16string& name : names) macroList_.AddItem(name, 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void MacroManagerWindow::ShowEventList(const std::vector<EventLine>& lines, int caretLine) {
    HWND list = eventList_.Handle();
    // One paint for the whole list: drawing each line as it arrives would flicker.
    if (flow_) flow_->BeginFill();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const EventLine& line : lines) eventList_.AddItem(line.text, line.itemValue);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(caretLine), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    if (flow_) flow_->EndFill(static_cast<int>(lines.size()));
}

void MacroManagerWindow::ShowRepeat(std::u16string_view boxText, bool toggleOn) {
    if (repeatEdit_.Text() != boxText) repeatEdit_.SetEditText(boxText);
    ButtonOf(kRepeatToggleKey).SetOnState(toggleOn);
}

void MacroManagerWindow::ShowRecording(bool recording) {
    BitmapButton& record = ButtonOf(kRecordKey);
    record.SetCaption(Context().language.Text(recording ? kStopCaption : kRecordCaption));
    record.SetOnState(recording);
    InvalidateRect(record.Handle(), nullptr, FALSE);
    for (const int key : {kOkKey, kCancelKey, kExitKey, kNewKey, kDeleteKey})
        EnableWindow(ButtonOf(key).Handle(), recording ? FALSE : TRUE);
    EnableWindow(macroList_.Handle(), recording ? FALSE : TRUE);
    if (recording) {
        SetFocus(Handle());
    } else {
        EnableWindow(eventList_.Handle(), TRUE);
    }
}

void MacroManagerWindow::ShowRecordCount(std::u16string_view text) {
    recordCount_ = std::u16string(text);
    const RECT box = ScaledRect(kRecordCountBox, Context().scale);
    InvalidateRect(Handle(), &box, FALSE);
}

void MacroManagerWindow::ShowNoMacroSelected() {
    if (services_.showNoMacroSelected) services_.showNoMacroSelected(RootOf(Handle()));
}

bool MacroManagerWindow::ConfirmDeleteMacro() {
    return services_.confirmDeleteMacro && services_.confirmDeleteMacro(RootOf(Handle()));
}

void MacroManagerWindow::StartDelayEdit(int line) {
    SendMessageW(eventList_.Handle(), LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    flow_->DelayEditStarted();
    eventList_.BeginRenameCurrent();
}

// --- what the user does

void MacroManagerWindow::OnButton(int key) {
    switch (key) {
    case kOkKey:
        if (form_ == MacroManagerForm::Modal) {
            Close(true);
        } else {
            CommitRepeatBox();
            editor_->SaveLibrary();
        }
        break;
    case kCancelKey:
    case kExitKey:
        if (form_ == MacroManagerForm::Modal) {
            Close(false);
        } else {
            editor_->ReloadLibrary();
        }
        break;
    case kNewKey: editor_->NewMacro(); break;
    case kDeleteKey: editor_->DeleteSelectedMacro(); break;
    case kRecordKey:
        editor_->OnRecordButton();
        // The button flipped itself on release; what it shows is whether recording runs.
        ButtonOf(kRecordKey).SetOnState(editor_->IsRecording());
        break;
    case kDelaysKey: editor_->SetRecordDelays(ButtonOf(kDelaysKey).OnState()); break;
    case kRepeatToggleKey: editor_->SetRepeatToggle(ButtonOf(kRepeatToggleKey).OnState()); break;
    default: break;
    }
}

void MacroManagerWindow::Close(bool keep) {
    // No way out may leave the hook behind or the recorded events uncommitted.
    if (editor_->IsRecording()) editor_->StopRecording();
    if (keep) {
        CommitRepeatBox();
        editor_->SaveLibrary();
    } else {
        editor_->ReloadLibrary();
    }
    EndModal(keep ? IDOK : IDCANCEL);
}

void MacroManagerWindow::OpenEventMenu() {
    POINT cursor{};
    GetCursorPos(&cursor);
    TrackEventListMenu(Handle(), cursor, Context().language, Context().scale);
}

void MacroManagerWindow::OnMenuCommand(int command) {
    const int selectedLine = static_cast<int>(SendMessageW(eventList_.Handle(), LB_GETCURSEL, 0, 0));
    if (!flow_->MenuCommand(command, selectedLine, EnterHeld())) return;
    if (SetTimer(Handle(), kEnterUpTimer, kEnterUpPollMs, nullptr) == 0) {
        TraceFailure(L"SetTimer(Enter up)");
        flow_->RunPendingCommand();
    }
}

void MacroManagerWindow::CommitRepeatBox() {
    if (editor_) editor_->CommitRepeatText(repeatEdit_.Text());
}

void MacroManagerWindow::OnEventLineDeleted() {
    if (!flow_->EventLineRemoved()) return;
    // Posted: the editor is still closing, and a commit with text puts the line back first.
    if (!PostMessageW(Handle(), kMsgCheckEventLines, 0, 0)) {
        TraceFailure(L"PostMessageW(check event lines)");
        flow_->CheckNotPosted();
    }
}

void MacroManagerWindow::EndRecordingForGood() {
    if (editor_ && editor_->IsRecording()) editor_->StopRecording();
    flow_.reset();
    editor_.reset();
}

LRESULT MacroManagerWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (editor_ == nullptr) return SkinnedPage::OnMessage(message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int key = id - kButtonIdBase;
        if (HIWORD(wParam) == BN_CLICKED && key >= kOkKey && key <= kRepeatToggleKey && key != kMacroListKey) {
            OnButton(key);
            return 0;
        }
        if (id == kMacroListId && HIWORD(wParam) == LBN_SELCHANGE) {
            editor_->SelectMacro(static_cast<int>(SendMessageW(macroList_.Handle(), LB_GETCURSEL, 0, 0)));
            return 0;
        }
        if (HIWORD(wParam) == 0 && lParam == 0 && IsEventMenuCommand(static_cast<unsigned>(id))) {
            OnMenuCommand(id);
            return 0;
        }
        break;
    }
    case kMsgListRenamed:
        if (lParam == kMacroListId) {
            const int line = static_cast<int>(wParam);
            editor_->RenameMacro(line, macroList_.ItemText(line));
        }
        return 0;
    case kMsgListNewItem:
        if (lParam == kEventListId) {
            const int line = static_cast<int>(wParam);
            flow_->DelayEditCommitted(line, eventList_.ItemText(line));
        }
        return 0;
    case kMsgListRightClick:
        if (lParam == kEventListId && editor_->CanOpenEventMenu()) OpenEventMenu();
        return 0;
    case WM_DELETEITEM:
        if (wParam == kEventListId) OnEventLineDeleted();
        return TRUE;
    case kMsgCheckEventLines: {
        const HWND editor = eventList_.Editor();
        flow_->CheckEventLines(editor != nullptr && IsWindow(editor), eventList_.Count());
        return 0;
    }
    case WM_TIMER:
        if (wParam != kEnterUpTimer) break;
        if (flow_->EnterPoll(EnterHeld())) KillTimer(Handle(), kEnterUpTimer);
        return 0;
    case kMsgEditFocus:
        // The repeat box left, or Enter in it: its number is taken then, not at every digit.
        CommitRepeatBox();
        return 0;
    case WM_CLOSE:
        if (form_ == MacroManagerForm::Modal) Close(false);
        return 0;
    case WM_DESTROY: EndRecordingForGood(); break;
    default: break;
    }
    return SkinnedPage::OnMessage(message, wParam, lParam);
}

}  // namespace tavrin
