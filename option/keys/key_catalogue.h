#pragma once
// Conversions between virtual keys and KeyCodes, and the display names of KeyCodes. Pure
// functions of their arguments and of the keyboard layout active at the time of the call.
#include <optional>
#include <string>

#include "common/language.h"
#include "option/keys/keyboard_layout.h"
#include "option/settings/key_code.h"

namespace tavrin {

// The code of the key that sent `virtualKey`. Character keys, F1..F12 and the layout-specific
// keys are found by their position (scan code), so the key right of Tab is 20 on every layout;
// a virtual key that no table row lists is found when the layout puts it on such a position.
std::optional<KeyCode> KeyCodeFromVirtualKey(unsigned virtualKey, const KeyboardLayout& layout);

// The virtual key that the active layout puts on the position of `code`. A found result may be
// 0 when the layout has no key at that position.
std::optional<unsigned> VirtualKeyFromKeyCode(KeyCode code, const KeyboardLayout& layout);

// A fixed name, or the one character the key types, upper-cased; empty if it types none.
std::u16string VirtualKeyName(unsigned virtualKey, const KeyboardLayout& layout);

// The catalogue's name of `code`; empty for codes that have none.
std::u16string KeyCodeName(KeyCode code, const KeyboardLayout& layout, const LanguageLookup& language);

// The name shown for `code` wherever a key is displayed: KeyCodeName, except that the function
// row's own default codes (208..219), which the catalogue leaves unnamed, are named by the F-key
// they stand for, as the keyboard map's caps show them.
std::u16string KeyDisplayName(KeyCode code, const KeyboardLayout& layout, const LanguageLookup& language);

}  // namespace tavrin
