#include "option/skin/win32/drop_down.h"

#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"
#include "common/win32/user_handles.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/skin_menu.h"

namespace tavrin {

bool OpenDropDown(DropDownGate& gate, HWND dialog, BitmapButton& anchor, const LanguageLookup& language,
                  std::span<const DropDownItem> items, int width) {
    if (!gate.MayOpen(GetTickCount())) return false;
    RECT anchorRect{};
    GetWindowRect(anchor.Handle(), &anchorRect);
    {
        const DisplayScale scale = anchor.Scale();
        Font font(CreateArialFont(scale.Px(15), 0, DEFAULT_CHARSET));
        PopupMenu menu(CreatePopupMenu());
        if (!menu) TraceFailure(L"CreatePopupMenu");
        SkinMenu skinMenu(font.Get(), scale);
        skinMenu.Attach(menu.Get());
        for (const DropDownItem& item : items) skinMenu.Append(item.id, language.Text(item.textId));
        skinMenu.SetWidth(width);
        skinMenu.Track(dialog, anchorRect.left, anchorRect.bottom,
                       TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON);
        PostMessageW(dialog, WM_NULL, 0, 0);
    }  // the menu, then the font
    anchor.SetHovered(false);
    RedrawWindow(anchor.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    gate.Closed(GetTickCount());
    return true;
}

}  // namespace tavrin
