#include "option/keys/key_catalogue.h"

#include <array>
#include <string_view>

#include "option/keys/key_code_table.h"

namespace tavrin {
namespace {

// Codes whose meaning is a key position rather than a fixed key: their virtual key depends on
// the layout and is found through the scan code.
bool IsPositionalCode(int code) { return (code >= 4 && code <= 69) || (code >= 232 && code <= 239); }

const KeyCodeRow* RowOfVirtualKey(unsigned virtualKey) {
    for (const KeyCodeRow& row : KeyCodeTable) {
        if (static_cast<unsigned>(row.virtualKey) == virtualKey) return &row;
    }
    return nullptr;
}

const KeyCodeRow* RowOfKeyCode(KeyCode code) {
    for (const KeyCodeRow& row : KeyCodeTable) {
        if (row.keyCode == code) return &row;
    }
    return nullptr;
}

const KeyCodeRow* RowOfScanCode(unsigned scanCode) {
    for (const KeyCodeRow& row : KeyCodeTable) {
        if (static_cast<unsigned>(row.scanCode) == scanCode) return &row;
    }
    return nullptr;
}

using NameTable = std::array<std::u16string_view, 256>;

constexpr NameTable MakeVirtualKeyNames() {
    NameTable names{};
    names[8] = u"BackSpace";
    names[9] = u"Tab";
    names[12] = u"Clr";
    names[13] = u"Enter";
    names[16] = u"Shift";
    names[17] = u"Ctrl";
    names[18] = u"Alt";
    names[19] = u"Pause";
    names[20] = u"Caps Lock";
    names[27] = u"Esc";
    names[32] = u"Space";
    names[33] = u"Page Up";
    names[34] = u"Page Down";
    names[35] = u"End";
    names[36] = u"Home";
    names[37] = u"Left Arrow";
    names[38] = u"Up Arrow";
    names[39] = u"Right Arrow";
    names[40] = u"Down Arrow";
    names[41] = u"Select";
    names[42] = u"Print Screen";
    names[43] = u"Exe";
    names[44] = u"Print Screen";
    names[45] = u"Insert";
    names[46] = u"Delete";
    names[47] = u"Help";
    names[91] = u"L_Win";
    names[92] = u"R_Win";
    names[93] = u"APP";
    constexpr std::u16string_view numbers[] = {u"Num0", u"Num1", u"Num2", u"Num3", u"Num4",
                                               u"Num5", u"Num6", u"Num7", u"Num8", u"Num9"};
    for (int i = 0; i < 10; ++i) names[96 + i] = numbers[i];
    names[106] = u"Num*";
    names[107] = u"Num+";
    names[108] = u"NumRet";
    names[109] = u"Num-";
    names[110] = u"Num.";
    names[111] = u"Num/";
    constexpr std::u16string_view functions[] = {u"F1", u"F2", u"F3", u"F4",  u"F5",  u"F6",
                                                 u"F7", u"F8", u"F9", u"F10", u"F11", u"F12"};
    for (int i = 0; i < 12; ++i) names[112 + i] = functions[i];
    names[144] = u"Num Lock";
    names[145] = u"Scroll Lock";
    names[160] = u"Left Shift";
    names[161] = u"Right Shift";
    names[162] = u"Left Ctrl";
    names[163] = u"Right Ctrl";
    names[164] = u"Left Alt";
    names[165] = u"Right Alt";
    names[240] = u"Caps Lock";
    names[241] = u"E9";
    names[242] = u"Kana/Roma";
    names[243] = u"Full/Half Width";
    names[244] = u"EC";
    names[245] = u"Full/HalfWidth";
    return names;
}

constexpr NameTable MakeKeyCodeNames() {
    NameTable names{};
    constexpr std::u16string_view functions[] = {u"F1", u"F2", u"F3", u"F4",  u"F5",  u"F6",
                                                 u"F7", u"F8", u"F9", u"F10", u"F11", u"F12"};
    for (int i = 0; i < 12; ++i) names[58 + i] = functions[i];
    names[70] = u"Print Screen";
    names[71] = u"Scroll Lock";
    names[72] = u"Break";
    names[83] = u"Num Lock";
    names[84] = u"Num_/";
    names[85] = u"Num_*";
    names[86] = u"Num_-";
    names[87] = u"Num_+";
    names[88] = u"Num_Enter";
    constexpr std::u16string_view digits[] = {u"Num_1", u"Num_2", u"Num_3", u"Num_4", u"Num_5",
                                              u"Num_6", u"Num_7", u"Num_8", u"Num_9"};
    for (int i = 0; i < 9; ++i) names[89 + i] = digits[i];
    names[98] = u"Num_0";
    names[99] = u"Num_.";
    names[100] = u"\\";
    names[101] = u"APP";
    names[130] = u"Sleep";
    names[136] = u"Kana/Roma";
    names[220] = u"L_Win";  // the left Windows position's own code names the key it sits on
    names[221] = u"`";
    names[225] = u"L_Shift";
    names[226] = u"L_Alt";
    names[227] = u"L_Win";
    names[229] = u"R_Shift";
    names[230] = u"R_Alt";
    names[231] = u"R_Win";
    names[241] = u"L Button";
    names[242] = u"R Button";
    names[243] = u"M Button";
    names[244] = u"Button 4";
    names[245] = u"Button 5";
    return names;
}

constexpr NameTable kVirtualKeyNames = MakeVirtualKeyNames();
constexpr NameTable kKeyCodeNames = MakeKeyCodeNames();

// Navigation keys and the two Ctrl keys are named in the user's language.
constexpr std::array<unsigned, 256> MakeLanguageStrings() {
    std::array<unsigned, 256> strings{};
    strings[73] = 1114;
    strings[74] = 1113;
    strings[75] = 1110;
    strings[76] = 1115;
    strings[77] = 1112;
    strings[78] = 1111;
    strings[79] = 1120;
    strings[80] = 1119;
    strings[81] = 1121;
    strings[82] = 1118;
    strings[224] = 1116;
    strings[228] = 1117;
    return strings;
}

constexpr std::array<unsigned, 256> kLanguageStrings = MakeLanguageStrings();

// The key's character arrives as an 8-bit code-page byte shown as the UTF-16 unit of the same
// value, so lower-case letters are those of Latin-1. Letters without a Latin-1 capital (the
// sharp s, y with diaeresis, the micro sign) stay as they are.
char16_t UpperCase(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    return c;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromVirtualKey(unsigned virtualKey, const KeyboardLayout& layout) {
    const KeyCodeRow* row = RowOfVirtualKey(virtualKey);
    if (row != nullptr && !IsPositionalCode(row->keyCode)) {
        return static_cast<KeyCode>(row->keyCode);
    }
    // The position decides. It also finds keys whose virtual key no row lists, such as the
    // French "!" key and the UK grave accent key, which send VK_OEM_8. Scan code 0 means the
    // layout does not know the key: it would match the first row without a position (Print
    // Screen), so the virtual key's own row stands instead.
    const unsigned scanCode = layout.ScanCodeFromVirtualKey(virtualKey);
    if (scanCode != 0) {
        if (const KeyCodeRow* atPosition = RowOfScanCode(scanCode)) {
            return static_cast<KeyCode>(atPosition->keyCode);
        }
    }
    if (row == nullptr) return std::nullopt;
    return static_cast<KeyCode>(row->keyCode);
}

std::optional<unsigned> VirtualKeyFromKeyCode(KeyCode code, const KeyboardLayout& layout) {
    const KeyCodeRow* row = RowOfKeyCode(code);
    if (row == nullptr) return std::nullopt;
    // A row without a scan code has no position to ask the layout about.
    if (IsPositionalCode(code) && row->scanCode != 0) {
        return layout.VirtualKeyFromScanCode(static_cast<unsigned>(row->scanCode));
    }
    return static_cast<unsigned>(row->virtualKey);
}

std::u16string VirtualKeyName(unsigned virtualKey, const KeyboardLayout& layout) {
    if (virtualKey < kVirtualKeyNames.size() && !kVirtualKeyNames[virtualKey].empty()) {
        return std::u16string(kVirtualKeyNames[virtualKey]);
    }
    const std::uint16_t produced =
        layout.CharacterOfKey(virtualKey, layout.ScanCodeFromVirtualKey(virtualKey));
    const auto character = static_cast<char16_t>(produced & 0xFF);
    if (character == 0) return {};
    return std::u16string(1, UpperCase(character));
}

std::u16string KeyCodeName(KeyCode code, const KeyboardLayout& layout, const LanguageLookup& language) {
    if ((code >= 4 && code <= 57) || (code >= 232 && code <= 239)) {
        const std::optional<unsigned> virtualKey = VirtualKeyFromKeyCode(code, layout);
        if (!virtualKey || *virtualKey == 0) return {};
        return VirtualKeyName(*virtualKey, layout);
    }
    if (!kKeyCodeNames[code].empty()) return std::u16string(kKeyCodeNames[code]);
    if (kLanguageStrings[code] != 0) return language.Text(kLanguageStrings[code]);
    return {};
}

std::u16string KeyDisplayName(KeyCode code, const KeyboardLayout& layout, const LanguageLookup& language) {
    constexpr KeyCode kFirstFunctionRowDefault = 208;
    constexpr KeyCode kLastFunctionRowDefault = 219;
    constexpr KeyCode kF1 = 58;
    if (code >= kFirstFunctionRowDefault && code <= kLastFunctionRowDefault)
        code = static_cast<KeyCode>(kF1 + (code - kFirstFunctionRowDefault));
    return KeyCodeName(code, layout, language);
}

}  // namespace tavrin
