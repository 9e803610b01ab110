#include "option/lighting/win32/lighting_page.h"

#include <objidl.h>  // left out by WIN32_LEAN_AND_MEAN; GDI+ needs it
#include <gdiplus.h>

#include <cstdio>
#include <string>

#include "common/wide_text.h"
#include "lan/string_numbers.h"
#include "option/lighting/advanced_settings.h"
#include "option/skin/win32/drop_down.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

constexpr CaptionStyle kCaptions{caption_palette::kPages, kCaptionAfterMark};

constexpr LabelFont kHeadingFont{15, 0, FW_BOLD, L"Arial"};
constexpr LabelFont kSmallFont{12, 0, FW_NORMAL, L"Arial"};
constexpr COLORREF kDimText = RGB(150, 150, 150);

constexpr wchar_t kThumbFile[] = L"slider.bmp";

RECT ToWinRect(const SkinRect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }

// The tool tip of a swatch: its colour as a web colour, red first.
std::u16string WebColour(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colour & 0xFF),
                  static_cast<unsigned>((colour >> 8) & 0xFF), static_cast<unsigned>((colour >> 16) & 0xFF));
    return std::u16string(text, text + 7);
}

// Shown and enabled, or hidden and disabled; true when its visibility changed. Only a change
// touches the window, and without redraw: under Wine a plain show or hide costs several times
// the same without redraw (bench/lighting-benchmark --parts) and invalidates the page below the
// control once per control. A control that comes is invalidated alone, with its children; the
// place of one that goes joins `uncovered` (page coordinates), which the caller redraws with the
// page, once. The control's own style decides, since the page itself may still be hidden. A
// button draws itself at once when it is enabled or disabled on screen, so it changes state
// while hidden: enabled before it is shown, disabled after it is hidden.
bool Show(HWND control, bool shown, RECT& uncovered) {
    const bool visible = (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
    const bool enabled = IsWindowEnabled(control) != FALSE;
    if (shown && !enabled) EnableWindow(control, TRUE);
    if (visible != shown) {
        if (!shown) {
            RECT place{};
            GetWindowRect(control, &place);
            MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
            UnionRect(&uncovered, &uncovered, &place);
        }
        SetWindowPos(control, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW |
                         (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // With what it holds: the slider's thumb is a window of its own.
        if (shown) RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    if (!shown && enabled) EnableWindow(control, FALSE);
    return visible != shown;
}

void Cover(Gdiplus::Graphics& graphics, const Gdiplus::Brush& brush, const SkinRect& area) {
    graphics.FillRectangle(&brush, area.left, area.top, area.Width(), area.Height());
}

}  // namespace

LightingPage::LightingPage(SkinContext& context, SettingsBlock& working, DropDownGate& gate,
                           ColourPicker pickColour)
    : SkinnedPage(context), working_(working), gate_(gate), pickColour_(pickColour) {
    for (auto& swatch : swatches_) swatch = std::make_unique<ColourSwatchButton>(Context());
    for (auto& selector : rowSelectors_) selector = std::make_unique<BitmapButton>(Context());
    for (auto& toggle : rowToggles_) toggle = std::make_unique<BitmapButton>(Context());
    for (auto& choice : directions_) choice = std::make_unique<BitmapButton>(Context());

    // The left column: a heading over or beside each chooser and the two-way choice; under each
    // slider its ends, the lowest value's at the left, and in between that it fine-tunes its
    // chooser. The speed slider's ends lie inside the area the page covers when it hides that
    // slider.
    AddLabel({58, 41, 9, kHeadingFont});    // lighting mode
    AddLabel({144, 41, 59, kHeadingFont});  // light timeout
    AddLabel({79, 41, 112, kHeadingFont});  // direction, the two-way choice under it
    AddLabel({59, 41, 194, kHeadingFont});  // speed, chooser C and slider "5" under it
    AddLabel({67, 45, 250, kSmallFont, kDimText});
    AddLabel({110, 140, 250, kSmallFont, kDimText, LabelAlign::Centre});
    AddLabel({71, 235, 250, kSmallFont, kDimText, LabelAlign::Right});
    AddLabel({78, 41, 292, kHeadingFont});  // brightness, chooser B and slider "4" under it
    AddLabel({72, 45, 340, kSmallFont, kDimText});
    AddLabel({110, 140, 340, kSmallFont, kDimText, LabelAlign::Centre});
    AddLabel({76, 235, 340, kSmallFont, kDimText, LabelAlign::Right});
    // Over the grid: its heading, the row column and the six colour sets, each centred over its
    // column.
    AddLabel({60, 288, 28, kHeadingFont});
    AddLabel({57, 308, 61, kSmallFont, kDimText, LabelAlign::Centre});
    for (int set = 0; set < kColourSets; ++set)
        AddLabel({static_cast<unsigned>(51 + set), 366 + 72 * set, 61, kSmallFont, kDimText, LabelAlign::Centre});
}

bool LightingPage::CreateButton(BitmapButton& button, const SkinSource& skin, int key) {
    return PlaceSkinnedButton(button, Handle(), skin, key, kControlIdBase + key).has_value();
}

bool LightingPage::CreateSlider(ClickSlider& slider, const SkinSource& skin, int key, int notificationId) {
    const SkinRect place = skin.ButtonPosition(key).rect;
    const std::wstring thumb = ToWide(Context().skinFolder) + kThumbFile;
    if (!slider.Create(thumb.c_str(), place.left, place.top, place.right, place.bottom, Handle(), notificationId))
        return false;
    slider.SetTrackPicture(place.left, place.top, place.right, place.bottom, skin.State(ButtonPicture::Normal));
    slider.SetRange(kSliderMinimum, kSliderMaximum);
    slider.SetStep(1);
    slider.SetValue(0);
    return true;
}

bool LightingPage::CreateControls(const SkinSource& skin) {
    nextStep_ = 0;
    return CreateMoreControls(skin);
}

bool LightingPage::CreateSwatches(const SkinSource& skin, int firstSet, int endSet) {
    // With the current profile's colours from the start: with the layout, they are most of the
    // first refresh's time, which comes in one step after the last control.
    const ProfileRecord* profile = CurrentProfileOf(working_);
    for (int set = firstSet; set < endSet; ++set) {
        for (int row = 0; row < kColourRows; ++row) {
            ColourSwatchButton& swatch = *swatches_[Cell(set, row)];
            if (!CreateButton(swatch, skin, kFirstSwatchKey + set * kColourRows + row)) return false;
            if (profile != nullptr) swatch.ShowSwatchColour(SwatchColourOf(*profile, set, row), nullptr);
            swatch.SetTooltip(WebColour(swatch.SwatchColour()), true);
            LayOut(swatch.Handle(), &LightingLayout::swatches);
        }
    }
    return true;
}

// In the skin's order throughout: "1", "2", "3", "4", "5", "65", the swatches, the row
// selectors, the row toggles, "63", "64". A step is a group of some twenty controls (the first
// also loads the skin's pictures); the last ends with the first refresh.
bool LightingPage::CreateMoreControls(const SkinSource& skin) {
    switch (nextStep_++) {
    case 0: {
        const std::array<int, 4> chooserKeys{kModeChooserKey, kControlChooserKey, kPulsationChooserKey,
                                             kTimeoutChooserKey};
        const auto makeChooser = [&](std::size_t which) {
            BitmapButton& chooser = *choosers_[which];
            if (!CreateButton(chooser, skin, chooserKeys[which])) return false;
            ApplyCaptionStyle(chooser, kCaptions);
            return true;
        };
        if (!makeChooser(0) || !makeChooser(1) || !makeChooser(2)) return false;
        if (!CreateSlider(controlSlider_, skin, kControlSliderKey, kControlSliderId) ||
            !CreateSlider(pulsationSlider_, skin, kPulsationSliderKey, kPulsationSliderId)) {
            return false;
        }
        LayOut(pulsationSlider_.Handle(), &LightingLayout::pulsationSlider);
        // Named by their headings, brightness and speed.
        controlSlider_.SetAccessibleName(ToWide(Context().language.Text(78)));
        pulsationSlider_.SetAccessibleName(ToWide(Context().language.Text(59)));
        return makeChooser(3) && CreateSwatches(skin, 0, 1);
    }
    case 1: return CreateSwatches(skin, 1, 4);
    case 2: return CreateSwatches(skin, 4, kColourSets);
    default: {
        for (int row = 0; row < kColourRows; ++row) {
            BitmapButton& selector = *rowSelectors_[static_cast<std::size_t>(row)];
            if (!CreateButton(selector, skin, kFirstRowSelectorKey + row)) return false;
            LayOut(selector.Handle(), &LightingLayout::rowSelectors);
        }
        // A row's selector and toggle are named by the row column's heading and the row's number.
        for (int row = 0; row < kColourRows; ++row) {
            const std::wstring name = ToWide(Context().language.Text(57)) + L" " + std::to_wstring(row + 1);
            rowSelectors_[static_cast<std::size_t>(row)]->SetAccessibleName(name);
            rowToggles_[static_cast<std::size_t>(row)]->SetAccessibleName(name);
        }
        for (int row = 0; row < kColourRows; ++row) {
            BitmapButton& toggle = *rowToggles_[static_cast<std::size_t>(row)];
            if (!CreateButton(toggle, skin, kFirstRowToggleKey + row)) return false;
            toggle.SetToggleMode(true);
            // Hidden without a profile to show.
            if (!LayOut(toggle.Handle(), &LightingLayout::rowToggles)) {
                EnableWindow(toggle.Handle(), FALSE);
                ShowWindow(toggle.Handle(), SW_HIDE);
            }
        }
        for (int choice = 0; choice < kDirectionChoices; ++choice) {
            BitmapButton& direction = *directions_[static_cast<std::size_t>(choice)];
            if (!CreateButton(direction, skin, kFirstDirectionKey + choice)) return false;
            // The caption starts right of the lamp at the button's left end.
            ApplyCaptionStyle(direction, kCaptions);
            direction.SetCaption(
                Context().language.Text(kDirectionCaptionStrings[static_cast<std::size_t>(choice)]));
            LayOut(direction.Handle(), &LightingLayout::directionChoice);
        }
        // A page made after the profile was loaded shows it without waiting for the next refresh.
        Refresh();
        return true;
    }
    }
}

bool LightingPage::LayOut(HWND control, bool LightingLayout::*part) {
    const ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr) return false;
    RECT uncovered{};  // nothing to redraw: the page is hidden while it is made
    Show(control, LayoutOfMode(ViewOfLighting(*profile).mode).*part, uncovered);
    return true;
}

void LightingPage::Refresh() {
    const ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr) return;
    const LightingView view = ViewOfLighting(*profile);
    const auto mark = [this](const char* phase) {
        if (phaseMark_) phaseMark_(phase);
    };
    const HWND captured = GetCapture();
    for (int set = 0; set < kColourSets; ++set)
        for (int row = 0; row < kColourRows; ++row)
            ShowSwatch(set, row, SwatchColourOf(*profile, set, row), captured);
    mark("swatches");
    for (int row = 0; row < kColourRows; ++row)
        rowToggles_[static_cast<std::size_t>(row)]->SetOnState(view.rowFlags[static_cast<std::size_t>(row)]);
    mark("toggles");
    ShowRowSelectors(view.rowOn);
    ShowDirection(view.directionOn);
    mark("selectors");
    ShowSliderValue(controlSlider_, view.controlSlider);
    ShowSliderValue(pulsationSlider_, view.pulsationSlider);
    mark("sliders");
    for (const LightingMenuTable& table : kLightingMenus) ShowCaption(table.menu, FieldOf(*profile, table.menu));
    mark("captions");
    ApplyLayout(view.mode);
    mark("layout");
}

void LightingPage::ShowSwatch(int set, int row, Colour colour, HWND captured) {
    ColourSwatchButton& swatch = *swatches_[Cell(set, row)];
    // The button holds a COLORREF, which has the record's byte order.
    if (swatch.SwatchColour() == colour) return;
    // Drawn now rather than at 48 paints of their own, the most of a refresh's time.
    swatch.ShowSwatchColour(colour, captured);
    swatch.SetTooltip(WebColour(colour), true);
}

void LightingPage::ShowSliderValue(ClickSlider& slider, int value) {
    // A slider set again repaints whole, thumb and track, even to the value it shows.
    if (slider.StoredValue() == value && slider.Thumb().Value() == value) return;
    slider.SetValue(value);
}

void LightingPage::ShowCaption(LightingMenu menu, std::int32_t value) {
    const std::size_t which = static_cast<std::size_t>(menu);
    const unsigned caption = CaptionOf(menu, value);
    if (captions_[which] == caption) return;
    captions_[which] = caption;
    choosers_[which]->SetCaption(Context().language.Text(caption));
}

void LightingPage::ShowRowSelectors(int rowOn) {
    for (int row = 0; row < kColourRows; ++row) rowSelectors_[static_cast<std::size_t>(row)]->SetOnState(row == rowOn);
}

void LightingPage::ShowDirection(int choiceOn) {
    for (int choice = 0; choice < kDirectionChoices; ++choice)
        directions_[static_cast<std::size_t>(choice)]->SetOnState(choice == choiceOn);
}

void LightingPage::ApplyLayout(std::int32_t mode) {
    modeShown_ = mode;
    const LightingLayout layout = LayoutOfMode(mode);
    bool changed = !layoutShown_ || layout != layout_;
    layout_ = layout;
    layoutShown_ = true;
    RECT uncovered{};
    for (const auto& swatch : swatches_) changed = Show(swatch->Handle(), layout.swatches, uncovered) || changed;
    for (const auto& selector : rowSelectors_)
        changed = Show(selector->Handle(), layout.rowSelectors, uncovered) || changed;
    for (const auto& toggle : rowToggles_) changed = Show(toggle->Handle(), layout.rowToggles, uncovered) || changed;
    for (const auto& choice : directions_)
        changed = Show(choice->Handle(), layout.directionChoice, uncovered) || changed;
    changed = Show(pulsationSlider_.Handle(), layout.pulsationSlider, uncovered) || changed;
    // The page's own pixels in the three areas follow the layout alone: a layout like the last
    // one leaves them as they are. Otherwise they are invalidated with what the hidden controls
    // uncovered (the page clips its children, which keep their pixels) and painted once,
    // together, when the queue is empty.
    if (!changed) return;
    if (!IsRectEmpty(&uncovered)) InvalidateRect(Handle(), &uncovered, FALSE);
    for (const SkinRect& area : kLayoutInvalidated) {
        const RECT rect = ToWinRect(Scaled(area, Context().scale));
        InvalidateRect(Handle(), &rect, FALSE);
    }
}

void LightingPage::PaintExtra(HDC dc) {
    Gdiplus::Graphics graphics(dc);
    const Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    const DisplayScale scale = Context().scale;
    if (layout_.coverGrid) Cover(graphics, black, Scaled(kGridCover, scale));
    if (layout_.coverDirection) Cover(graphics, black, Scaled(kDirectionCover, scale));
    if (layout_.coverSlider) Cover(graphics, black, Scaled(kSliderCover, scale));
}

void LightingPage::OpenMenu(LightingMenu menu) {
    const LightingMenuTable& table = MenuTable(menu);
    std::array<DropDownItem, kTimeoutItems.size()> items{};
    for (std::size_t i = 0; i < table.items.size(); ++i)
        items[i] = {static_cast<int>(table.items[i].commandId), table.items[i].textId};
    // The chosen item arrives as WM_COMMAND after tracking ends.
    OpenDropDown(gate_, Handle(), *choosers_[static_cast<std::size_t>(menu)], Context().language,
                 std::span<const DropDownItem>(items.data(), table.items.size()), table.width);
}

void LightingPage::OnMenuCommand(LightingMenu menu, unsigned commandId) {
    ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr) return;
    ChooseFromMenu(*profile, menu, commandId);
    ShowCaption(menu, FieldOf(*profile, menu));
    if (menu == LightingMenu::Mode) ApplyLayout(profile->LtSwitch);
}

