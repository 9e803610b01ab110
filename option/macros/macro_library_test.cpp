#include "option/macros/macro_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/wide_text.h"
#include "option/keys/assignment_entry.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

std::uint32_t Press(KeyCode code, std::uint16_t delay = 0) {
    return MacroEvent::Make(code, KeyTransition::Press, delay).value;
}

KeyAssignment MacroEntry(std::u16string_view name, std::vector<std::uint32_t> events, int repeat) {
    KeyAssignment e{};
    e.action = kActionMacro;
    e.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    e.libraryIndex = -1;
    SetText(e.macroName, name);
    e.count = static_cast<std::uint16_t>(events.size());
    std::copy(events.begin(), events.end(), e.events);
    e.repeatCount = repeat;
    return e;
}

MacroRecord Record(std::u16string_view name, std::vector<std::uint32_t> events, int repeat) {
    MacroRecord r{};
    SetText(r.name, name);
    r.eventCount = static_cast<std::int32_t>(events.size());
    std::copy(events.begin(), events.end(), r.events);
    r.repeatCount = repeat;
    return r;
}

class MacroLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        block = std::make_unique<SettingsBlock>();
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, NoLanguage());
    }
    // Puts a macro on a key and returns its entry slot.
    int Assign(int profile, KeyIndex key, const KeyAssignment& entry) {
        ProfileRecord& p = block->profiles[profile];
        EXPECT_TRUE(StoreEntry(p, key, entry));
        return EntryOfCode(p.standardkey[key]);
    }
    KeyAssignment& Entry(int profile, int slot) { return block->profiles[profile].MacroKeyInfo[slot]; }

    MacroLibrary library;
    std::unique_ptr<SettingsBlock> block;
};

TEST_F(MacroLibraryTest, RecordAndEventLayout) {
    const MacroEvent e = MacroEvent::Make(241, KeyTransition::Release, 500);
    EXPECT_EQ(e.value, 241u | 2u << 8 | 500u << 16);
    EXPECT_EQ(e.Code(), 241);
    EXPECT_FALSE(e.IsPress());
    EXPECT_EQ(e.DelayMs(), 500);
    EXPECT_EQ(library.MacroAt(0), nullptr);
}

TEST_F(MacroLibraryTest, NamesMatchCaseInsensitivelyWithBothSidesTrimmed) {
    struct Case {
        std::u16string library, name;
        bool match;
    } cases[] = {
        {u" macro01 ", u"Macro01", true},
        {u"\tMACRO01\r\n", u"macro01", true},
        {u"macro01", u" macro01\u3000", true},
        {u"Ärger Ünd Öl", u"ärger ünd öl", true},
        {u"ŁÓDŹ", u"łódź", true},
        {u"Привет", u"пРИВЕТ", true},
        {u"macro1", u"macro01", false},
        {u"", u"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesMatch(c.library, c.name), c.match) << ToUtf8(c.library);
    }
    library.Append(Record(u"  Jump ", {}, 0));
    EXPECT_TRUE(MacroNameExists(library, u"JUMP"));
    EXPECT_TRUE(MacroNameExists(library, u"Jump "));
    EXPECT_FALSE(MacroNameExists(library, u"Jum p"));
}

// Key names come from Monitor images, imported profile files and hand-edited files as well as
// from the library, so blanks at their ends are the key's own.
TEST_F(MacroLibraryTest, AKeyNameWithBlanksAtItsEndsStaysLinkedToOneRecordOverEveryPass) {
    const std::u16string fitsTheField = u" Twenty-one-characters ";
    ASSERT_EQ(fitsTheField.size(), std::size_t(kMacroNameUnits - 1));
    library.Append(Record(u"Dash", {Press(7)}, 2));  // the library's own spelling
    const struct {
        int profile;
        KeyIndex key;
        std::u16string name;
        std::u16string afterPropagation;
    } keys[] = {
        {0, 45, u"Jump ", u"Jump "},
        {3, 46, u"  jump", u"Jump "},
        {0, 47, fitsTheField, fitsTheField},
        {1, 48, u" Dash\t", u"Dash"},
    };
    std::vector<int> slots;
    for (const auto& k : keys) slots.push_back(Assign(k.profile, k.key, MacroEntry(k.name, {Press(4)}, 1)));
    for (int pass = 0; pass < 4; ++pass) {
        ImportMacrosFromKeys(library, *block);
        PropagateMacrosToKeys(library, *block);
        ASSERT_EQ(library.size(), 3u) << "pass " << pass;
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            const ProfileRecord& p = block->profiles[keys[i].profile];
            EXPECT_EQ(p.standardkey[keys[i].key], CodeOfEntry(slots[i])) << "pass " << pass;
            EXPECT_EQ(TextIn(p.MacroKeyInfo[slots[i]].macroName), keys[i].afterPropagation);
        }
    }
    EXPECT_EQ(TextIn(library[0].name), u"Dash");
    EXPECT_EQ(TextIn(library[1].name), u"Jump ");
    EXPECT_EQ(TextIn(library[2].name), fitsTheField);
}

