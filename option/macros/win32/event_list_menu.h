#pragma once
// The event list's context menu: record before or after the chosen event, insert, edit or
// remove a delay, and the mouse button events, in the skin's owner-drawn popup menus. The chosen
// command reaches the owner as WM_COMMAND once tracking has ended.
#include <windows.h>

#include "common/display_scale.h"
#include "common/language.h"

namespace tavrin {

inline constexpr int kMenuRecordBefore = 1001;
inline constexpr int kMenuRecordAfter = 1002;
inline constexpr int kMenuInsertDelay = 1003;
inline constexpr int kMenuEditDelay = 1004;
inline constexpr int kMenuDeleteEvent = 1005;
// Press, release and click of the five mouse buttons: 1020 + 3 * button + operation.
inline constexpr int kMenuFirstMouseCommand = 1020;
inline constexpr int kMenuLastMouseCommand = 1034;

constexpr bool IsEventMenuCommand(unsigned id) {
    return (id >= kMenuRecordBefore && id <= kMenuDeleteEvent) ||
           (id >= kMenuFirstMouseCommand && id <= kMenuLastMouseCommand);
}

// Opens the menu at the screen point for `owner`, drawn at `scale`, and returns when it has closed.
void TrackEventListMenu(HWND owner, POINT screen, const LanguageLookup& language, DisplayScale scale);

}  // namespace tavrin
