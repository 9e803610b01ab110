#pragma once
// The lighting page: a child page of the main window that edits the lighting of the current
// profile of the working settings, in place: the mode, two effect parameters (a drop-down and a
// slider each), the timeout, the 6 x 8 colour grid, the row selectors, the row toggles and the
// two-way choice. The mode decides which of them are shown; what it hides is covered with black.
//
// The main window creates it at its "PAGEPOSITION" rectangle and calls Refresh from RefreshAll.
// Nothing here applies: the edits reach the keyboard with the next apply, through the profile's
// lighting change flag.
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "option/lighting/lighting_page_model.h"
#include "option/settings/settings_block.h"
#include "option/skin/drop_down_gate.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/click_slider.h"
#include "option/skin/win32/colour_swatch_button.h"
#include "option/skin/win32/skinned_page.h"

namespace tavrin {

// Asks the user for a colour, starting at `colour` (0x00BBGGRR): true with `colour` set when
// confirmed, false with it untouched otherwise. The program's is RunColourSelectDialog.
using ColourPicker = bool (*)(HWND owner, SkinContext& skin, std::uint32_t& colour);

class LightingPage final : public SkinnedPage {
public:
    // Control ids of the buttons: the skin key + kControlIdBase, clear of the menus' 1001..1040
    // and of the sliders' 201, 202.
    static constexpr int kControlIdBase = 100;
    static constexpr const wchar_t* kClassName = L"TavrinLightingPage";

    // `gate` is the program's one drop-down gate; `pickColour` runs for a swatch click (none:
    // swatch clicks change nothing).
    LightingPage(SkinContext& context, SettingsBlock& working, DropDownGate& gate, ColourPicker pickColour);

    // Shows the current profile again: swatches, row toggles, row selectors, two-way choice,
    // sliders, the four captions, and the layout of its mode.
    void Refresh() override;

    // For tests.
    const BitmapButton& Chooser(LightingMenu menu) const { return *choosers_[static_cast<std::size_t>(menu)]; }
    unsigned CaptionId(LightingMenu menu) const { return captions_[static_cast<std::size_t>(menu)]; }
    const ColourSwatchButton& Swatch(int set, int row) const { return *swatches_[Cell(set, row)]; }
    const BitmapButton& RowSelector(int row) const { return *rowSelectors_[static_cast<std::size_t>(row)]; }
    const BitmapButton& RowToggle(int row) const { return *rowToggles_[static_cast<std::size_t>(row)]; }
    const BitmapButton& Direction(int choice) const { return *directions_[static_cast<std::size_t>(choice)]; }
    ClickSlider& ControlSlider() { return controlSlider_; }
    ClickSlider& PulsationSlider() { return pulsationSlider_; }
    int ModeShown() const { return modeShown_; }
    // Paints of the page that reached into the colour grid's area.
    int GridPaints() const { return gridPaints_; }
    // For the benchmark: called with a phase's name as each phase of a refresh ends.
    void SetPhaseMark(std::function<void(const char*)> mark) { phaseMark_ = std::move(mark); }

protected:
    const wchar_t* PageClassName() const override { return kClassName; }
    std::u16string SkinFileName() const override { return u"Skin_color_control.ini"; }
    // In steps of some twenty controls (the page is made while the user may give input); the
    // last shows the current profile.
    bool CreateControls(const SkinSource& skin) override;
    bool CreateMoreControls(const SkinSource& skin) override;
    bool MoreControlsToCreate() const override { return nextStep_ < kCreationSteps; }
    void PaintExtra(HDC dc) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static constexpr int kCreationSteps = 4;
    static std::size_t Cell(int set, int row) { return static_cast<std::size_t>(set * kColourRows + row); }
    bool CreateSwatches(const SkinSource& skin, int firstSet, int endSet);
    // A control just made, shown or hidden as `part` of the current profile's layout has it (the
    // first refresh then finds it so); false, leaving it, without a profile.
    bool LayOut(HWND control, bool LightingLayout::*part);
    bool CreateButton(BitmapButton& button, const SkinSource& skin, int key);
    bool CreateSlider(ClickSlider& slider, const SkinSource& skin, int key, int notificationId);
    void OnButton(int key);
    void OnMenuCommand(LightingMenu menu, unsigned commandId);
    void OpenMenu(LightingMenu menu);
    void PickSwatchColour(int set, int row);
    void ShowSwatch(int set, int row, Colour colour, HWND captured);
    void ShowSliderValue(ClickSlider& slider, int value);
    void ShowCaption(LightingMenu menu, std::int32_t value);
    void ShowRowSelectors(int rowOn);
    void ShowDirection(int choiceOn);
    void ApplyLayout(std::int32_t mode);

    SettingsBlock& working_;
    DropDownGate& gate_;
    ColourPicker pickColour_;
    BitmapButton modeChooser_{Context()}, controlChooser_{Context()}, pulsationChooser_{Context()},
        timeoutChooser_{Context()};
    std::array<BitmapButton*, 4> choosers_{&modeChooser_, &controlChooser_, &pulsationChooser_, &timeoutChooser_};
    ClickSlider controlSlider_{Context()}, pulsationSlider_{Context()};
    std::array<std::unique_ptr<ColourSwatchButton>, kColourSets * kColourRows> swatches_;
    std::array<std::unique_ptr<BitmapButton>, kColourRows> rowSelectors_;
    std::array<std::unique_ptr<BitmapButton>, kColourRows> rowToggles_;
    std::array<std::unique_ptr<BitmapButton>, kDirectionChoices> directions_;
    std::array<unsigned, 4> captions_{};
    int modeShown_ = 0;
    LightingLayout layout_;
    bool layoutShown_ = false;  // layout_ is on the page
    int gridPaints_ = 0;
    int nextStep_ = 0;  // of the controls' creation
    std::function<void(const char*)> phaseMark_;
};

}  // namespace tavrin
