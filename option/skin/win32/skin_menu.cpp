#include "option/skin/win32/skin_menu.h"

#include "option/skin/win32/menu_frame_hook.h"

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"

namespace tavrin {
namespace {

COLORREF ToColorref(Rgb c) { return RGB(c.red, c.green, c.blue); }
Rgb ToRgb(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// The size an icon is made in (the arrow's pictures are made for 100 %).
SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return SIZE{kSubmenuArrowSize, kSubmenuArrowSize};
    BITMAP bitmap{};
    const bool measured = GetObjectW(info.hbmMask, sizeof bitmap, &bitmap) != 0;
    const bool coloured = info.hbmColor != nullptr;
    if (coloured) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (!measured) return SIZE{kSubmenuArrowSize, kSubmenuArrowSize};
    // A mask without colour picture holds the mask over the picture, twice as high.
    return SIZE{bitmap.bmWidth, coloured ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// While a SkinMenu is tracked, its owner's procedure is wrapped so that the owner-draw requests
// of the menu's items reach the menu. The wrapper finds its route through a window property,
// since a window procedure has no context of its own; a nested tracking on the same owner adds
// a route to the chain instead of wrapping again.
constexpr wchar_t kRouteProperty[] = L"tavrin.skinmenu.route";

struct OwnerRoute {
    const SkinMenu* menu;
    WNDPROC previous;
    OwnerRoute* outer;
};

LRESULT CALLBACK RouteProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* route = static_cast<OwnerRoute*>(GetPropW(window, kRouteProperty));
    if (route == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    WNDPROC previous = route->previous;
    for (OwnerRoute* outer = route; outer->outer != nullptr; outer = outer->outer)
        previous = outer->outer->previous;
    try {
        if (message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_MENU)
                for (const OwnerRoute* r = route; r != nullptr; r = r->outer)
                    if (r->menu->MeasureItem(*item)) return TRUE;
        } else if (message == WM_DRAWITEM) {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_MENU)
                for (const OwnerRoute* r = route; r != nullptr; r = r->outer)
                    if (r->menu->DrawItem(*item)) return TRUE;
        }
    } catch (...) {
        TraceLine(L"exception while drawing a menu item\n");
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

class RouteScope {
public:
    RouteScope(HWND owner, const SkinMenu& menu) noexcept : owner_(owner) {
        route_.menu = &menu;
        route_.outer = static_cast<OwnerRoute*>(GetPropW(owner, kRouteProperty));
        route_.previous = nullptr;
        if (route_.outer == nullptr) {
            route_.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(owner, GWLP_WNDPROC));
        }
        if (!SetPropW(owner, kRouteProperty, &route_)) {
            TraceFailure(L"SetPropW");
            return;
        }
        active_ = true;
        if (route_.outer == nullptr &&
            SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RouteProcedure)) == 0) {
            TraceFailure(L"SetWindowLongPtrW");
            RemovePropW(owner, kRouteProperty);
            active_ = false;
        }
    }
    RouteScope(const RouteScope&) = delete;
    RouteScope& operator=(const RouteScope&) = delete;
    ~RouteScope() {
        if (!active_ || !IsWindow(owner_)) return;
        if (route_.outer != nullptr) {
            SetPropW(owner_, kRouteProperty, route_.outer);
            return;
        }
        // Someone who wrapped the owner after us keeps our procedure in their chain; it then
        // finds no route and falls back to the default procedure for the rest of the window's life.
        if (GetWindowLongPtrW(owner_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&RouteProcedure)) {
            SetWindowLongPtrW(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(route_.previous));
            RemovePropW(owner_, kRouteProperty);
        }
    }

private:
    HWND owner_;
    OwnerRoute route_{};
    bool active_ = false;
};

}  // namespace

void SkinMenu::SetBackgrounds(COLORREF normal, COLORREF selected) noexcept {
    model_.normalBackground = ToRgb(normal);
    model_.selectedBackground = ToRgb(selected);
}

void SkinMenu::SetSeparatorColour(COLORREF colour) noexcept { model_.separatorColour = ToRgb(colour); }

void SkinMenu::SetTextColours(COLORREF normal, COLORREF selected) noexcept {
    model_.normalText = ToRgb(normal);
    model_.selectedText = ToRgb(selected);
}

const SkinMenu::Tag* SkinMenu::NewTag(std::size_t index) {
    tags_.push_back(Tag{{}, this, index, ToWide(model_.Items()[index].text)});
    Tag& tag = tags_.back();
    tag.spoken.dwMSAASignature = MSAA_MENU_SIG;
    tag.spoken.cchWText = static_cast<DWORD>(tag.text.size());
    tag.spoken.pszWText = tag.text.data();
    return &tag;
}

bool SkinMenu::Append(int id, std::u16string text, HMENU submenu, int mark, bool trademark) {
    if (menu_ == nullptr) return false;
    const std::size_t index = model_.Append(id, std::move(text), submenu != nullptr, mark, trademark);
    const Tag* tag = NewTag(index);
    const auto data = reinterpret_cast<LPCWSTR>(tag);
    BOOL appended = FALSE;
    switch (model_.Items()[index].kind) {
    case MenuItemKind::Separator: appended = AppendMenuW(menu_, MF_OWNERDRAW | MF_SEPARATOR, 0, data); break;
    case MenuItemKind::Popup:
        appended = AppendMenuW(menu_, MF_OWNERDRAW | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), data);
        break;
    case MenuItemKind::Command:
        appended = AppendMenuW(menu_, MF_OWNERDRAW, static_cast<UINT_PTR>(id), data);
        break;
    }
    if (!appended) TraceFailure(L"AppendMenuW");
    return appended != FALSE;
}

