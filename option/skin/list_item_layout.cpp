#include "option/skin/list_item_layout.h"

#include <algorithm>
#include <cstdlib>

namespace tavrin {

ListItemDrawing LayoutListItem(const SkinRect& item, std::uint32_t data, int iconWidth,
                               const ListItemState& state, DisplayScale scale) {
    ListItemDrawing drawing;
    const std::uint16_t icon = ItemIconId(data);
    drawing.textLeft = item.left + scale.Px(5) + (icon != kNoIcon ? iconWidth : 0);
    const int side = scale.Px(2);
    const int edge = scale.Px(1);
    drawing.inner = SkinRect{item.left + side, item.top + edge, item.right - side, item.bottom - edge};
    drawing.fillInner = state.selected;
    drawing.eraseWhole = !state.selected && state.action == ListItemState::Action::Select;
    if (state.disabled) {
        drawing.textColour = ListItemDrawing::TextColour::Disabled;
    } else if (state.selected) {
        drawing.textColour = ListItemDrawing::TextColour::Selected;
    }
    drawing.drawIcon = icon != kNoIcon && icon != kIconRoomOnly;
    drawing.iconX = item.left + scale.Px(5);
    drawing.iconY = item.top + scale.Px(2);
    return drawing;
}

SkinRect InPlaceEditorRect(const SkinRect& item, std::uint32_t data, int iconWidth, bool startAfterIcon,
                           DisplayScale scale) {
    SkinRect rect = item;
    if (startAfterIcon && ItemIconId(data) != kNoIcon) rect.left = item.left + scale.Px(5) + iconWidth;
    return rect;
}

InPlaceCommit DecideInPlaceCommit(std::u16string_view text, bool rename) {
    InPlaceCommit commit;
    commit.insert = !text.empty();
    commit.removeOld = rename ? commit.insert : true;
    if (commit.insert)
        commit.notice = rename ? InPlaceCommit::Notice::Renamed : InPlaceCommit::Notice::NewItem;
    return commit;
}

int ListWheelLines(int wheelDelta) {
    const int notches = std::max(1, std::abs(wheelDelta) / 120);
    return wheelDelta <= 0 ? notches : -notches;
}

}  // namespace tavrin
