#include "option/skin/win32/skinned_button.h"

#include "common/wide_text.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {

void ApplyCaptionStyle(BitmapButton& button, const CaptionStyle& style) {
    button.SetFont(style.fontHeight, style.fontWidth);
    button.SetPlacement(style.placement);
    button.SetColours(style.palette.normal, style.palette.over, style.palette.down, style.palette.disabled);
}

void ApplyCaptionStyle(CaptionedRegionButton& button, const CaptionStyle& style) {
    button.SetFont(style.fontHeight, style.fontWidth);
    button.SetColours(style.palette.normal, style.palette.over, style.palette.down, style.palette.disabled);
}

std::optional<PositionEntry> PlaceSkinnedButton(BitmapButton& button, HWND parent, const SkinSource& skin,
                                                int key, int controlId, PictureCutter* cutter) {
    PositionEntry entry = skin.ButtonPosition(key);
    const SkinRect& rect = entry.rect;
    if (!button.Create(parent, ToRect(rect), controlId)) return std::nullopt;
    button.SetPicturesFromStates(skin, rect, cutter);
    // The key's tip names a button that shows no caption, also where the window shows no tip.
    if (!entry.tip.empty()) button.SetAccessibleName(ToWide(entry.tip));
    return entry;
}

std::optional<PositionEntry> PlaceSkinnedButton(BitmapButton& button, HWND parent, const SkinSource& skin,
                                                int key, int controlId, const CaptionStyle& style,
                                                PictureCutter* cutter) {
    std::optional<PositionEntry> entry = PlaceSkinnedButton(button, parent, skin, key, controlId, cutter);
    if (entry) ApplyCaptionStyle(button, style);
    return entry;
}

}  // namespace tavrin
