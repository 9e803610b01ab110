#pragma once
// Keyboard layouts served from tables, as Windows has them, for tests: US, French (AZERTY) and
// German (QWERTZ). The Windows tests also hold the real platform against these tables.
#include <cstdint>
#include <vector>

#include "option/keys/keyboard_layout.h"

namespace tavrin {

struct LayoutKey {
    unsigned scanCode;
    unsigned virtualKey;
    char16_t character;  // with no modifier held; 0 for none
};

class TableKeyboardLayout final : public KeyboardLayout {
public:
    explicit TableKeyboardLayout(std::vector<LayoutKey> keys) : keys_(std::move(keys)) {}

    unsigned ScanCodeFromVirtualKey(unsigned virtualKey) const override;
    unsigned VirtualKeyFromScanCode(unsigned scanCode) const override;
    std::uint16_t CharacterOfKey(unsigned virtualKey, unsigned scanCode) const override;

private:
    std::vector<LayoutKey> keys_;
};

TableKeyboardLayout UsLayout();
TableKeyboardLayout FrenchLayout();
TableKeyboardLayout GermanLayout();

}  // namespace tavrin
