#pragma once
// Which navigation key a WM_KEYDOWN carries, if any.
#include <windows.h>

#include <optional>

#include "option/skin/navigation_key.h"

namespace tavrin {

inline std::optional<NavigationKey> NavigationKeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_PRIOR: return NavigationKey::PageUp;
    case VK_NEXT: return NavigationKey::PageDown;
    case VK_END: return NavigationKey::End;
    case VK_HOME: return NavigationKey::Home;
    case VK_LEFT: return NavigationKey::Left;
    case VK_RIGHT: return NavigationKey::Right;
    case VK_UP: return NavigationKey::Up;
    case VK_DOWN: return NavigationKey::Down;
    default: return std::nullopt;
    }
}

}  // namespace tavrin
