#pragma once
// Popup menus in the dark skin: every item is owner-drawn from a SkinMenuModel. The user of the
// class creates the popup menu, attaches it, appends items and tracks it; the menu lives for
// one tracking. While Track runs, the owner window's measure and draw requests for the items
// of this menu and of its SkinMenu submenus are answered here, so the owner needs no code for
// them; commands reach the owner as WM_COMMAND as with any popup menu.
#include <windows.h>
#include <oleacc.h>

#include <deque>
#include <string>
#include <vector>

#include "option/skin/skin_menu_model.h"

namespace tavrin {

// The program's submenu arrow among its icon resources, and the size it is made in (100 %).
inline constexpr int kSubmenuArrowIcon = 145;
inline constexpr int kSubmenuArrowSize = 32;

class SkinMenu {
public:
    // `font` draws the item texts (chosen for `scale`); it belongs to the caller and must outlive
    // the tracking. Widths and heights given to the menu are in the pixels of 100 %.
    SkinMenu(HFONT font, DisplayScale scale) noexcept : font_(font) { model_.scale = scale; }
    SkinMenu(const SkinMenu&) = delete;
    SkinMenu& operator=(const SkinMenu&) = delete;

    // The popup menu whose items this object draws; it stays the caller's.
    void Attach(HMENU menu) noexcept { menu_ = menu; }
    HMENU Menu() const noexcept { return menu_; }

    // An owner-drawn item: id kMenuSeparatorId is a separator, a submenu makes a popup item,
    // anything else a command. False when the window system refused the item.
    bool Append(int id, std::u16string text, HMENU submenu = nullptr, int mark = -1, bool trademark = false);
    // A popup item whose submenu is drawn by `submenu` while this menu is tracked. The submenu's
    // popup menu then belongs to this one (destroying this menu destroys it).
    bool AppendSubmenu(int id, std::u16string text, SkinMenu& submenu, int mark = -1, bool trademark = false);

    void SetWidth(int pixels) noexcept { model_.SetWidth(pixels); }
    void SetTextHeight(int height) noexcept { model_.textHeight = height; }
    void SetBackgrounds(COLORREF normal, COLORREF selected) noexcept;
    void SetSeparatorColour(COLORREF colour) noexcept;
    void SetTextColours(COLORREF normal, COLORREF selected) noexcept;
    // The arrow of popup items (borrowed). Without one, the program's icon resource 145 is used,
    // and nothing is drawn when the program has none.
    void SetSubmenuIcon(HICON icon) noexcept {
        icon_ = icon;
        iconChosen_ = true;
    }

    const SkinMenuModel& Model() const noexcept { return model_; }

    // Answers for items of this menu or of its SkinMenu submenus; false for any other item.
    bool MeasureItem(MEASUREITEMSTRUCT& item) const noexcept;
    bool DrawItem(const DRAWITEMSTRUCT& item) const noexcept;

    // TrackPopupMenuEx at the screen point for `owner`, drawing the items meanwhile.
    BOOL Track(HWND owner, int x, int y, UINT flags) const noexcept;

private:
    // An owner-drawn item has no text the system knows; screen readers read an item's text from
    // the MSAAMENUINFO that its data starts with.
    struct Tag {
        MSAAMENUINFO spoken;  // first: tools find it at the item data's address
        const SkinMenu* menu;
        std::size_t index;
        std::wstring text;
    };
    const Tag* Find(ULONG_PTR data) const noexcept;
    const Tag* NewTag(std::size_t index);
    HICON SubmenuIcon() const noexcept;
    void Draw(const DRAWITEMSTRUCT& item, const SkinMenuItem& record) const;

    HFONT font_;
    HMENU menu_ = nullptr;
    SkinMenuModel model_;
    std::deque<Tag> tags_;  // item data of every item: stable addresses
    std::vector<const SkinMenu*> submenus_;
    mutable HICON icon_ = nullptr;
    mutable bool iconChosen_ = false;
};

}  // namespace tavrin
