#pragma once
// The portable half of the skinned list: where an item's icon and text go and what is filled
// behind it, what an in-place edit does to the list when it is committed or cancelled, and how
// far a wheel turn scrolls.
#include <cstdint>
#include <string_view>

#include "common/display_scale.h"
#include "option/skin/skin_rect.h"

namespace tavrin {

// The low 16 bits of an item's data: its icon's picture id. 0 no icon, 1 room for an icon but
// none drawn.
inline constexpr std::uint16_t kNoIcon = 0;
inline constexpr std::uint16_t kIconRoomOnly = 1;
inline std::uint16_t ItemIconId(std::uint32_t data) { return static_cast<std::uint16_t>(data & 0xFFFF); }

struct ListItemState {
    enum class Action { DrawEntire, Select, Focus };
    Action action = Action::DrawEntire;
    bool selected = false;
    bool focused = false;
    bool disabled = false;
};

struct ListItemDrawing {
    enum class TextColour { Normal, Selected, Disabled };
    int textLeft = 0;         // the text runs from here to the item's right edge
    SkinRect inner;           // the item less 2 pixels left and right, 1 top and bottom (at 100 %)
    bool eraseWhole = false;  // fill the item with the background first (an old highlight goes)
    bool fillInner = false;   // fill the inner rectangle with the selection colour
    TextColour textColour = TextColour::Normal;
    bool drawIcon = false;  // at iconX, iconY, magenta transparent
    int iconX = 0;
    int iconY = 0;
};

// The item and the icon width are in the pixels of `scale`; the margins are those of 100 % taken
// to it.
ListItemDrawing LayoutListItem(const SkinRect& item, std::uint32_t data, int iconWidth,
                               const ListItemState& state, DisplayScale scale);

// Where the in-place editor goes over an item: the whole item, or for a numbers-only edit of an
// item with an icon, from the text start.
SkinRect InPlaceEditorRect(const SkinRect& item, std::uint32_t data, int iconWidth, bool startAfterIcon,
                           DisplayScale scale);

// What committing the editor's text does. A rename keeps the old item when the text is empty;
// a new item (a placeholder the owner added) always goes, and comes back only with text.
struct InPlaceCommit {
    enum class Notice { None, NewItem, Renamed };
    bool removeOld = false;
    bool insert = false;
    Notice notice = Notice::None;
};
InPlaceCommit DecideInPlaceCommit(std::u16string_view text, bool rename);
// Escape: a new item's placeholder is removed, an existing item stays as it was.
inline bool CancelRemovesItem(bool rename) { return !rename; }

// Lines to scroll for one wheel message: one per notch of 120, at least one; positive scrolls
// down (a wheel turned towards the user, delta <= 0).
int ListWheelLines(int wheelDelta);

}  // namespace tavrin
