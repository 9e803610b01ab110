#include "option/keys/assignment_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "option/settings/text_field.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

constexpr KeyIndex kKeyA = 45;
constexpr KeyIndex kKeyQ = 31;

class AssignmentEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        block = std::make_unique<SettingsBlock>();
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, NoLanguage());
        block->CurrentProfile = 2;
    }
    ProfileRecord& Profile() { return block->profiles[2]; }

    static KeyAssignment Shortcut(int button) {
        KeyAssignment e{};
        e.action = static_cast<std::uint8_t>(kActionFirstShortcut + button);
        e.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
        return e;
    }
    static KeyAssignment Launch(std::u16string_view path) {
        KeyAssignment e{};
        e.action = kActionLaunch;
        e.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
        SetText(e.path, path);
        return e;
    }
    void FillAllEntries() {
        for (int n = 0; n < kEntryCount; ++n) {
            ASSERT_TRUE(StoreEntry(Profile(), static_cast<KeyIndex>(n), Shortcut(0)));
        }
    }

    std::unique_ptr<SettingsBlock> block;
};

TEST_F(AssignmentEntryTest, KindFollowsTheStandardkeyByte) {
    struct Case {
        KeyCode code;
        AssignmentKind kind;
    } cases[] = {
        {DefaultKeyTable[kKeyA], AssignmentKind::DefaultKey},  // remapped to its own default
        {20, AssignmentKind::KeyboardKey},                     // another key's code
        {0, AssignmentKind::Disable},
        {241, AssignmentKind::MouseFunction},
        {249, AssignmentKind::MouseFunction},
        {104, AssignmentKind::MediaFunction},
        {106, AssignmentKind::MediaFunction},
        {107, AssignmentKind::KeyboardKey},
        {112, AssignmentKind::MediaFunction},
        {115, AssignmentKind::MediaFunction},
        {116, AssignmentKind::KeyboardKey},
        {250, AssignmentKind::KeyboardKey},  // recognised by no rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        Profile().standardkey[kKeyA] = c.code;
        KeyAssignment pending;
        std::memset(&pending, 0x5A, sizeof pending);
        EXPECT_EQ(DeriveAssignmentKind(Profile(), kKeyA, pending), c.kind);
        const KeyAssignment zero{};
        EXPECT_EQ(std::memcmp(&pending, &zero, sizeof pending), 0);
    }
}

TEST_F(AssignmentEntryTest, AnEntryKeyCopiesItsWholeEntryIntoThePendingEntry) {
    ASSERT_TRUE(StoreEntry(Profile(), kKeyA, Launch(u"C:\\Games\\race.exe")));
    KeyAssignment pending{};
    EXPECT_EQ(DeriveAssignmentKind(Profile(), kKeyA, pending), AssignmentKind::LaunchApplication);
    EXPECT_EQ(std::memcmp(&pending, &Profile().MacroKeyInfo[0], sizeof pending), 0);

    Profile().MacroKeyInfo[0].kind = 0;  // a kind byte that names no kind
    EXPECT_EQ(DeriveAssignmentKind(Profile(), kKeyA, pending), AssignmentKind::KeyboardKey);
}

TEST_F(AssignmentEntryTest, ThirdShortcutOnKeyATakesEntryZero) {
    ASSERT_TRUE(StoreKeyResult(*block, kKeyA, KeyResultOf(kResultInPendingEntry, Shortcut(2))));
    EXPECT_EQ(Profile().standardkey[kKeyA], 152);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&Profile().MacroKeyInfo[0]);
    EXPECT_EQ(bytes[0], 45);
    EXPECT_EQ(bytes[1], 51);
    EXPECT_EQ(bytes[2], 8);
    EXPECT_EQ(Profile().TotalMacro, 1);
    EXPECT_EQ(block->StandardKeysChanged[2], 1);
    EXPECT_EQ(block->StandardKeysChanged[1], 0);
}

TEST_F(AssignmentEntryTest, StoringOnAKeyThatOwnsAnEntryReusesIt) {
    for (int n = 0; n < 8; ++n)
        ASSERT_TRUE(StoreEntry(Profile(), static_cast<KeyIndex>(60 + n), Shortcut(0)));
    ASSERT_EQ(Profile().standardkey[67], CodeOfEntry(7));
    KeyAssignment macro{};
    macro.action = kActionMacro;
    macro.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    macro.libraryIndex = 3;
    ASSERT_TRUE(StoreKeyResult(*block, 67, KeyResultOf(kResultInPendingEntry, macro)));
    EXPECT_EQ(Profile().standardkey[67], CodeOfEntry(7));
    EXPECT_EQ(Profile().TotalMacro, 8);
    EXPECT_EQ(Profile().MacroKeyInfo[7].libraryIndex, 3);
    EXPECT_EQ(Profile().MacroKeyInfo[7].key, 67);
}

