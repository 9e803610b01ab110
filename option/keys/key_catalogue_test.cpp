#include "option/keys/key_catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/wide_text.h"
#include "testing/fake_language.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

FakeLanguage KeyNames() {
    return {
        {1110, u"PgUp"}, {1111, u"PgDn"}, {1112, u"End"},   {1113, u"Home"},
        {1114, u"Ins"},  {1115, u"Del"},  {1116, u"LCtrl"}, {1117, u"RCtrl"},
        {1118, u"Up"},   {1119, u"Left"}, {1120, u"Right"}, {1121, u"Down"},
    };
}

enum class Layout { Us, French, German };

const KeyboardLayout& LayoutOf(Layout which) {
    static const TableKeyboardLayout us = UsLayout();
    static const TableKeyboardLayout french = FrenchLayout();
    static const TableKeyboardLayout german = GermanLayout();
    switch (which) {
    case Layout::French: return french;
    case Layout::German: return german;
    case Layout::Us: break;
    }
    return us;
}

const char* NameOf(Layout which) {
    switch (which) {
    case Layout::French: return "French";
    case Layout::German: return "German";
    case Layout::Us: break;
    }
    return "US";
}

// A layout that knows no key at all, as a platform without a keyboard map would answer.
class EmptyLayout final : public KeyboardLayout {
public:
    unsigned ScanCodeFromVirtualKey(unsigned) const override { return 0; }
    unsigned VirtualKeyFromScanCode(unsigned) const override { return 0; }
    std::uint16_t CharacterOfKey(unsigned, unsigned) const override { return 0; }
};

// One key whose character is given raw, as ToAscii leaves it.
class OneKeyLayout final : public KeyboardLayout {
public:
    explicit OneKeyLayout(std::uint16_t produced) : produced_(produced) {}
    unsigned ScanCodeFromVirtualKey(unsigned virtualKey) const override {
        return virtualKey == 'A' ? 0x1E : 0;
    }
    unsigned VirtualKeyFromScanCode(unsigned scanCode) const override { return scanCode == 0x1E ? 'A' : 0; }
    std::uint16_t CharacterOfKey(unsigned virtualKey, unsigned scanCode) const override {
        return virtualKey == 'A' && scanCode == 0x1E ? produced_ : 0;
    }

private:
    std::uint16_t produced_;
};

TEST(KeyCodeFromVirtualKey, FindsTheKeyByItsPositionOnEveryLayout) {
    struct Case {
        Layout layout;
        unsigned virtualKey;
        KeyCode code;
    };
    const Case cases[] = {
        // the key right of Tab, whatever letter it types
        {Layout::Us, 'Q', 20},     {Layout::French, 'A', 20}, {Layout::German, 'Q', 20},
        {Layout::French, 'Q', 4},                              // AZERTY's Q sits where US has A
        {Layout::French, 'M', 51},                             // and its M where US has the semicolon
        {Layout::French, 'W', 29}, {Layout::German, 'Z', 28},  // QWERTZ swaps Y and Z
        {Layout::German, 'Y', 29}, {Layout::German, 219, 45},  // sharp s, on the US minus position
        {Layout::German, 186, 47},                             // u umlaut, on the US left bracket position
        {Layout::French, 222, 53},                         // superscript two, on the US grave accent position
        {Layout::French, 223, 56},                         // "!" sends VK_OEM_8, which no row lists
        {Layout::Us, 13, 40},      {Layout::Us, 108, 88},  // Enter; Enter reported as extended
        {Layout::German, 112, 58}, {Layout::French, 123, 69}, {Layout::Us, 20, 57},
        {Layout::Us, 44, 70},      {Layout::Us, 226, 100},    {Layout::Us, 160, 225},
        {Layout::Us, 242, 136},  // the layout key comes before the mouse button of that value
        {Layout::Us, 166, 112},    {Layout::Us, 183, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.layout) << " virtual key " << c.virtualKey);
        EXPECT_EQ(KeyCodeFromVirtualKey(c.virtualKey, LayoutOf(c.layout)), c.code);
    }
}

