#include "option/macros/win32/event_list_menu.h"

#include <array>

#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"
#include "common/win32/user_handles.h"
#include "lan/string_numbers.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/skin_menu.h"

namespace tavrin {
namespace {

constexpr int kTopWidth = 200;
constexpr int kMouseWidth = 120;
constexpr int kButtonWidth = 80;
constexpr int kFontHeight = 15;
constexpr unsigned kMouseEventsString = 1058;
constexpr std::array<unsigned, 5> kButtonStrings{1059, 1060, 1061, 1062, kButton5SubmenuString};
constexpr std::array<unsigned, 3> kOperationStrings{1064, 1065, 1066};
// Popup items carry ids of their own, clear of every command, so a draw request finds its item.
constexpr int kMouseEventsItemId = 1040;
constexpr int kFirstButtonItemId = 1041;

}  // namespace

void TrackEventListMenu(HWND owner, POINT screen, const LanguageLookup& language, DisplayScale scale) {
    Font font(CreateArialFont(scale.Px(kFontHeight), 0, DEFAULT_CHARSET));
    PopupMenu top(CreatePopupMenu());
    PopupMenu mouse(CreatePopupMenu());
    std::array<PopupMenu, kButtonStrings.size()> buttons;
    for (PopupMenu& button : buttons) button.Reset(CreatePopupMenu());
    if (!top || !mouse) {
        TraceFailure(L"CreatePopupMenu");
        return;
    }

    SkinMenu topMenu(font.Get(), scale);
    SkinMenu mouseMenu(font.Get(), scale);
    std::array<SkinMenu, kButtonStrings.size()> buttonMenus{
        SkinMenu(font.Get(), scale), SkinMenu(font.Get(), scale), SkinMenu(font.Get(), scale),
        SkinMenu(font.Get(), scale), SkinMenu(font.Get(), scale)};
    topMenu.Attach(top.Get());
    mouseMenu.Attach(mouse.Get());
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        SkinMenu& buttonMenu = buttonMenus[b];
        buttonMenu.Attach(buttons[b].Get());
        buttonMenu.SetWidth(kButtonWidth);
        buttonMenu.SetTextHeight(kFontHeight);
        for (std::size_t op = 0; op < kOperationStrings.size(); ++op) {
            buttonMenu.Append(kMenuFirstMouseCommand + static_cast<int>(b * 3 + op),
                              language.Text(kOperationStrings[op]));
        }
        // Once attached as a submenu it belongs to the mouse menu, which destroys it.
        if (mouseMenu.AppendSubmenu(kFirstButtonItemId + static_cast<int>(b), language.Text(kButtonStrings[b]),
                                    buttonMenu)) {
            buttons[b].Release();
        }
    }
    mouseMenu.SetWidth(kMouseWidth);
    mouseMenu.SetTextHeight(kFontHeight);

    topMenu.Append(kMenuRecordBefore, language.Text(1053));
    topMenu.Append(kMenuRecordAfter, language.Text(1054));
    topMenu.Append(kMenuInsertDelay, language.Text(1055));
    if (topMenu.AppendSubmenu(kMouseEventsItemId, language.Text(kMouseEventsString), mouseMenu)) mouse.Release();
    topMenu.Append(kMenuEditDelay, language.Text(1056));
    topMenu.Append(kMenuDeleteEvent, language.Text(1057));
    topMenu.SetWidth(kTopWidth);
    topMenu.SetTextHeight(kFontHeight);

    topMenu.Track(owner, screen.x, screen.y, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON);
    // The menu's loop may have eaten the message that would wake the owner's own loop.
    PostMessageW(owner, WM_NULL, 0, 0);
}

}  // namespace tavrin
