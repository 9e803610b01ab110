#pragma once
// How a window places its skinned buttons: the caption styles of the program's windows, and one
// call that creates a button at its skin key's rectangle with its pictures cut from the window's
// state pictures and its caption style applied.
#include <windows.h>

#include <optional>

#include "option/skin/position_entry.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/region_button.h"

namespace tavrin {

class SkinSource;

// A caption's colours in the button's four looks.
struct CaptionPalette {
    COLORREF normal;
    COLORREF over;
    COLORREF down;
    COLORREF disabled;
};

// The palettes of the program's windows: white captions that light up in the window's colour.
namespace caption_palette {
// The pages, the key function dialog and the profile settings dialog.
inline constexpr CaptionPalette kPages{RGB(255, 255, 255), RGB(52, 120, 162), RGB(52, 120, 162),
                                       RGB(110, 110, 110)};
// The key function dialog's choice panels and the set-macro panel.
inline constexpr CaptionPalette kKeyPanels{RGB(255, 255, 255), RGB(42, 91, 131), RGB(42, 91, 131),
                                           RGB(100, 100, 100)};
inline constexpr CaptionPalette kColourSelect{RGB(255, 255, 255), RGB(42, 89, 130), RGB(42, 89, 130),
                                              RGB(100, 100, 100)};
inline constexpr CaptionPalette kMacroManager{RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 0, 0),
                                              RGB(110, 110, 110)};
// Captions that stay white in every look but the disabled one.
inline constexpr CaptionPalette kMainWindow{RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                            RGB(110, 110, 110)};
// The confirm dialog and the key capture box, whose pressed picture is too dark for a blue.
inline constexpr CaptionPalette kConfirm{RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                         RGB(100, 100, 100)};
}  // namespace caption_palette

// Caption placements of BitmapButton::SetPlacement the windows use.
inline constexpr int kCaptionCentred = 0;
inline constexpr int kCaptionLeft = 1;
// Right of the lamp (choices) or the chevron (drop-downs) at the button's left end.
inline constexpr int kCaptionAfterMark = 6;

struct CaptionStyle {
    CaptionPalette palette;
    int placement = kCaptionCentred;  // region buttons lay out their caption in its own rectangle
    int fontHeight = 15;
    int fontWidth = 0;
};

void ApplyCaptionStyle(BitmapButton& button, const CaptionStyle& style);
void ApplyCaptionStyle(CaptionedRegionButton& button, const CaptionStyle& style);

// Creates `button` as a child of `parent` with `controlId` at the rectangle of skin key `key`,
// with its four pictures cut from the skin's state pictures (by `cutter` when given, for a batch
// of buttons); the styled form also applies `style`. Returns the key's entry (for its tip), or
// nothing when the button could not be created.
std::optional<PositionEntry> PlaceSkinnedButton(BitmapButton& button, HWND parent, const SkinSource& skin,
                                                int key, int controlId, PictureCutter* cutter = nullptr);
std::optional<PositionEntry> PlaceSkinnedButton(BitmapButton& button, HWND parent, const SkinSource& skin,
                                                int key, int controlId, const CaptionStyle& style,
                                                PictureCutter* cutter = nullptr);

}  // namespace tavrin
