#include "testing/table_keyboard_layout.h"

#include <utility>

namespace tavrin {

unsigned TableKeyboardLayout::ScanCodeFromVirtualKey(unsigned virtualKey) const {
    for (const LayoutKey& key : keys_) {
        if (key.virtualKey == virtualKey) return key.scanCode;
    }
    return 0;
}

unsigned TableKeyboardLayout::VirtualKeyFromScanCode(unsigned scanCode) const {
    for (const LayoutKey& key : keys_) {
        if (key.scanCode == scanCode) return key.virtualKey;
    }
    return 0;
}

std::uint16_t TableKeyboardLayout::CharacterOfKey(unsigned virtualKey, unsigned scanCode) const {
    for (const LayoutKey& key : keys_) {
        if (key.virtualKey == virtualKey && key.scanCode == scanCode) return key.character;
    }
    return 0;
}

namespace {

// The keys every one of the three layouts has alike: control keys, modifiers, F1..F12.
std::vector<LayoutKey> WithCommonKeys(std::vector<LayoutKey> keys) {
    const LayoutKey common[] = {
        {0x01, 27, 0x1B}, {0x0E, 8, 0x08}, {0x0F, 9, 0x09},  {0x1C, 13, 0x0D}, {0x1D, 162, 0}, {0x2A, 160, 0},
        {0x36, 161, 0},   {0x38, 164, 0},  {0x39, 32, u' '}, {0x3A, 20, 0},    {0x3B, 112, 0}, {0x3C, 113, 0},
        {0x3D, 114, 0},   {0x3E, 115, 0},  {0x3F, 116, 0},   {0x40, 117, 0},   {0x41, 118, 0}, {0x42, 119, 0},
        {0x43, 120, 0},   {0x44, 121, 0},  {0x57, 122, 0},   {0x58, 123, 0},   {0x45, 144, 0}, {0x46, 145, 0},
    };
    keys.insert(keys.end(), std::begin(common), std::end(common));
    return keys;
}

}  // namespace

TableKeyboardLayout UsLayout() {
    return TableKeyboardLayout(WithCommonKeys({
        {0x29, 192, u'`'},  {0x02, '1', u'1'},  {0x03, '2', u'2'},  {0x04, '3', u'3'}, {0x05, '4', u'4'},
        {0x06, '5', u'5'},  {0x07, '6', u'6'},  {0x08, '7', u'7'},  {0x09, '8', u'8'}, {0x0A, '9', u'9'},
        {0x0B, '0', u'0'},  {0x0C, 189, u'-'},  {0x0D, 187, u'='},  {0x10, 'Q', u'q'}, {0x11, 'W', u'w'},
        {0x12, 'E', u'e'},  {0x13, 'R', u'r'},  {0x14, 'T', u't'},  {0x15, 'Y', u'y'}, {0x16, 'U', u'u'},
        {0x17, 'I', u'i'},  {0x18, 'O', u'o'},  {0x19, 'P', u'p'},  {0x1A, 219, u'['}, {0x1B, 221, u']'},
        {0x1E, 'A', u'a'},  {0x1F, 'S', u's'},  {0x20, 'D', u'd'},  {0x21, 'F', u'f'}, {0x22, 'G', u'g'},
        {0x23, 'H', u'h'},  {0x24, 'J', u'j'},  {0x25, 'K', u'k'},  {0x26, 'L', u'l'}, {0x27, 186, u';'},
        {0x28, 222, u'\''}, {0x2B, 220, u'\\'}, {0x56, 226, u'\\'}, {0x2C, 'Z', u'z'}, {0x2D, 'X', u'x'},
        {0x2E, 'C', u'c'},  {0x2F, 'V', u'v'},  {0x30, 'B', u'b'},  {0x31, 'N', u'n'}, {0x32, 'M', u'm'},
        {0x33, 188, u','},  {0x34, 190, u'.'},  {0x35, 191, u'/'},
    }));
}

TableKeyboardLayout FrenchLayout() {
    return TableKeyboardLayout(WithCommonKeys({
        {0x29, 222, u'\u00B2'}, {0x02, '1', u'&'},      {0x03, '2', u'\u00E9'}, {0x04, '3', u'"'},
        {0x05, '4', u'\''},     {0x06, '5', u'('},      {0x07, '6', u'-'},      {0x08, '7', u'\u00E8'},
        {0x09, '8', u'_'},      {0x0A, '9', u'\u00E7'}, {0x0B, '0', u'\u00E0'}, {0x0C, 219, u')'},
        {0x0D, 187, u'='},      {0x10, 'A', u'a'},      {0x11, 'Z', u'z'},      {0x12, 'E', u'e'},
        {0x13, 'R', u'r'},      {0x14, 'T', u't'},      {0x15, 'Y', u'y'},      {0x16, 'U', u'u'},
        {0x17, 'I', u'i'},      {0x18, 'O', u'o'},      {0x19, 'P', u'p'},      {0x1A, 221, u'^'},
        {0x1B, 186, u'$'},      {0x1E, 'Q', u'q'},      {0x1F, 'S', u's'},      {0x20, 'D', u'd'},
        {0x21, 'F', u'f'},      {0x22, 'G', u'g'},      {0x23, 'H', u'h'},      {0x24, 'J', u'j'},
        {0x25, 'K', u'k'},      {0x26, 'L', u'l'},      {0x27, 'M', u'm'},      {0x28, 192, u'\u00F9'},
        {0x2B, 220, u'*'},      {0x56, 226, u'<'},      {0x2C, 'W', u'w'},      {0x2D, 'X', u'x'},
        {0x2E, 'C', u'c'},      {0x2F, 'V', u'v'},      {0x30, 'B', u'b'},      {0x31, 'N', u'n'},
        {0x32, 188, u','},      {0x33, 190, u';'},      {0x34, 191, u':'},      {0x35, 223, u'!'},
    }));
}

TableKeyboardLayout GermanLayout() {
    return TableKeyboardLayout(WithCommonKeys({
        {0x29, 220, u'^'},      {0x02, '1', u'1'}, {0x03, '2', u'2'},      {0x04, '3', u'3'},
        {0x05, '4', u'4'},      {0x06, '5', u'5'}, {0x07, '6', u'6'},      {0x08, '7', u'7'},
        {0x09, '8', u'8'},      {0x0A, '9', u'9'}, {0x0B, '0', u'0'},      {0x0C, 219, u'\u00DF'},
        {0x0D, 221, u'\u00B4'}, {0x10, 'Q', u'q'}, {0x11, 'W', u'w'},      {0x12, 'E', u'e'},
        {0x13, 'R', u'r'},      {0x14, 'T', u't'}, {0x15, 'Z', u'z'},      {0x16, 'U', u'u'},
        {0x17, 'I', u'i'},      {0x18, 'O', u'o'}, {0x19, 'P', u'p'},      {0x1A, 186, u'\u00FC'},
        {0x1B, 187, u'+'},      {0x1E, 'A', u'a'}, {0x1F, 'S', u's'},      {0x20, 'D', u'd'},
        {0x21, 'F', u'f'},      {0x22, 'G', u'g'}, {0x23, 'H', u'h'},      {0x24, 'J', u'j'},
        {0x25, 'K', u'k'},      {0x26, 'L', u'l'}, {0x27, 192, u'\u00F6'}, {0x28, 222, u'\u00E4'},
        {0x2B, 191, u'#'},      {0x56, 226, u'<'}, {0x2C, 'Y', u'y'},      {0x2D, 'X', u'x'},
        {0x2E, 'C', u'c'},      {0x2F, 'V', u'v'}, {0x30, 'B', u'b'},      {0x31, 'N', u'n'},
        {0x32, 'M', u'm'},      {0x33, 188, u','}, {0x34, 190, u'.'},      {0x35, 189, u'-'},
    }));
}

}  // namespace tavrin