TEST_F(AssignmentEntryTest, ReleasedEntryIsReusedFirstAndOverwrittenWhole) {
    ASSERT_TRUE(StoreEntry(Profile(), kKeyQ, Shortcut(0)));              // entry 0
    ASSERT_TRUE(StoreEntry(Profile(), kKeyA, Launch(u"C:\\tool.exe")));  // entry 1
    ASSERT_TRUE(StoreKeyResult(*block, kKeyA, KeyResultOf(0, KeyAssignment{})));  // disable
    EXPECT_EQ(Profile().standardkey[kKeyA], 0);
    EXPECT_EQ(Profile().TotalMacro, 1);
    EXPECT_EQ(TextIn(Profile().MacroKeyInfo[1].path), u"C:\\tool.exe");  // a released entry keeps its bytes
    EXPECT_FALSE(EntryInUse(Profile(), 1));

    ASSERT_TRUE(StoreEntry(Profile(), 50, Shortcut(4)));
    EXPECT_EQ(Profile().standardkey[50], CodeOfEntry(1));
    EXPECT_EQ(TextIn(Profile().MacroKeyInfo[1].path), u"");
    EXPECT_EQ(Profile().MacroKeyInfo[1].key, 50);
    EXPECT_EQ(Profile().TotalMacro, 2);
}

TEST_F(AssignmentEntryTest, WithOneEntryLeftEveryKeyIsStillOfferedTheEntryKinds) {
    for (int n = 0; n < kEntryCount - 1; ++n)
        ASSERT_TRUE(StoreEntry(Profile(), static_cast<KeyIndex>(60 + n), Shortcut(0)));
    ASSERT_EQ(Profile().TotalMacro, 29);
    EXPECT_TRUE(OffersEntryKinds(Profile(), kKeyA));
    ASSERT_TRUE(StoreKeyResult(*block, kKeyA, KeyResultOf(kResultInPendingEntry, Shortcut(2))));
    EXPECT_TRUE(IsEntryCode(Profile().standardkey[kKeyA]));
    EXPECT_EQ(Profile().TotalMacro, 30);
    EXPECT_FALSE(OffersEntryKinds(Profile(), kKeyQ));
}

TEST_F(AssignmentEntryTest, WithAllEntriesInUseAKeyWithoutOneGetsOnlyPlainKinds) {
    FillAllEntries();
    EXPECT_EQ(Profile().TotalMacro, 30);
    EXPECT_EQ(CountEntriesInUse(Profile()), 30);
    EXPECT_FALSE(OffersEntryKinds(Profile(), kKeyA));
    EXPECT_TRUE(OffersEntryKinds(Profile(), 3));  // owns entry 3

    const KeyCode before = Profile().standardkey[kKeyA];
    EXPECT_FALSE(StoreKeyResult(*block, kKeyA, KeyResultOf(kResultInPendingEntry, Shortcut(1))));
    EXPECT_EQ(Profile().standardkey[kKeyA], before);
    EXPECT_EQ(Profile().TotalMacro, 30);
    EXPECT_EQ(block->StandardKeysChanged[2], 0);
}

TEST_F(AssignmentEntryTest, KeyCombinationsOfOneKeyTakeNoEntry) {
    struct Case {
        std::vector<KeyCode> keys;
        KeyCode result;
        std::uint16_t count;
        std::uint8_t action;
    } cases[] = {
        {{20}, 20, 0, kActionPlainKey},
        {{225, 4}, kResultInPendingEntry, 2, kActionCombination},
        {{224, 226, 76, 4}, kResultInPendingEntry, 4, kActionCombination},
    };
    for (const Case& c : cases) {
        KeyAssignment pending{};
        EXPECT_EQ(FillKeyCombination(pending, c.keys), c.result);
        EXPECT_EQ(pending.count, c.count);
        EXPECT_EQ(pending.action, c.action);
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(pending.keys[i], c.keys[i]);
    }
    KeyAssignment pending{};
    ASSERT_TRUE(StoreKeyResult(*block, kKeyA,
                               KeyResultOf(FillKeyCombination(pending, std::vector<KeyCode>{20}), pending)));
    EXPECT_EQ(Profile().standardkey[kKeyA], 20);
    EXPECT_EQ(Profile().TotalMacro, 0);
}