bool SkinMenu::AppendSubmenu(int id, std::u16string text, SkinMenu& submenu, int mark, bool trademark) {
    if (submenu.Menu() == nullptr || !Append(id, std::move(text), submenu.Menu(), mark, trademark))
        return false;
    submenus_.push_back(&submenu);
    return true;
}

const SkinMenu::Tag* SkinMenu::Find(ULONG_PTR data) const noexcept {
    // Item data of other menus is compared, never followed.
    for (const Tag& tag : tags_)
        if (reinterpret_cast<ULONG_PTR>(&tag) == data) return &tag;
    for (const SkinMenu* submenu : submenus_)
        if (const Tag* tag = submenu->Find(data)) return tag;
    return nullptr;
}

bool SkinMenu::MeasureItem(MEASUREITEMSTRUCT& item) const noexcept {
    const Tag* tag = Find(item.itemData);
    if (tag == nullptr) return false;
    const MenuItemSize size = tag->menu->model_.Measure(item.itemID);
    item.itemWidth = static_cast<UINT>(size.width);
    item.itemHeight = static_cast<UINT>(size.height);
    return true;
}

bool SkinMenu::DrawItem(const DRAWITEMSTRUCT& item) const noexcept {
    const Tag* tag = Find(item.itemData);
    if (tag == nullptr) return false;
    try {
        tag->menu->Draw(item, tag->menu->model_.Items()[tag->index]);
    } catch (...) {
        TraceLine(L"exception while drawing a menu item\n");
    }
    return true;
}

HICON SkinMenu::SubmenuIcon() const noexcept {
    if (!iconChosen_) {
        iconChosen_ = true;
        // Shared: the system keeps one copy per process and frees it at exit. At the size it is
        // made in; the drawing takes it to the menu's scale.
        icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kSubmenuArrowIcon),
                                              IMAGE_ICON, kSubmenuArrowSize, kSubmenuArrowSize, LR_SHARED));
    }
    return icon_;
}

void SkinMenu::Draw(const DRAWITEMSTRUCT& item, const SkinMenuItem& record) const {
    HDC dc = item.hDC;
    RECT box = item.rcItem;
    const DisplayScale scale = model_.scale;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (item.itemID != kMeasuredSeparatorId) {
        const MenuItemColours colours = model_.Colours(record, selected);
        Brush background(CreateSolidBrush(ToColorref(colours.background)));
        FillRect(dc, &box, background.Get());
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColour = SetTextColor(dc, ToColorref(colours.text));
        {
            Selection font(dc, font_);
            const std::wstring text = ToWide(record.text);
            const int left = box.left + scale.Px(2);
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            const int height = box.bottom - box.top;
            TextOutW(dc, left, box.top + (height - extent.cy) / 2, text.c_str(),
                     static_cast<int>(text.size()));
            if (record.trademark) {
                Font small(CreateFontW(scale.Px(8), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                       DEFAULT_PITCH | FF_SWISS, L"Eurostile"));
                Selection smallFont(dc, small.Get());
                TextOutW(dc, left + extent.cx, box.top + height / 2 - extent.cy / 2, L"TM", 2);
            }
        }
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldMode);
        if (record.kind == MenuItemKind::Popup) {
            if (HICON arrow = SubmenuIcon()) {
                // Whole source pixels at every scale (no blur, no blend into the menu's colour).
                const int oldStretch = SetStretchBltMode(dc, COLORONCOLOR);
                const SIZE size = IconSize(arrow);
                DrawIconEx(dc, box.right - scale.Px(19), box.top - scale.Px(9), arrow, scale.Px(size.cx),
                           scale.Px(size.cy), 0, nullptr, DI_NORMAL);
                SetStretchBltMode(dc, oldStretch);
            }
        }
    } else {
        Brush background(CreateSolidBrush(ToColorref(model_.normalBackground)));
        FillRect(dc, &box, background.Get());
        Pen line(CreatePen(PS_SOLID, scale.Px(1), ToColorref(model_.separatorColour)));
        Selection pen(dc, line.Get());
        const int middle = box.top + (box.bottom - box.top) / 2;
        MoveToEx(dc, box.left, middle, nullptr);
        LineTo(dc, box.right, middle);
    }
    // The window system would otherwise draw its own look over the item.
    ExcludeClipRect(dc, box.left, box.top, box.right, box.bottom);
}

BOOL SkinMenu::Track(HWND owner, int x, int y, UINT flags) const noexcept {
    if (menu_ == nullptr) return FALSE;
    RouteScope route(owner, *this);
    MenuFrameHookPause::Resume();  // a window made just now must not keep this menu's frame away
    const BOOL result = TrackPopupMenuEx(menu_, flags, x, y, owner, nullptr);
    if (!result && (flags & TPM_RETURNCMD) == 0) TraceFailure(L"TrackPopupMenuEx");
    return result;
}

}  // namespace tavrin
