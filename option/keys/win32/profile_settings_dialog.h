#pragma once
// The profile settings dialog: edits a profile's name and game file. The main window runs it
// modally over itself for the current profile of the working settings, in one of two modes
// (fields filled with the profile's texts, or empty). OK writes both texts into the profile
// before the dialog ends; Cancel and the close button leave the profile untouched, whatever
// the user browsed or typed.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "option/keys/profile_settings.h"
#include "option/settings/settings_block.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/bitmap_edit.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {

class ProfileSettingsDialog final : public SkinnedWindow {
public:
    // Control ids. Both fields carry the same id, as the skin's other dialogs expect of edits;
    // the buttons use their skin keys, clear of the dialog manager's IDOK and IDCANCEL.
    static constexpr int kFieldId = 4010;
    static constexpr int kBrowseId = 3;
    static constexpr int kConfirmId = 4;
    static constexpr int kCancelId = 5;
    static constexpr int kCloseId = 6;

    // Asks the user for a program file; std::nullopt when the user cancelled.
    using GameFileChooser = std::function<std::optional<std::u16string>(HWND dialog)>;

    ProfileSettingsDialog(SkinContext& context, ProfileRecord& profile, ProfileDialogMode mode);

    // Runs the dialog over `owner` until it ends: IDOK when confirmed, IDCANCEL otherwise, -1
    // when it could not be created.
    INT_PTR Run(HWND owner);
    // Replaces the platform's open-file dialog (tests).
    void SetGameFileChooser(GameFileChooser chooser) { chooser_ = std::move(chooser); }

    // For tests and the main window's tests: the two fields and the buttons by skin key 3..6.
    HWND NameField() const { return name_.Handle(); }
    HWND GameFileField() const { return gameFile_.Handle(); }
    HWND ButtonWindow(int key) const;

protected:
    std::u16string SkinFileName() const override { return u"skin_profile.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    void PaintExtra(HDC dc) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Browse();
    void Confirm();

    ProfileRecord& profile_;
    ProfileDialogMode mode_;
    GameFileChooser chooser_;
    BitmapEdit name_;
    BitmapEdit gameFile_;
    BitmapButton browse_{Context()};
    BitmapButton confirm_{Context()};
    BitmapButton cancel_{Context()};
    BitmapButton close_{Context()};
};

// The platform's open-file dialog for a program file, opening in the desktop folder.
std::optional<std::u16string> ChooseGameFileWithDialog(HWND owner);

// The main window's entry.
INT_PTR RunProfileSettingsDialog(HWND owner, SkinContext& context, ProfileRecord& profile,
                                 ProfileDialogMode mode);

}  // namespace tavrin