TEST_F(AssignmentEntryTest, RevertingAMacroKeyRestoresItsDefaultAndLowersTheTotal) {
    KeyAssignment macro{};
    macro.action = kActionMacro;
    macro.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    ASSERT_TRUE(StoreEntry(Profile(), kKeyQ, Shortcut(0)));
    ASSERT_TRUE(StoreEntry(Profile(), kKeyA, macro));
    RevertMacroKey(Profile(), 1);
    EXPECT_EQ(Profile().standardkey[kKeyA], DefaultKeyTable[kKeyA]);
    EXPECT_EQ(Profile().TotalMacro, 1);
    EXPECT_EQ(Profile().MacroKeyInfo[1].action, kActionPlainKey);
    EXPECT_EQ(Profile().MacroKeyInfo[1].kind, 1);
    EXPECT_FALSE(EntryInUse(Profile(), 1));
    EXPECT_TRUE(EntryInUse(Profile(), 0));
}

// An entry whose kind byte names no kind opens as a keyboard key whose result is the entry code
// itself; confirmed as it is, that code reaches the plain store, which must leave the profile be.
TEST_F(AssignmentEntryTest, AnEntryCodeAsPlainResultStoresNothing) {
    ASSERT_TRUE(StoreEntry(Profile(), kKeyQ, Shortcut(0)));  // entry 0
    ASSERT_TRUE(StoreEntry(Profile(), kKeyA, Shortcut(1)));  // entry 1
    Profile().MacroKeyInfo[1].kind = 0;
    KeyAssignment pending{};
    ASSERT_EQ(DeriveAssignmentKind(Profile(), kKeyA, pending), AssignmentKind::KeyboardKey);
    struct Case {
        KeyIndex key;
        KeyCode result;
    };
    // The key's own entry code, another key's, a free one; on a key with and without an entry.
    for (const Case c :
         {Case{kKeyA, CodeOfEntry(1)}, Case{kKeyA, CodeOfEntry(0)}, Case{kKeyA, kLastEntryCode},
          Case{50, CodeOfEntry(0)}, Case{50, kFirstEntryCode + 5}}) {
        const auto before = std::make_unique<SettingsBlock>(*block);
        EXPECT_FALSE(StoreKeyResult(*block, c.key, KeyResultOf(c.result, pending)))
            << int(c.key) << " " << int(c.result);
        EXPECT_EQ(std::memcmp(block.get(), before.get(), sizeof(SettingsBlock)), 0)
            << int(c.key) << " " << int(c.result);
    }
    EXPECT_EQ(Profile().TotalMacro, 2);
    EXPECT_EQ(block->StandardKeysChanged[2], 0);
    // The neighbours of the range are plain codes.
    EXPECT_TRUE(StoreKeyResult(*block, 50, KeyResultOf(kFirstEntryCode - 1, pending)));
    EXPECT_TRUE(StoreKeyResult(*block, kKeyA, KeyResultOf(kLastEntryCode + 1, pending)));
    EXPECT_EQ(Profile().standardkey[kKeyA], kLastEntryCode + 1);
    EXPECT_EQ(Profile().TotalMacro, 1);
}

TEST_F(AssignmentEntryTest, OutOfRangeInputsStoreNothing) {
    block->CurrentProfile = 7;
    EXPECT_FALSE(StoreKeyResult(*block, kKeyA, KeyResultOf(20, KeyAssignment{})));
    block->CurrentProfile = 2;
    EXPECT_FALSE(StoreKeyResult(*block, 104, KeyResultOf(20, KeyAssignment{})));
    Profile().MacroKeyInfo[0].key = 200;  // hostile owner byte
    Profile().TotalMacro = 0;
    RevertMacroKey(Profile(), 0);
    EXPECT_EQ(Profile().TotalMacro, 0);
}

TEST_F(AssignmentEntryTest, CombinationTextJoinsTheNamesOfItsKeys) {
    const TableKeyboardLayout us = UsLayout();
    const TableKeyboardLayout german = GermanLayout();
    struct Case {
        std::vector<KeyCode> keys;
        const KeyboardLayout& layout;
        std::u16string text;
    } cases[] = {
        {{225, 4}, us, u"L_Shift+A"},
        {{226, 229, 58}, us, u"L_Alt+R_Shift+F1"},
        {{230, 28}, german, u"R_Alt+Z"},  // the key that German prints Z on
        {{20}, us, u"Q"},
        {{225, 219}, us, u"L_Shift+F12"},  // the F12 position's own code, named as its cap
    };
    for (const Case& c : cases) {
        KeyAssignment pending{};
        FillKeyCombination(pending, c.keys);
        if (c.keys.size() == 1) pending.keys[0] = c.keys[0];
        EXPECT_EQ(KeyCombinationText(pending, c.layout, NoLanguage()), c.text);
    }
    KeyAssignment hostile{};
    hostile.keys[0] = 4;
    hostile.keys[1] = 0;
    hostile.keys[2] = 0x1234;
    hostile.keys[3] = 5;
    EXPECT_EQ(KeyCombinationText(hostile, us, NoLanguage()), u"A+B");
}

}  // namespace
}  // namespace tavrin
