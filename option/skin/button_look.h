#pragma once
// What a skinned button shows, decided without the window system: which of its four pictures,
// which caption colour, where its caption goes, and the colours of its three-bar indicator.
// The Win32 buttons feed these from their state and draw the answer.
#include <array>
#include <optional>

#include "common/display_scale.h"
#include "option/skin/mask_runs.h"
#include "option/skin/skin_rect.h"

namespace tavrin {

enum class ButtonPicture { Normal, Over, Down, Disabled };

struct BitmapButtonLook {
    bool toggleMode = false;
    bool onState = false;
    bool hovered = false;
    bool pressed = false;   // from the drawing request
    bool disabled = false;  // from the drawing request
    bool parentActive = true;
    bool normalLookWhenInactive = true;
    // Shows that it has something to do (Apply with edits to apply): the over look at rest.
    bool lit = false;
};

ButtonPicture ChooseBitmapButtonPicture(const BitmapButtonLook& look);
// Normal, replaced by over when hovered, otherwise by disabled when disabled, otherwise by down
// when pressed or on, otherwise by over when lit.
ButtonPicture ChooseBitmapButtonCaptionColour(const BitmapButtonLook& look);
ButtonPicture ChooseColourSwatchPicture(const BitmapButtonLook& look);

// Look state of a captioned region button: 0 normal, 1 over, 2 down, 3 disabled.
ButtonPicture ChooseRegionButtonPicture(bool onState, int lookState);

// How a caption is put into its box; the shell maps these onto its text-drawing flags.
struct CaptionLayout {
    enum class Align { Left, Centre, Right };
    SkinRect box;
    Align align = Align::Left;
    bool wrap = false;  // word-wrapped (edit-control line breaking with an explicit box)
    bool editBreaks = false;
    bool centreWrapped = false;  // a wrapped block lower than the box moves down by half the gap
    bool singleLine = false;     // vertically centred, ellipsis when too long, no prefixes
    bool noClip = false;
    bool plainAt = false;  // a plain text output at box.left, box.top
};

// The layout of placement `mode` for a button with client area `client` (in the pixels of
// `scale`). `explicitBox`, when present, is the caption rectangle the window set; `multiLine`
// applies only to it. The indent, the box and the margins are lengths of 100 %, taken to `scale`.
CaptionLayout LayoutBitmapButtonCaption(int mode, const SkinRect& client, int leftIndent,
                                        const std::optional<SkinRect>& explicitBox, bool multiLine,
                                        DisplayScale scale);

// Three bars of 4 x 10 pixels at client left + 100, + 106, + 112, top + 6 to top + 16 at 100 %,
// each edge taken to `scale`.
struct IndicatorBars {
    std::array<SkinRect, 3> bars;
    std::array<Rgb, 3> colours;
};
// Modes 1..8; std::nullopt for any other mode (no indicator).
std::optional<IndicatorBars> IndicatorFor(int mode, const SkinRect& client, DisplayScale scale);

// The swatch of a ColourSwatchButton: the union of (m, b, w - m, h - b) and (b, m, w - b, h - m),
// a rectangle with notched corners.
std::array<SkinRect, 2> SwatchRects(int width, int height, int innerMargin, int bandWidth);

}  // namespace tavrin
