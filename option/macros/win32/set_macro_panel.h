#pragma once
// The key function dialog's panel of the macro kind: the library's macros in a list, the
// choice copied into the dialog's entry, and the play mode from a drop-down. What each action
// does to the entry is set_macro_choice's; this is its window.
#include <windows.h>

#include "option/keys/win32/key_panel_window.h"
#include "option/macros/macro_library.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/editable_list.h"

namespace tavrin {

class SetMacroPanel final : public KeyPanelWindow {
public:
    static constexpr const wchar_t* kClassName = L"TavrinSetMacroPanel";
    static constexpr int kListId = 8192;
    static constexpr int kPlayModeId = 101;
    static constexpr int kMenuWidth = 273;

    SetMacroPanel(const KeyFunctionPanelSite& site, MacroLibrary& library);

    // Fills the list from the library as it is now and shows the dialog's entry's choice.
    void Show() override;

    // For tests.
    const EditableList& List() const { return list_; }
    const BitmapButton& PlayModeButton() const { return playMode_; }
    unsigned PlayModeCaptionId() const { return playModeCaption_; }

protected:
    const wchar_t* PanelClassName() const override { return kClassName; }
    std::u16string SkinFileName() const override { return u"skin_set_macro.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPlayMode();
    void OpenPlayModeMenu();

    MacroLibrary& library_;
    EditableList list_;
    BitmapButton playMode_;
    unsigned playModeCaption_ = 0;
};

// The panel's factory for the dialog; `library` outlives every dialog it serves.
KeyFunctionPanelFactory MakeSetMacroPanelFactory(MacroLibrary& library);

}  // namespace tavrin
