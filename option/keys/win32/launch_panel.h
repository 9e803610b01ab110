#pragma once
// The launch application panel: the program's path in a field, and a browse button that asks
// the user for a program and takes it into the dialog's entry.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "option/keys/win32/key_panel_window.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/bitmap_edit.h"

namespace tavrin {

class LaunchPanel final : public KeyPanelWindow {
public:
    static constexpr int kFieldId = 4010;
    static constexpr int kBrowseId = 2;  // its skin key

    using ProgramChooser = std::function<std::optional<std::u16string>(HWND dialog)>;
    using NoticeShower = std::function<void(HWND dialog, std::u16string_view text)>;

    LaunchPanel(const KeyFunctionPanelSite& site, ProgramChooser chooser, NoticeShower notice);

    void Show() override;
    HWND Field() const { return field_.Handle(); }
    HWND BrowseButton() const { return browse_.Handle(); }

protected:
    std::u16string SkinFileName() const override { return u"skin_launchApp.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Browse();

    ProgramChooser chooser_;
    NoticeShower notice_;
    BitmapEdit field_;
    BitmapButton browse_{Context()};
};

// Empty `chooser` or `notice`: the platform's file-open dialog, a message box.
std::unique_ptr<KeyFunctionPanel> MakeLaunchPanel(const KeyFunctionPanelSite& site,
                                                  LaunchPanel::ProgramChooser chooser,
                                                  LaunchPanel::NoticeShower notice);

// The platform's file-open dialog for a program, opening on the desktop.
std::optional<std::u16string> ChooseProgramWithDialog(HWND owner);
// A message box over `owner`.
void ShowNoticeBox(HWND owner, std::u16string_view text);

}  // namespace tavrin
