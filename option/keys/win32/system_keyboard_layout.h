#pragma once
// The keyboard layout of the calling thread, as MapVirtualKeyW and ToAscii see it.
#include <windows.h>

#include <cstdint>
#include <map>
#include <utility>

#include "option/keys/keyboard_layout.h"

namespace tavrin {

class SystemKeyboardLayout final : public KeyboardLayout {
public:
    unsigned ScanCodeFromVirtualKey(unsigned virtualKey) const override;
    unsigned VirtualKeyFromScanCode(unsigned scanCode) const override;
    // Asked of ToAscii once per key and layout: under Wine each call is three round trips to the
    // window system, and every refresh of the keyboard map names each key again. A switch of the
    // thread's layout starts the answers afresh.
    std::uint16_t CharacterOfKey(unsigned virtualKey, unsigned scanCode) const override;

private:
    mutable HKL answersFor_ = nullptr;
    mutable std::map<std::pair<unsigned, unsigned>, std::uint16_t> characters_;
};

}  // namespace tavrin
