#pragma once
// The advanced page: a child page of the main window that edits three device options of the
// current profile of the working settings, in place: the polling rate (four choice buttons),
// the device switch ModifyKey[2] (two choice buttons) and the report delay (a drop-down).
//
// The main window creates it at its "PAGEPOSITION" rectangle, shows and hides it with its page
// buttons, and calls Refresh from RefreshAll. Nothing here applies: the edits reach the
// keyboard with the next apply, through the change flags.
#include <windows.h>

#include <array>
#include <cstdint>

#include "option/lighting/advanced_settings.h"
#include "option/settings/settings_block.h"
#include "option/skin/drop_down_gate.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/skinned_page.h"

namespace tavrin {

class AdvancedPage final : public SkinnedPage {
public:
    // Control ids of the buttons: the skin key + kControlIdBase (clear of the menu's 1001..1010).
    static constexpr int kControlIdBase = 100;
    static constexpr int kDropDownKey = 7;

    // `gate` is the program's one drop-down gate (a click that closes any drop-down must not
    // reopen this one).
    AdvancedPage(SkinContext& context, SettingsBlock& working, DropDownGate& gate);

    // Shows the current profile again: the choice buttons from PollingRate and ModifyKey[2],
    // the drop-down's caption from ReportDelayTimes.
    void Refresh() override;

    // For tests: the buttons in key order ("1".."7").
    const BitmapButton& Button(int key) const { return *buttons_[key - 1]; }
    // For tests: the language string the drop-down shows.
    unsigned ReportDelayCaptionId() const { return reportDelayCaption_; }
    static constexpr const wchar_t* kClassName = L"TavrinAdvancedPage";

protected:
    const wchar_t* PageClassName() const override { return kClassName; }
    std::u16string SkinFileName() const override { return u"skin_Advance.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnButton(int key);
    void OpenReportDelayMenu();
    void ShowChoices(const AdvancedView& view);
    void ShowReportDelay(std::int32_t value);

    SettingsBlock& working_;
    DropDownGate& gate_;
    BitmapButton polling0_{Context()}, polling1_{Context()}, polling2_{Context()}, polling3_{Context()};
    BitmapButton switch0_{Context()}, switch1_{Context()};
    BitmapButton dropDown_{Context()};
    unsigned reportDelayCaption_ = 0;
    std::array<BitmapButton*, 7> buttons_{&polling0_, &polling1_, &polling2_, &polling3_,
                                          &switch0_,  &switch1_,  &dropDown_};
};

}  // namespace tavrin