TEST_F(MacroLibraryTest, FindMacroForKeyReportsTheFirstMatchAndWhetherItIsIdentical) {
    library.Append(Record(u"other", {Press(4)}, 1));
    library.Append(Record(u"Fire", {Press(4, 10), Press(5)}, 3));
    library.Append(Record(u"fire", {}, 0));
    struct Case {
        const char* what;
        KeyAssignment entry;
        int index;
        bool identical;
    } cases[] = {
        {"same", MacroEntry(u"FIRE", {Press(4, 10), Press(5)}, 3), 1, true},
        {"other repeat", MacroEntry(u"Fire", {Press(4, 10), Press(5)}, 2), 1, false},
        {"other delay", MacroEntry(u"Fire", {Press(4, 11), Press(5)}, 3), 1, false},
        {"fewer events", MacroEntry(u"Fire", {Press(4, 10)}, 3), 1, false},
        {"no such name", MacroEntry(u"Ice", {}, 0), -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MacroMatch m = FindMacroForKey(library, c.entry);
        EXPECT_EQ(m.found, c.index >= 0);
        EXPECT_EQ(m.index, c.index);
        EXPECT_EQ(m.identical, c.identical);
    }
    // Slots past the event count do not matter.
    KeyAssignment entry = MacroEntry(u"Fire", {Press(4, 10), Press(5)}, 3);
    entry.events[2] = 0xFFFF;
    EXPECT_TRUE(FindMacroForKey(library, entry).identical);
}

// A key's name may carry blanks at either end: copied from a library name that has them, or
// from an image or profile file. The key must find the record made from it again, or every
// import adds one more record of that name and every propagation reverts the key.
TEST_F(MacroLibraryTest, KeysWhoseNamesCarryBlanksFindTheirRecordAgain) {
    KeyAssignment full = MacroEntry(u"", {Press(4)}, 1);
    std::fill(std::begin(full.macroName), std::end(full.macroName), u'x');
    full.macroName[kMacroNameUnits - 1] = u' ';  // every unit used, the last a blank
    const struct {
        const char* what;
        KeyAssignment entry;
    } cases[] = {
        {"blanks around", MacroEntry(u" macro01 ", {Press(4)}, 1)},
        {"blank after", MacroEntry(u"Fire ", {Press(4)}, 1)},
        {"tab before", MacroEntry(u"\tJump", {Press(4)}, 1)},
        {"blanks only", MacroEntry(u"   ", {Press(4)}, 1)},
        {"no terminating zero", full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        library.FreeMacroLibrary();
        const int slot = Assign(0, 45, c.entry);
        ImportMacrosFromKeys(library, *block);
        ImportMacrosFromKeys(library, *block);
        EXPECT_EQ(library.size(), 1u);
        PropagateMacrosToKeys(library, *block);
        EXPECT_EQ(block->profiles[0].standardkey[45], CodeOfEntry(slot));
        EXPECT_EQ(block->profiles[0].TotalMacro, 1);
    }
    // The same through a library name with blanks, copied into a key as it is.
    library.FreeMacroLibrary();
    SetUp();
    library.Append(Record(u" macro01 ", {Press(4)}, 1));
    KeyAssignment entry = MacroEntry(u"", {Press(4)}, 1);
    CopyMacroNameIntoEntry(entry, *library.MacroAt(0));
    Assign(1, 46, entry);
    ImportMacrosFromKeys(library, *block);
    EXPECT_EQ(library.size(), 1u);
}

TEST_F(MacroLibraryTest, ImportTakesTheFirstKeyAndPropagationThenAlignsTheOthers) {
    const int first = Assign(1, 45, MacroEntry(u"Combo", {Press(4), Press(5)}, 2));
    const int second = Assign(3, 46, MacroEntry(u"combo", {Press(6)}, 7));
    ImportMacrosFromKeys(library, *block);
    ASSERT_EQ(library.size(), 1u);
    const MacroRecord& r = *library.MacroAt(0);
    EXPECT_EQ(TextIn(r.name), u"Combo");
    EXPECT_EQ(r.eventCount, 2);
    EXPECT_EQ(r.repeatCount, 0);  // a new record does not take the key's repeat count
    EXPECT_EQ(r.events[1], Press(5));

    PropagateMacrosToKeys(library, *block);
    EXPECT_EQ(Entry(3, second).count, 2);
    EXPECT_EQ(Entry(3, second).events[1], Press(5));
    EXPECT_EQ(Entry(3, second).repeatCount, 0);
    EXPECT_EQ(TextIn(Entry(3, second).macroName), u"Combo");
    EXPECT_EQ(block->KeyEntryChanged[3][second], 1);
    EXPECT_EQ(block->KeyEntryChanged[1][first], 1);
    EXPECT_EQ(block->KeyEntryChanged[0][0], 0);
}

TEST_F(MacroLibraryTest, ImportRefreshesARecordThatDiffers) {
    library.Append(Record(u"Fire", {Press(9)}, 1));
    Assign(0, 45, MacroEntry(u"fire", {Press(4), Press(5), Press(6)}, 4));
    Assign(4, 46, MacroEntry(u"FIRE", {Press(7)}, 9));  // a later key does not win
    ImportMacrosFromKeys(library, *block);
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(library.MacroAt(0)->eventCount, 3);
    EXPECT_EQ(library.MacroAt(0)->repeatCount, 4);
    EXPECT_EQ(TextIn(library.MacroAt(0)->name), u"Fire");
}

TEST_F(MacroLibraryTest, PropagationRevertsKeysWhoseMacroIsGoneAndSkipsNamelessOnes) {
    Assign(2, 10, MacroEntry(u"Shield", {Press(4)}, 1));  // slot 0
    const int nameless = Assign(2, 11, MacroEntry(u"", {Press(4)}, 1));
    ASSERT_EQ(block->profiles[2].TotalMacro, 2);
    PropagateMacrosToKeys(library, *block);
    const ProfileRecord& p = block->profiles[2];
    EXPECT_EQ(p.standardkey[10], DefaultKeyTable[10]);
    EXPECT_EQ(p.TotalMacro, 1);
    EXPECT_EQ(p.MacroKeyInfo[0].kind, 1);
    EXPECT_EQ(p.MacroKeyInfo[0].action, kActionPlainKey);
    EXPECT_EQ(block->KeyEntryChanged[2][0], 1);
    EXPECT_EQ(p.standardkey[11], CodeOfEntry(nameless));
    EXPECT_EQ(block->KeyEntryChanged[2][nameless], 0);
}

TEST_F(MacroLibraryTest, PropagationTakesTheFirstOfTwoRecordsOfOneNameAndFollowsItsOwnReverts) {
    // A hand-edited file can hold one name twice; the first record is the key's.
    library.Append(Record(u"Other", {Press(7)}, 1));
    library.Append(Record(u" macro01", {Press(5)}, 2));
    library.Append(Record(u"MACRO01 ", {Press(6)}, 3));
    const int first = Assign(1, 10, MacroEntry(u"Macro01", {Press(4)}, 1));
    // An entry whose owner byte names another key: its revert sets that key back, which frees
    // the entry of the key that pointed to it, and the pass must not refresh that entry then.
    const int gone = Assign(1, 11, MacroEntry(u"Gone", {Press(4)}, 1));
    const int freed = Assign(1, 12, MacroEntry(u"Other", {Press(4)}, 1));
    Entry(1, gone).key = 12;
    PropagateMacrosToKeys(library, *block);
    EXPECT_EQ(Entry(1, first).events[0], Press(5));
    EXPECT_EQ(Entry(1, first).repeatCount, 2);
    EXPECT_EQ(block->profiles[1].standardkey[12], DefaultKeyTable[12]);
    EXPECT_EQ(Entry(1, freed).events[0], Press(4));
    EXPECT_EQ(block->KeyEntryChanged[1][freed], 0);
}

TEST_F(MacroLibraryTest, ReleasedMacroEntriesAreLeftAlone) {
    const int slot = Assign(0, 45, MacroEntry(u"Old", {Press(4)}, 1));
    StorePlainCode(block->profiles[0], 45, 20);  // the key now sends Q; the entry keeps its bytes
    ImportMacrosFromKeys(library, *block);
    EXPECT_TRUE(library.empty());
    PropagateMacrosToKeys(library, *block);
    EXPECT_EQ(block->profiles[0].standardkey[45], 20);
    EXPECT_EQ(block->profiles[0].TotalMacro, 0);
    EXPECT_EQ(block->KeyEntryChanged[0][slot], 0);
}

TEST_F(MacroLibraryTest, HostileCountsAndLongNamesStayInsideTheirBuffers) {
    KeyAssignment entry = MacroEntry(u"Big", {Press(4)}, 1);
    entry.count = 60000;
    Assign(0, 45, entry);
    ImportMacrosFromKeys(library, *block);
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(library.MacroAt(0)->eventCount, kMaxMacroEvents);

    KeyAssignment& key = block->profiles[0].MacroKeyInfo[0];
    library.MacroAt(0)->eventCount = 1000;
    PropagateMacrosToKeys(library, *block);
    EXPECT_EQ(key.count, kMaxMacroEvents);
}

TEST_F(MacroLibraryTest, LongLibraryNamesKeepTheirLinkWhenCopiedIntoAKey) {
    struct Case {
        std::u16string record, entry;
    } cases[] = {
        {u"Fire", u"Fire"},
        {u"   twenty-one-characters", u"twenty-one-characters"},            // blanks dropped to fit
        {u"abcdefghijklmnopqrstuvwxyz", u"abcdefghijklmnopqrstuvw"},        // cut at 23
        {u"abcdefghijklmnopqrstuv\U0001F600z", u"abcdefghijklmnopqrstuv"},  // never half a pair
    };
    for (const Case& c : cases) {
        MacroRecord record = Record(c.record, {}, 0);
        KeyAssignment entry{};
        std::fill(std::begin(entry.macroName), std::end(entry.macroName), u'#');
        CopyMacroNameIntoEntry(entry, record);
        EXPECT_EQ(TextIn(entry.macroName), c.entry);
        EXPECT_EQ(entry.macroName[kMacroNameUnits - 1], 0);
    }
    // A record found through its trimmed name stays linked after the refresh.
    library.Append(Record(u"      Twenty-three chars long", {Press(4)}, 1));
    const int slot = Assign(0, 45, MacroEntry(u"Twenty-three chars long", {}, 0));
    PropagateMacrosToKeys(library, *block);
    PropagateMacrosToKeys(library, *block);
    EXPECT_EQ(block->profiles[0].standardkey[45], CodeOfEntry(slot));
    EXPECT_EQ(Entry(0, slot).count, 1);
}

TEST_F(MacroLibraryTest, RemoveMacroAtIgnoresPositionsThatDoNotExist) {
    library.Append(Record(u"a", {}, 0));
    library.Append(Record(u"b", {}, 0));
    library.RemoveMacroAt(5);
    library.RemoveMacroAt(0);
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(TextIn(library.MacroAt(0)->name), u"b");
    AppendEmptyMacro(library, u"c");
    EXPECT_EQ(library.MacroAt(1)->eventCount, 0);
    EXPECT_EQ(library.MacroAt(1)->repeatCount, 0);
}

}  // namespace
}  // namespace tavrin
