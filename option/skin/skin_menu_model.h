#pragma once
// The popup menu's items without the window system: what append records, how big the window
// system is told each item is, and which colours an item is drawn in.
#include <string>
#include <vector>

#include "common/display_scale.h"
#include "option/skin/mask_runs.h"

namespace tavrin {

// The id that append turns into a separator; the window system reports separators as id 0.
inline constexpr int kMenuSeparatorId = 2048;
// The window system's ids of measured items: separators, and a zero-height placeholder.
inline constexpr unsigned kMeasuredSeparatorId = 0;
inline constexpr unsigned kMeasuredHiddenId = 1;

inline constexpr Rgb kMenuMarkColour{68, 191, 255};

enum class MenuItemKind { Command, Popup, Separator };

struct SkinMenuItem {
    int id = 0;
    std::u16string text;
    MenuItemKind kind = MenuItemKind::Command;
    int mark = -1;           // 1: text in kMenuMarkColour
    bool trademark = false;  // a small "TM" follows the text
};

struct MenuItemSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const MenuItemSize&, const MenuItemSize&) = default;
};

struct MenuItemColours {
    Rgb background;
    Rgb text;
};

// Widths and the text height are kept in the pixels of 100 %; the sizes told to the window system
// are at `scale`.
class SkinMenuModel {
public:
    DisplayScale scale;
    int textHeight = 18;
    Rgb normalBackground{18, 18, 18};
    Rgb selectedBackground{53, 95, 119};
    Rgb separatorColour{53, 95, 119};
    Rgb normalText{255, 255, 255};
    Rgb selectedText{0, 0, 0};

    // Records the item (kind from the id and the submenu) and widens the menu to at least 8
    // pixels per character of the text. Returns the item's index.
    std::size_t Append(int id, std::u16string text, bool hasSubmenu, int mark, bool trademark);
    void SetWidth(int pixels) { width_ = pixels; }
    int Width() const { return width_; }
    const std::vector<SkinMenuItem>& Items() const { return items_; }

    // The size the window system is told for the item it calls `itemId`: the menu width, and
    // text height + 2, or 5 for a separator, or 0 for id 1, each at the scale.
    MenuItemSize Measure(unsigned itemId) const;
    // Selected or not; a mark of 1 replaces the text colour either way.
    MenuItemColours Colours(const SkinMenuItem& item, bool selected) const;

private:
    int width_ = 0;
    std::vector<SkinMenuItem> items_;
};

}  // namespace tavrin
