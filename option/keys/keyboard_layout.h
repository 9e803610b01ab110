#pragma once
// The active keyboard layout, as far as key naming needs it. The Win32 shell serves it from
// MapVirtualKeyW and ToAscii; tests serve it from tables of real layouts.
#include <cstdint>

namespace tavrin {

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    // The set-1 scan code of the key that sends this virtual key (MapVirtualKeyW type 0); 0 if none.
    virtual unsigned ScanCodeFromVirtualKey(unsigned virtualKey) const = 0;
    // The virtual key the layout puts on this scan code, left and right keys told apart
    // (MapVirtualKeyW type 3); 0 if none.
    virtual unsigned VirtualKeyFromScanCode(unsigned scanCode) const = 0;
    // What ToAscii writes for the key with no modifier held (a keyboard state of 256 zero bytes,
    // flags 0): the character in the low byte; 0 when the key produces no character.
    virtual std::uint16_t CharacterOfKey(unsigned virtualKey, unsigned scanCode) const = 0;
};

}  // namespace tavrin
