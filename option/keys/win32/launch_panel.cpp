#include "option/keys/win32/launch_panel.h"

#include <shlobj.h>

#include "common/wide_text.h"
#include "common/win32/trace.h"
#include "lan/string_numbers.h"
#include "option/keys/assignment_entry.h"
#include "option/keys/key_function_model.h"
#include "option/keys/profile_settings.h"
#include "option/keys/win32/program_file_dialog.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

constexpr COLORREF kFieldText = RGB(0, 0, 0);
constexpr COLORREF kFieldBackground = RGB(230, 230, 230);
// The path comes from browsing only: typing would change what the field shows but not what the
// key launches. Read-only, it can still be selected and copied.
constexpr DWORD kFieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY;

// Room for any path the dialog can return, so that a path too long for the entry comes back
// whole and is refused with a notice, rather than failing inside the dialog unseen.
constexpr std::size_t kChosenPathUnits = 32768;

}  // namespace

LaunchPanel::LaunchPanel(const KeyFunctionPanelSite& site, ProgramChooser chooser, NoticeShower notice)
    : KeyPanelWindow(site), chooser_(std::move(chooser)), notice_(std::move(notice)) {
    if (!chooser_) chooser_ = &ChooseProgramWithDialog;
    if (!notice_) notice_ = &ShowNoticeBox;
}

bool LaunchPanel::CreateControls(const SkinSource& skin) {
    if (!field_.Create(SkinnedWindow::Handle(), ToRect(skin.ButtonPosition(1).rect), kFieldId, kFieldStyle))
        return false;
    field_.SetColours(kFieldText, kFieldBackground);
    field_.ApplyFont(Context().scale);
    // The path field is named by the kind it is the panel of.
    const unsigned kindName = kAssignmentKindNameStrings[static_cast<int>(AssignmentKind::LaunchApplication)];
    field_.SetAccessibleName(ToWide(Context().language.Text(kindName)));
    PictureCutter cutter(nullptr);  // a context of the button's own costs more than the piece
    const std::optional<PositionEntry> entry =
        PlaceSkinnedButton(browse_, SkinnedWindow::Handle(), skin, kBrowseId, kBrowseId, &cutter);
    if (!entry) return false;
    browse_.SetTooltip(entry->tip, true);
    return true;
}

void LaunchPanel::Show() { field_.SetEditText(ShowLaunch(Site().state, Site().entry)); }

void LaunchPanel::Browse() {
    const std::optional<std::u16string> chosen = chooser_(Site().dialog);
    if (!chosen) return;
    if (!AdoptProgramPath(Site().entry, *chosen)) {
        notice_(Site().dialog, Context().language.Text(kLaunchPathTooLongString));
        return;
    }
    field_.SetEditText(*chosen);
    // The caret at the start, so a long path shows its drive first.
    SendMessageW(field_.Handle(), EM_SETSEL, 0, 0);
}

LRESULT LaunchPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kBrowseId && HIWORD(wParam) == BN_CLICKED) {
        Browse();
        return 0;
    }
    return KeyPanelWindow::OnMessage(message, wParam, lParam);
}

std::unique_ptr<KeyFunctionPanel> MakeLaunchPanel(const KeyFunctionPanelSite& site,
                                                  LaunchPanel::ProgramChooser chooser,
                                                  LaunchPanel::NoticeShower notice) {
    return MakeKeyPanel<LaunchPanel>(site, std::move(chooser), std::move(notice));
}

std::optional<std::u16string> ChooseProgramWithDialog(HWND owner) {
    return ChooseProgramFile(owner, CSIDL_DESKTOP, kChosenPathUnits);
}

void ShowNoticeBox(HWND owner, std::u16string_view text) {
    const std::wstring line = ToWide(text);
    MessageBoxW(owner, line.c_str(), L"TAVRIN VX60 Option", MB_OK | MB_ICONWARNING);
}

}  // namespace tavrin