TEST(KeyCodeFromVirtualKey, VirtualKeysOutsideTheTableAreNotFound) {
    const TableKeyboardLayout us = UsLayout();
    for (unsigned virtualKey : {0u, 12u, 16u, 17u, 18u, 184u, 223u, 255u, 256u, 0x141u}) {
        SCOPED_TRACE(virtualKey);
        EXPECT_EQ(KeyCodeFromVirtualKey(virtualKey, us), std::nullopt);
    }
}

TEST(KeyCodeFromVirtualKey, KeepsTheTableCodeWhenTheLayoutHasNoScanCode) {
    const EmptyLayout none;
    EXPECT_EQ(KeyCodeFromVirtualKey('A', none), 4);  // not 70, the first row without a position
    EXPECT_EQ(KeyCodeFromVirtualKey(112, none), 58);
    EXPECT_EQ(KeyCodeFromVirtualKey(240, none), 232);
}

TEST(KeyCodeFromVirtualKey, KeepsTheTableCodeWhenNoRowHasTheScanCode) {
    // The layout puts 'B' on a scan code that no row has, so the row of 'B' stands.
    class Elsewhere final : public KeyboardLayout {
    public:
        unsigned ScanCodeFromVirtualKey(unsigned) const override { return 0x70; }
        unsigned VirtualKeyFromScanCode(unsigned) const override { return 0; }
        std::uint16_t CharacterOfKey(unsigned, unsigned) const override { return 0; }
    } elsewhere;
    EXPECT_EQ(KeyCodeFromVirtualKey('B', elsewhere), 5);
    EXPECT_EQ(KeyCodeFromVirtualKey(223, elsewhere), std::nullopt);
}

TEST(VirtualKeyFromKeyCode, AsksTheLayoutOnlyForPositionalCodes) {
    const TableKeyboardLayout german = GermanLayout();
    EXPECT_EQ(VirtualKeyFromKeyCode(28, german), unsigned{'Z'});
    EXPECT_EQ(VirtualKeyFromKeyCode(45, german), 219u);
    EXPECT_EQ(VirtualKeyFromKeyCode(69, german), 123u);
    EXPECT_EQ(VirtualKeyFromKeyCode(242, german), 242u);
    EXPECT_EQ(VirtualKeyFromKeyCode(136, german), 242u);
    EXPECT_EQ(VirtualKeyFromKeyCode(88, german), 108u);
    EXPECT_EQ(VirtualKeyFromKeyCode(224, german), 162u);
    // layout-specific keys have no position in the table: their own virtual key answers
    EXPECT_EQ(VirtualKeyFromKeyCode(232, german), 240u);
    EXPECT_EQ(VirtualKeyFromKeyCode(237, german), 245u);
    // a position the layout has no key on is found, as virtual key 0
    EXPECT_EQ(VirtualKeyFromKeyCode(4, EmptyLayout()), 0u);
}

TEST(VirtualKeyFromKeyCode, CodesWithoutARowAreNotFound) {
    const TableKeyboardLayout us = UsLayout();
    for (int code :
         {0, 1, 3, 50, 102, 103, 104, 130, 152, 181, 208, 219, 220, 221, 234, 238, 246, 247, 255}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(VirtualKeyFromKeyCode(static_cast<KeyCode>(code), us), std::nullopt);
    }
}

// Every character key, Enter, Esc, Backspace, Tab, Space, Caps Lock and F1..F12 comes back to
// its own code through the layout's virtual key: no two positions share a scan code.
TEST(KeyCatalogue, PositionalCodesSurviveTheRoundTripOnEveryLayout) {
    for (Layout layout : {Layout::Us, Layout::French, Layout::German}) {
        for (int code = 4; code <= 69; ++code) {
            if (code == 50) continue;  // the non-US hash key has no row
            SCOPED_TRACE(testing::Message() << NameOf(layout) << " code " << code);
            const auto virtualKey = VirtualKeyFromKeyCode(static_cast<KeyCode>(code), LayoutOf(layout));
            ASSERT_TRUE(virtualKey.has_value());
            ASSERT_NE(*virtualKey, 0u);
            EXPECT_EQ(KeyCodeFromVirtualKey(*virtualKey, LayoutOf(layout)), code);
        }
    }
}

