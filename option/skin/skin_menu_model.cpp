#include "option/skin/skin_menu_model.h"

#include <algorithm>

namespace tavrin {

std::size_t SkinMenuModel::Append(int id, std::u16string text, bool hasSubmenu, int mark, bool trademark) {
    SkinMenuItem item;
    item.id = id;
    item.kind = id == kMenuSeparatorId ? MenuItemKind::Separator
                : hasSubmenu           ? MenuItemKind::Popup
                                       : MenuItemKind::Command;
    item.mark = mark;
    item.trademark = trademark;
    width_ = std::max(width_, static_cast<int>(text.size()) * 8);
    item.text = std::move(text);
    items_.push_back(std::move(item));
    return items_.size() - 1;
}

MenuItemSize SkinMenuModel::Measure(unsigned itemId) const {
    const int width = scale.Px(width_);
    if (itemId == kMeasuredSeparatorId) return MenuItemSize{width, scale.Px(5)};
    if (itemId == kMeasuredHiddenId) return MenuItemSize{width, 0};
    return MenuItemSize{width, scale.Px(textHeight + 2)};
}

MenuItemColours SkinMenuModel::Colours(const SkinMenuItem& item, bool selected) const {
    MenuItemColours colours{selected ? selectedBackground : normalBackground,
                            selected ? selectedText : normalText};
    if (item.mark == 1) colours.text = kMenuMarkColour;
    return colours;
}

}  // namespace tavrin
