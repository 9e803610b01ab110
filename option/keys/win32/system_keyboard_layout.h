#pragma once
// The keyboard layout of the calling thread, as MapVirtualKeyW and ToAscii see it.
#include "option/keys/keyboard_layout.h"

namespace tavrin {

class SystemKeyboardLayout final : public KeyboardLayout {
public:
    unsigned ScanCodeFromVirtualKey(unsigned virtualKey) const override;
    unsigned VirtualKeyFromScanCode(unsigned scanCode) const override;
    std::uint16_t CharacterOfKey(unsigned virtualKey, unsigned scanCode) const override;
};

}  // namespace tavrin