TEST(VirtualKeyName, FixedNames) {
    const EmptyLayout none;
    struct Case {
        unsigned virtualKey;
        const char16_t* name;
    };
    const Case cases[] = {
        {8, u"BackSpace"},
        {12, u"Clr"},
        {20, u"Caps Lock"},
        {42, u"Print Screen"},
        {44, u"Print Screen"},
        {96, u"Num0"},
        {105, u"Num9"},
        {108, u"NumRet"},
        {112, u"F1"},
        {123, u"F12"},
        {240, u"Caps Lock"},
        {243, u"Full/Half Width"},
        {245, u"Full/HalfWidth"},
        {165, u"Right Alt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        EXPECT_EQ(VirtualKeyName(c.virtualKey, none), c.name);
    }
}

TEST(VirtualKeyName, OtherKeysShowTheCharacterTheyType) {
    struct Case {
        std::uint16_t produced;
        const char16_t* name;
    };
    const Case cases[] = {
        {u'a', u"A"},
        {u'z', u"Z"},
        {u'Q', u"Q"},
        {u'7', u"7"},
        {u';', u";"},
        {0x00E9, u"\u00C9"},  // e acute shows as its capital
        {0x00FE, u"\u00DE"},
        {0x00F7, u"\u00F7"},  // thorn has a capital, division sign not
        {0x00DF, u"\u00DF"},
        {0x00FF, u"\u00FF"},
        {0x00B5, u"\u00B5"},  // no Latin-1 capital
        {0x00B2, u"\u00B2"},
        {0x4161, u"A"},  // two characters packed: the first, in the low byte
        {0x0100, u""},   // nothing in the low byte
        {0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.produced);
        EXPECT_EQ(VirtualKeyName('A', OneKeyLayout(c.produced)), c.name);
    }
    EXPECT_EQ(VirtualKeyName('B', OneKeyLayout(u'b')), u"");  // a key that types nothing
}

TEST(KeyCodeName, CharacterKeysAreNamedByTheActiveLayout) {
    const FakeLanguage language = KeyNames();
    struct Case {
        Layout layout;
        KeyCode code;
        const char16_t* name;
    };
    const Case cases[] = {
        {Layout::Us, 20, u"Q"},          {Layout::French, 20, u"A"},      {Layout::German, 20, u"Q"},
        {Layout::Us, 28, u"Y"},          {Layout::German, 28, u"Z"},      {Layout::German, 29, u"Y"},
        {Layout::French, 4, u"Q"},       {Layout::French, 16, u","},      {Layout::French, 51, u"M"},
        {Layout::French, 31, u"\u00C9"}, {Layout::French, 30, u"&"},      {Layout::French, 52, u"\u00D9"},
        {Layout::French, 53, u"\u00B2"}, {Layout::French, 47, u"^"},  // a dead key shows its accent
        {Layout::German, 45, u"\u00DF"}, {Layout::German, 47, u"\u00DC"}, {Layout::German, 46, u"\u00B4"},
        {Layout::German, 56, u"-"},      {Layout::Us, 53, u"`"},          {Layout::Us, 49, u"\\"},
        {Layout::Us, 55, u"."},          {Layout::Us, 40, u"Enter"},      {Layout::Us, 41, u"Esc"},
        {Layout::Us, 42, u"BackSpace"},  {Layout::Us, 43, u"Tab"},        {Layout::Us, 44, u"Space"},
        {Layout::Us, 57, u"Caps Lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.layout) << " code " << int{c.code});
        EXPECT_EQ(ToUtf8(KeyCodeName(c.code, LayoutOf(c.layout), language)), ToUtf8(c.name));
    }
}

TEST(KeyCodeName, FixedAndLanguageNamesDoNotDependOnTheLayout) {
    const FakeLanguage language = KeyNames();
    struct Case {
        int code;
        const char16_t* name;
    };
    const Case cases[] = {
        {58, u"F1"},        {69, u"F12"},    {70, u"Print Screen"}, {72, u"Break"},      {84, u"Num_/"},
        {88, u"Num_Enter"}, {89, u"Num_1"},  {97, u"Num_9"},        {98, u"Num_0"},      {99, u"Num_."},
        {100, u"\\"},       {101, u"APP"},   {130, u"Sleep"},       {136, u"Kana/Roma"}, {221, u"`"},
        {225, u"L_Shift"},  {227, u"L_Win"}, {220, u"L_Win"},       {231, u"R_Win"},     {241, u"L Button"},
        {245, u"Button 5"}, {73, u"Ins"},    {74, u"Home"},         {75, u"PgUp"},       {76, u"Del"},
        {77, u"End"},       {78, u"PgDn"},   {79, u"Right"},        {80, u"Left"},       {81, u"Down"},
        {82, u"Up"},        {224, u"LCtrl"}, {228, u"RCtrl"},
    };
    for (Layout layout : {Layout::Us, Layout::German}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << NameOf(layout) << " code " << c.code);
            EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(c.code), LayoutOf(layout), language), c.name);
        }
    }
    EXPECT_EQ(KeyCodeName(73, UsLayout(), NoLanguage()), u"");
}

