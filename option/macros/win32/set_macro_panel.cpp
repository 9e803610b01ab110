#include "option/macros/win32/set_macro_panel.h"

#include <array>

#include "common/wide_text.h"
#include "option/macros/set_macro_choice.h"
#include "option/skin/win32/drop_down.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// The macro manager's heading over its list of the same macros: the list's name.
constexpr unsigned kMacroListString = 21;
// Right of the chevron at the drop-down's left end, as the other drop-downs place it.
constexpr CaptionStyle kCaptions{caption_palette::kKeyPanels, kCaptionAfterMark};
// The list sits in the skin's black well; the chosen line is lit in the buttons' blue.
constexpr COLORREF kListBackground = RGB(0, 0, 0);
constexpr COLORREF kListSelection = kCaptions.palette.over;

}  // namespace

SetMacroPanel::SetMacroPanel(const KeyFunctionPanelSite& site, MacroLibrary& library)
    : KeyPanelWindow(site), library_(library), playMode_(site.skin) {}

bool SetMacroPanel::CreateControls(const SkinSource& skin) {
    PictureCutter cutter(nullptr);  // a context of the button's own costs more than its piece
    if (!PlaceSkinnedButton(playMode_, Handle(), skin, 1, kPlayModeId, kCaptions, &cutter)) return false;

    const PositionEntry list = skin.ButtonPosition(2);
    list_.SetScale(Context().scale);
    if (!list_.Create(Handle(), ToRect(list.rect), kListId)) return false;
    list_.SetColours(kListSelection, kListBackground);
    list_.SetTextColours(kWhite, kWhite);
    list_.SetEditing(0);
    list_.SetListId(kListId);
    list_.SetAccessibleName(ToWide(Context().language.Text(kMacroListString)));
    ShowPlayMode();
    return true;
}

void SetMacroPanel::Show() {
    const SetMacroList shown = ShowSetMacroChoice(library_, site_.state, site_.entry);
    SendMessageW(list_.Handle(), LB_RESETCONTENT, 0, 0);
    for (const std::u16string& name : shown.names) list_.AddItem(name, kNoIcon);
    SendMessageW(list_.Handle(), LB_SETCURSEL, static_cast<WPARAM>(shown.selected), 0);
    ShowPlayMode();
}

void SetMacroPanel::ShowPlayMode() {
    playModeCaption_ = PlayModeCaption(site_.entry.playMode);
    playMode_.SetCaption(Context().language.Text(playModeCaption_));
}

void SetMacroPanel::OpenPlayModeMenu() {
    std::array<DropDownItem, kPlayModeCommands.size()> items{};
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = {static_cast<int>(kPlayModeCommands[i]), kPlayModeStrings[i]};
    // The chosen item comes back as WM_COMMAND once tracking has ended.
    OpenDropDown(site_.dropDownGate, Handle(), playMode_, Context().language, items, kMenuWidth);
}

LRESULT SetMacroPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const unsigned id = LOWORD(wParam);
        if (id == kListId && HIWORD(wParam) == LBN_SELCHANGE) {
            const LRESULT line = SendMessageW(list_.Handle(), LB_GETCURSEL, 0, 0);
            if (line != LB_ERR) ChooseMacro(library_, static_cast<int>(line), site_.entry);
            return 0;
        }
        if (id == kPlayModeId && HIWORD(wParam) == BN_CLICKED) {
            OpenPlayModeMenu();
            return 0;
        }
        if (HIWORD(wParam) == 0 && IsPlayModeCommand(id)) {
            ChoosePlayMode(id, site_.entry);
            ShowPlayMode();
            return 0;
        }
    }
    return SkinnedWindow::OnMessage(message, wParam, lParam);
}

KeyFunctionPanelFactory MakeSetMacroPanelFactory(MacroLibrary& library) {
    return [&library](const KeyFunctionPanelSite& site) -> std::unique_ptr<KeyFunctionPanel> {
        return MakeKeyPanel<SetMacroPanel>(site, library);
    };
}

}  // namespace tavrin