void LightingPage::PickSwatchColour(int set, int row) {
    ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr || pickColour_ == nullptr) return;
    std::uint32_t colour = SwatchColourOf(*profile, set, row);
    if (!pickColour_(Handle(), Context(), colour)) return;
    // The dialog ran its own message loop, where the Monitor may have switched profiles: the
    // colour belongs to the profile it was picked for, and shows only while that one is current.
    StoreSwatchColour(*profile, set, row, colour);
    if (CurrentProfileOf(working_) == profile) ShowSwatch(set, row, colour, GetCapture());
}

void LightingPage::OnButton(int key) {
    ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr) return;
    int set = 0, row = 0;
    if (key == kModeChooserKey) {
        OpenMenu(LightingMenu::Mode);
    } else if (key == kControlChooserKey) {
        OpenMenu(LightingMenu::Control);
    } else if (key == kPulsationChooserKey) {
        OpenMenu(LightingMenu::Pulsation);
    } else if (key == kTimeoutChooserKey) {
        OpenMenu(LightingMenu::Timeout);
    } else if (SwatchOfKey(key, set, row)) {
        PickSwatchColour(set, row);
    } else if (key >= kFirstRowSelectorKey && key < kFirstRowSelectorKey + kColourRows) {
        ChooseColourRow(*profile, key - kFirstRowSelectorKey);
        ShowRowSelectors(key - kFirstRowSelectorKey);
    } else if (key >= kFirstRowToggleKey && key < kFirstRowToggleKey + kColourRows) {
        const int toggled = key - kFirstRowToggleKey;
        SetRowFlag(*profile, toggled, rowToggles_[static_cast<std::size_t>(toggled)]->OnState());
    } else if (key >= kFirstDirectionKey && key < kFirstDirectionKey + kDirectionChoices) {
        ChooseDirection(*profile, key - kFirstDirectionKey);
        ShowDirection(key - kFirstDirectionKey);
    }
}

LRESULT LightingPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        RECT update{};
        const RECT grid = ToWinRect(Scaled(kGridCover, Context().scale));
        RECT inGrid{};
        if (GetUpdateRect(Handle(), &update, FALSE) && IntersectRect(&inGrid, &update, &grid)) ++gridPaints_;
        break;
    }
    case kMsgSliderMoved: {
        if (ProfileRecord* profile = CurrentProfileOf(working_))
            MoveSlider(*profile, static_cast<int>(lParam), static_cast<int>(wParam));
        return 0;
    }
    case WM_COMMAND: {
        const unsigned id = LOWORD(wParam);
        if (const auto menu = MenuOfCommand(id)) {
            OnMenuCommand(*menu, id);
            return 0;
        }
        const int key = static_cast<int>(id) - kControlIdBase;
        if (HIWORD(wParam) == BN_CLICKED && key >= 1 && key <= kFirstRowToggleKey + kColourRows) {
            OnButton(key);
            return 0;
        }
        break;
    }
    default: break;
    }
    return SkinnedPage::OnMessage(message, wParam, lParam);
}

}  // namespace tavrin
