#include "option/keys/win32/profile_settings_dialog.h"

#include <shlobj.h>

#include <algorithm>

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"
#include "option/keys/win32/program_file_dialog.h"
#include "option/settings/text_field.h"
#include "option/skin/win32/fitted_text.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

constexpr COLORREF kFieldText = RGB(0, 0, 0);
constexpr COLORREF kFieldBackground = RGB(230, 230, 230);
constexpr DWORD kFieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL;

constexpr CaptionStyle kCaptions{caption_palette::kPages, kCaptionCentred};
constexpr unsigned kConfirmCaption = 17;
constexpr unsigned kCancelCaption = 18;

constexpr LabelFont kTitleFont{16, 0, FW_BOLD, L"Arial"};
constexpr LabelFont kLabelFont{15, 0, FW_NORMAL, L"Arial"};
constexpr COLORREF kNoteColour = 0x6E6E6E;

// The two notes, word-wrapped in their boxes under the labels; the second may run longer than
// the common text buffer holds.
struct WrappedNote {
    unsigned textId;
    RECT box;
    std::size_t units;  // the text's buffer, its terminating zero included
};
constexpr WrappedNote kNotes[] = {
    {140, {41, 254, 351, 281}, kLanguageTextUnits},
    {142, {41, 304, 351, 430}, 1000},
};

void LimitText(HWND field, int characters) {
    SendMessageW(field, EM_SETLIMITTEXT, static_cast<WPARAM>(characters), 0);
}

}  // namespace

ProfileSettingsDialog::ProfileSettingsDialog(SkinContext& context, ProfileRecord& profile,
                                             ProfileDialogMode mode)
    : SkinnedWindow(context), profile_(profile), mode_(mode), chooser_(&ChooseGameFileWithDialog) {
    AddLabel({135, 38, 43, kTitleFont});
    AddLabel({136, 41, 94, kLabelFont});
    AddLabel({137, 41, 113, kLabelFont});
    AddLabel({138, 41, 180, kLabelFont});
    AddLabel({139, 41, 237, kLabelFont});
    AddLabel({141, 41, 287, kLabelFont});
}

INT_PTR ProfileSettingsDialog::Run(HWND owner) { return RunModal(owner); }

HWND ProfileSettingsDialog::ButtonWindow(int key) const {
    switch (key) {
    case kBrowseId: return browse_.Handle();
    case kConfirmId: return confirm_.Handle();
    case kCancelId: return cancel_.Handle();
    case kCloseId: return close_.Handle();
    default: return nullptr;
    }
}

bool ProfileSettingsDialog::CreateControls(const SkinSource& skin) {
    if (!name_.Create(Handle(), ToRect(skin.ButtonPosition(1).rect), kFieldId, kFieldStyle)) return false;
    if (!gameFile_.Create(Handle(), ToRect(skin.ButtonPosition(2).rect), kFieldId, kFieldStyle)) return false;
    for (BitmapEdit* field : {&name_, &gameFile_}) {
        field->SetColours(kFieldText, kFieldBackground);
        field->ApplyFont(Context().scale);
    }
    // Named by the labels beside them.
    name_.SetAccessibleName(ToWide(Context().language.Text(136)));
    gameFile_.SetAccessibleName(ToWide(Context().language.Text(138)));
    LimitText(name_.Handle(), kProfileNameInputLimit);
    LimitText(gameFile_.Handle(), kGameFileInputLimit);

    struct Placed {
        BitmapButton& button;
        int key;
        unsigned caption;  // 0: none
    };
    const Placed buttons[] = {
        {browse_, kBrowseId, 0},
        {confirm_, kConfirmId, kConfirmCaption},
        {cancel_, kCancelId, kCancelCaption},
        {close_, kCloseId, 0},
    };
    for (const Placed& placed : buttons) {
        if (!PlaceSkinnedButton(placed.button, Handle(), skin, placed.key, placed.key, kCaptions)) return false;
        if (placed.caption != 0) placed.button.SetCaption(Context().language.Text(placed.caption));
    }

    const ProfileTexts texts = InitialProfileTexts(profile_, mode_);
    name_.SetEditText(texts.name);
    gameFile_.SetEditText(texts.gameFile);
    // The caret at the start of each field, so a long path shows its drive first.
    for (BitmapEdit* field : {&name_, &gameFile_}) SendMessageW(field->Handle(), EM_SETSEL, 0, 0);
    return true;
}

void ProfileSettingsDialog::PaintExtra(HDC dc) {
    const DisplayScale scale = Context().scale;
    const auto noteFont = [](int height) {
        return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kLabelFont.face);
    };
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kNoteColour);
    constexpr UINT kFlags = DT_WORDBREAK | DT_NOPREFIX;
    for (const WrappedNote& note : kNotes) {
        const std::wstring text = ToWide(Context().language.TextInBuffer(note.textId, note.units));
        Font font(noteFont(FittingTextHeight(dc, text, note.box, kFlags, kLabelFont.height, scale, noteFont)));
        Selection selected(dc, font.Get());
        RECT box = ScaledRect(note.box, scale);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, kFlags);
    }
}

void ProfileSettingsDialog::Browse() {
    if (!chooser_) return;
    const std::optional<std::u16string> chosen = chooser_(Handle());
    if (!chosen) return;
    gameFile_.SetEditText(*chosen);
}

void ProfileSettingsDialog::Confirm() {
    StoreProfileTexts(profile_, ProfileTexts{name_.Text(), gameFile_.Text()});
    EndModal(IDOK);
}

LRESULT ProfileSettingsDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) break;  // field notifications
        switch (LOWORD(wParam)) {
        case kBrowseId: Browse(); return 0;
        case kConfirmId: Confirm(); return 0;
        case kCancelId:
        case kCloseId:
        case IDCANCEL:  // the system's close request, through the dialog manager
            EndModal(IDCANCEL);
            return 0;
        default: break;
        }
        break;
    case WM_CLOSE: EndModal(IDCANCEL); return 0;
    default: break;
    }
    return SkinnedWindow::OnMessage(message, wParam, lParam);
}

std::optional<std::u16string> ChooseGameFileWithDialog(HWND owner) {
    // The chosen path must fit the record, so the buffer is the record's.
    return ChooseProgramFile(owner, CSIDL_DESKTOPDIRECTORY, kGameFileUnits);
}

INT_PTR RunProfileSettingsDialog(HWND owner, SkinContext& context, ProfileRecord& profile,
                                 ProfileDialogMode mode) {
    ProfileSettingsDialog dialog(context, profile, mode);
    return dialog.Run(owner);
}

}  // namespace tavrin