TEST(KeyCodeName, CodesWithoutANameAreEmpty) {
    const FakeLanguage language = KeyNames();
    const TableKeyboardLayout us = UsLayout();
    for (int code : {0,   1,   3,   50,  102, 103, 104, 105, 106, 112, 115, 129,
                     152, 181, 208, 213, 219, 234, 238, 239, 246, 247, 255}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(code), us, language), u"");
    }
    // a position the layout has no key on
    EXPECT_EQ(KeyCodeName(4, EmptyLayout(), language), u"");
    // a layout-specific key whose virtual key has no fixed name and types nothing
    EXPECT_EQ(KeyCodeName(233, us, language), u"");
}

// The function row's own codes keep no catalogue name, but wherever a key is shown they carry
// the F-key's name, as the caps do; every other code shows its catalogue name.
TEST(KeyDisplayName, NamesTheFunctionRowsOwnCodesByTheirFKeys) {
    const FakeLanguage language = KeyNames();
    const TableKeyboardLayout us = UsLayout();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const auto own = static_cast<KeyCode>(208 + i);
        EXPECT_EQ(KeyCodeName(own, us, language), u"");
        EXPECT_EQ(KeyDisplayName(own, us, language), KeyCodeName(static_cast<KeyCode>(58 + i), us, language));
    }
    EXPECT_EQ(KeyDisplayName(208, us, language), u"F1");
    EXPECT_EQ(KeyDisplayName(219, us, language), u"F12");
    for (int code : {0, 4, 20, 58, 73, 152, 207, 220, 224, 241, 246}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyDisplayName(static_cast<KeyCode>(code), us, language),
                  KeyCodeName(static_cast<KeyCode>(code), us, language));
    }
}

TEST(KeyCodeName, LayoutSpecificKeysUseTheirOwnVirtualKey) {
    const FakeLanguage language = KeyNames();
    const TableKeyboardLayout us = UsLayout();
    EXPECT_EQ(KeyCodeName(232, us, language), u"Caps Lock");
    EXPECT_EQ(KeyCodeName(235, us, language), u"Full/Half Width");
    EXPECT_EQ(KeyCodeName(237, us, language), u"Full/HalfWidth");
}

}  // namespace
}  // namespace tavrin
