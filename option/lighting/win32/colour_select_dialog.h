#pragma once
// The colour select dialog: picks one lighting colour on a colour plane with its hue bar, with
// three channel fields, a hexadecimal value or six presets.
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "common/win32/accessible.h"
#include "option/lighting/colour_select_model.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/bitmap_edit.h"
#include "option/skin/win32/colour_bar.h"
#include "option/skin/win32/colour_plane.h"
#include "option/skin/win32/colour_swatch.h"
#include "option/skin/win32/number_spin.h"
#include "option/skin/win32/skin_context.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {

// Runs the dialog over `owner`, starting at `colour` (0x00BBGGRR). True when confirmed, with
// `colour` set to the chosen colour; false, `colour` untouched, when cancelled or closed.
bool RunColourSelectDialog(HWND owner, SkinContext& skin, std::uint32_t& colour);

// The colour the dialog was opened with, in the right part of the swatch's place: a click takes it
// back (WM_COMMAND, id, BN_CLICKED to the parent). Screen readers hear a button named by the colour.
class OpeningColourSwatch final : public Window, public AccessibleSource {
public:
    static constexpr wchar_t kClassName[] = L"Tavrin Opening Colour";

    bool Create(const RECT& rectangle, HWND parent, int controlId, COLORREF colour);
    // The skin's scale, at which the patch's inset is drawn.
    void SetScale(DisplayScale scale) { scale_ = scale; }
    COLORREF Colour() const { return colour_; }

    LONG AccessibleRole() const override { return ROLE_SYSTEM_PUSHBUTTON; }
    std::wstring AccessibleName() const override { return ColourName(colour_); }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    COLORREF colour_ = RGB(0, 0, 0);
    DisplayScale scale_;
};

// The dialog behind RunColourSelectDialog, for callers (and tests) that need to reach its
// controls while it runs.
//
// Whichever way the colour changes (plane, bar, channel field, preset, hexadecimal value), the
// plane takes it, its swatch reports it back and the fields and the value show it. A channel
// field's report of the value it already shows changes nothing.
class ColourSelectDialog final : public SkinnedWindow {
public:
    static constexpr int kPlaneId = 100;
    static constexpr int kBarId = 101;
    static constexpr int kSwatchId = 102;
    static constexpr int kOpeningColourId = 103;
    // Saturation across and value upwards on the plane, hue on the bar, mirrored.
    static constexpr int kColourMode = 131;
    // The hexadecimal value and the buttons carry their skin keys as ids: clear of the dialog
    // manager's IDOK and IDCANCEL and of the other controls' ids.
    static constexpr int kHexId = 7;
    static constexpr int kFirstPresetKey = 8;
    static constexpr int kConfirmKey = 14;
    static constexpr int kCancelKey = 15;

    ColourSelectDialog(SkinContext& context, std::uint32_t colour);

    // IDOK when confirmed, IDCANCEL otherwise, -1 when the dialog could not be created.
    INT_PTR Run(HWND owner) { return RunModal(owner); }
    std::uint32_t Colour() const { return model_.Colour(); }

    const ColourPlane& Plane() const { return plane_; }
    const ColourBar& Bar() const { return bar_; }
    const ColourSwatch& Swatch() const { return swatch_; }
    const OpeningColourSwatch& OpeningSwatch() const { return opening_; }
    // The edit field of a channel's spin.
    HWND ChannelField(ColourChannel channel) const;
    HWND HexField() const { return hex_.Handle(); }
    // Skin keys 8..15: the presets, confirm and cancel.
    HWND ButtonWindow(int key) const;

protected:
    std::u16string SkinFileName() const override { return u"skin_Color_Select.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool FilterMessage(MSG& message) override;

private:
    bool CreateColourControls(const SkinSource& skin);
    bool CreateFields(const SkinSource& skin, PictureCutter& cutter);
    bool CreateButtons(const SkinSource& skin, PictureCutter& cutter);
    NumberSpin& Spin(ColourChannel channel) const;
    // The plane takes the model's colour; its swatch then reports it back.
    void MovePlane();
    // The fields and the value show the model's colour.
    void ShowColour();
    void CommitHex();

    ColourSelectModel model_;
    ColourPlane plane_;
    ColourBar bar_;
    ColourSwatch swatch_;
    OpeningColourSwatch opening_;
    NumberSpin red_{Context()};
    NumberSpin green_{Context()};
    NumberSpin blue_{Context()};
    const std::array<NumberSpin*, 3> spins_{&red_, &green_, &blue_};  // in ColourChannel order
    BitmapEdit hex_;
    std::array<BitmapButton, kColourPresets.size()> presets_{
        BitmapButton(Context()), BitmapButton(Context()), BitmapButton(Context()),
        BitmapButton(Context()), BitmapButton(Context()), BitmapButton(Context())};
    BitmapButton confirm_{Context()};
    BitmapButton cancel_{Context()};
};

}  // namespace tavrin
