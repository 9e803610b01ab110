#include "option/settings/key_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "option/keys/key_catalogue.h"
#include "option/keys/key_code_table.h"
#include "testing/fake_language.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

// The label of every key position on a US keyboard, as its factory code names it. The twelve
// function-key positions carry codes of their own that have no name (checked apart).
// clang-format off
const char16_t* const kUsLabels[kKeyCount] = {
    u"Esc", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
    u"Print Screen", u"Scroll Lock", u"Break",
    u"`", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0", u"-", u"=", u"BackSpace",
    u"Tab", u"Q", u"W", u"E", u"R", u"T", u"Y", u"U", u"I", u"O", u"P", u"[", u"]", u"Enter",
    u"Caps Lock", u"A", u"S", u"D", u"F", u"G", u"H", u"J", u"K", u"L", u";", u"'", u"\\",
    u"L_Shift", u"Z", u"X", u"C", u"V", u"B", u"N", u"M", u",", u".", u"/", u"R_Shift",
    u"L_Ctrl", u"L_Win", u"L_Alt", u"Space", u"R_Alt", u"R_Win", u"APP", u"R_Ctrl",
    u"Insert", u"Delete", u"Left", u"Home", u"End", u"Up", u"Down", u"Page Up", u"Page Down",
    u"Right",
    u"Num Lock", u"Num_7", u"Num_4", u"Num_1", u"Num_0", u"Num_/", u"Num_8", u"Num_5", u"Num_2",
    u"Num_*", u"Num_9", u"Num_6", u"Num_3", u"Num_.", u"Num_-", u"Num_+", u"Num_Enter",
};
// clang-format on

TEST(DefaultKeyTable, EveryPositionCarriesTheCodeOfItsKey) {
    const TableKeyboardLayout us = UsLayout();
    const FakeLanguage language{
        {1110, u"Page Up"}, {1111, u"Page Down"}, {1112, u"End"},    {1113, u"Home"},
        {1114, u"Insert"},  {1115, u"Delete"},    {1116, u"L_Ctrl"}, {1117, u"R_Ctrl"},
        {1118, u"Up"},      {1119, u"Left"},      {1120, u"Right"},  {1121, u"Down"},
    };
    for (int index = 0; index < kKeyCount; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(KeyCodeName(DefaultKeyTable[index], us, language), kUsLabels[index]);
    }
    for (int index = 1; index <= 12; ++index) {
        EXPECT_EQ(DefaultKeyTable[index], 207 + index) << index;
    }
    EXPECT_EQ(DefaultKeyTable[70], 220);
    EXPECT_EQ(DefaultKeyTable[57], 225);
    EXPECT_EQ(DefaultKeyTable[75], 101);
}

TEST(DefaultKeyTable, NoTwoPositionsShareACode) {
    const std::set<KeyCode> codes(DefaultKeyTable.begin(), DefaultKeyTable.begin() + kKeyCount);
    EXPECT_EQ(codes.size(), std::size_t{kKeyCount});
}

TEST(DefaultKeyTable, EntryCodesFollowInAscendingOrder) {
    for (int n = 0; n < kEntryCount; ++n) {
        EXPECT_EQ(DefaultKeyTable[kKeyCount + n], kFirstEntryCode + n) << n;
    }
    EXPECT_EQ(DefaultKeyTable.back(), kLastEntryCode);
}

// The scan-code column is what makes codes positional: each row of the main block and the
// function keys names one position, and no other row names any.
TEST(KeyCodeTable, PositionsAreUniqueAndOnlyOnPositionalRows) {
    std::set<int> scanCodes;
    for (std::size_t row = 0; row < KeyCodeTable.size(); ++row) {
        SCOPED_TRACE(row);
        const KeyCodeRow& r = KeyCodeTable[row];
        if (row <= 64) {
            EXPECT_GE(r.keyCode, 4);
            EXPECT_LE(r.keyCode, 69);
            EXPECT_NE(r.scanCode, 0);
            EXPECT_TRUE(scanCodes.insert(r.scanCode).second) << "scan code " << r.scanCode;
        } else {
            EXPECT_EQ(r.scanCode, 0);
        }
    }
}

}  // namespace
}  // namespace tavrin
