#pragma once
// The keyboard map: the main window's page with one button on each of the 104 keys of the
// keyboard picture. A click on a key runs the key function dialog for it; once confirmed, the
// result is stored into the current profile of the working settings and the key is drawn again,
// in the pressed look when it no longer sends its factory code. Each key shows its legend for
// the active keyboard layout and what it does now.
//
// The page keeps no copy of assignments: every refresh reads the working settings.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "option/keys/key_function_state.h"
#include "option/keys/key_legend.h"
#include "option/keys/keyboard_layout.h"
#include "option/keys/win32/key_cap_button.h"
#include "option/settings/key_assignment.h"
#include "option/settings/settings_block.h"
#include "option/skin/win32/skinned_page.h"

namespace tavrin {

// Runs the key function dialog over `owner` on the working copy `edit` of one key of `profile`;
// the dialog's result when it was confirmed, std::nullopt otherwise.
using KeyFunctionRunner = std::function<std::optional<KeyFunctionResult>(HWND owner, KeyFunctionEdit& edit,
                                                                         const ProfileRecord& profile)>;

class KeyboardMapPage final : public SkinnedPage {
public:
    static constexpr wchar_t kClassName[] = L"TavrinKeyboardMapPage";
    // Key k's button: control id and hint number 300 + k; the Enter cap has an id of its own.
    static constexpr int kKeyIdBase = 300;
    static constexpr int kEnterId = kKeyIdBase + kKeyCount;
    static constexpr KeyIndex kEnterKey = 43;

    // `pending` is the program's pending entry, which the macro manager reads: the page sets it to
    // the entry of the key the dialog opens on, and to the entry a confirmed dialog gave the key.
    // `layout` names the keys (the thread's active layout in the program).
    KeyboardMapPage(SkinContext& context, SettingsBlock& working, KeyAssignment& pending,
                    const KeyboardLayout& layout, KeyFunctionRunner runKeyFunction);

    // The page's refresh: every key from the current profile.
    void Refresh() override { RefreshAllKeyButtons(); }
    void RefreshAllKeyButtons();
    // Key `key` drawn for the code `code` (its look) and the current profile (its texts).
    void RefreshKeyButton(KeyIndex key, KeyCode code);
    // Edits one key of the current profile through the key function dialog.
    void OpenKeyFunction(KeyIndex key);

    // For tests: the window that takes the key's clicks (the Enter cap for kEnterKey).
    HWND KeyWindow(KeyIndex key) const;
    ButtonPicture ShownPicture(KeyIndex key) const;
    bool LegendFits(KeyIndex key) const;
    const KeyFace& Face(KeyIndex key) const { return faces_.Face(key); }

protected:
    const wchar_t* PageClassName() const override { return kClassName; }
    std::u16string SkinFileName() const override { return u"skin_main.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowFace(KeyIndex key);
    int KeyOfWindow(HWND window) const;

    SettingsBlock& working_;
    KeyAssignment& pending_;
    const KeyboardLayout& layout_;
    KeyFunctionRunner runKeyFunction_;
    LegendFonts fonts_;
    KeyToolTips toolTips_;
    KeyPictures pictures_;
    KeyFaces faces_;
    std::array<std::unique_ptr<KeyCapButton>, kKeyCount> keys_;
    std::unique_ptr<EnterKeyButton> enter_;
};

}  // namespace tavrin
