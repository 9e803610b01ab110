#include "option/keys/win32/system_keyboard_layout.h"

#include <windows.h>

namespace tavrin {

unsigned SystemKeyboardLayout::ScanCodeFromVirtualKey(unsigned virtualKey) const {
    return MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
}

unsigned SystemKeyboardLayout::VirtualKeyFromScanCode(unsigned scanCode) const {
    return MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK_EX);
}

std::uint16_t SystemKeyboardLayout::CharacterOfKey(unsigned virtualKey, unsigned scanCode) const {
    const HKL layout = GetKeyboardLayout(0);
    if (layout != answersFor_) {
        characters_.clear();
        answersFor_ = layout;
    }
    const auto key = std::make_pair(virtualKey, scanCode);
    if (const auto known = characters_.find(key); known != characters_.end()) return known->second;
    const BYTE noModifiers[256] = {};
    WORD produced = 0;
    const int count = ToAscii(virtualKey, scanCode, noModifiers, &produced, 0);
    if (count < 0) {
        // A dead key stays pending in the thread's layout and would combine with the key named
        // next ("^" then "E" would read "Ê"); the same key once more lets it go.
        WORD released = 0;
        ToAscii(virtualKey, scanCode, noModifiers, &released, 0);
    }
    const std::uint16_t character = count == 0 ? 0 : produced;
    characters_.emplace(key, character);
    return character;
}

}  // namespace tavrin
