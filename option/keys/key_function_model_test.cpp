#include "option/keys/key_function_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "option/settings/text_field.h"

namespace tavrin {
namespace {

constexpr KeyIndex kKeyA = 45;
constexpr int kKindOf(AssignmentKind kind) { return static_cast<int>(kind); }

std::vector<int> Commands(const std::vector<KindMenuItem>& items) {
    std::vector<int> commands;
    for (const KindMenuItem& item : items) commands.push_back(item.command);
    return commands;
}

class KindMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        block = std::make_unique<SettingsBlock>();
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, NoLanguage());
    }
    ProfileRecord& Profile() { return block->profiles[0]; }
    // Keys 0..count-1 each own one entry.
    void UseEntries(int count) {
        KeyAssignment entry{};
        entry.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
        entry.action = kActionFirstShortcut;
        for (int n = 0; n < count; ++n) ASSERT_TRUE(StoreEntry(Profile(), static_cast<KeyIndex>(n), entry));
    }
    std::unique_ptr<SettingsBlock> block;
};

constexpr int kSep = kKindMenuSeparator;

TEST_F(KindMenuTest, AllKindsWhileAnEntryIsFreeWithTheirStrings) {
    UseEntries(29);
    const std::vector<KindMenuItem> items = KindMenuItems(Profile(), kKeyA);
    EXPECT_EQ(Commands(items),
              (std::vector<int>{1001, kSep, 1002, 1003, 1004, 1005, kSep, 1006, 1007, 1008, kSep, 1009}));
    const unsigned strings[] = {100, 0, 101, 107, 102, 103, 0, 108, 104, 105, 0, 106};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].textId, strings[i]) << i;
}

// The 30th entry in use withholds the entry kinds from a plain key only: a key that owns an
// entry can store into its own.
TEST_F(KindMenuTest, ThirtyEntriesWithholdTheEntryKindsFromAKeyWithoutOne) {
    UseEntries(30);
    ASSERT_EQ(Profile().TotalMacro, 30);
    EXPECT_EQ(Commands(KindMenuItems(Profile(), kKeyA)),
              (std::vector<int>{1001, kSep, 1002, 1003, 1004, kSep, 1009}));
    EXPECT_EQ(Commands(KindMenuItems(Profile(), 7)).size(), 12u);
}

// The dialog's working copy starts from the key; what it gives back is the code, or the entry
// once a panel has set the result code to "the entry".
TEST_F(KindMenuTest, TheWorkingCopyStartsFromTheKeyAndGivesBackACodeOrItsEntry) {
    UseEntries(1);  // key 0 owns entry 0
    const KeyFunctionEdit plain = OpenKeyFunctionEdit(Profile(), kKeyA);
    EXPECT_EQ(plain.state.resultCode, 4);
    EXPECT_EQ(plain.state.defaultCode, 4);
    EXPECT_EQ(plain.state.keyIndex, kKeyA);
    EXPECT_EQ(plain.state.kind, kKindOf(AssignmentKind::DefaultKey));
    const KeyAssignment zero{};
    EXPECT_EQ(std::memcmp(&plain.entry, &zero, sizeof zero), 0);
    const KeyFunctionResult plainResult = ResultOf(plain);
    ASSERT_TRUE(std::holds_alternative<KeyCode>(plainResult));
    EXPECT_EQ(std::get<KeyCode>(plainResult), 4);

    KeyFunctionEdit owner = OpenKeyFunctionEdit(Profile(), 0);
    EXPECT_EQ(owner.state.resultCode, kFirstEntryCode);
    EXPECT_EQ(owner.state.kind, kKindOf(AssignmentKind::Shortcut));
    EXPECT_EQ(std::memcmp(&owner.entry, &Profile().MacroKeyInfo[0], sizeof(KeyAssignment)), 0);
    owner.state.resultCode = kResultInPendingEntry;
    owner.entry.action = kActionFirstShortcut + 3;
    const KeyFunctionResult entryResult = ResultOf(owner);
    ASSERT_TRUE(std::holds_alternative<KeyAssignment>(entryResult));
    EXPECT_EQ(std::memcmp(&std::get<KeyAssignment>(entryResult), &owner.entry, sizeof(KeyAssignment)), 0);
}

TEST(KindCommandTest, CommandsPanelsAndCaptions) {
    struct Case {
        int command;
        AssignmentKind kind;
        KindPanel panel;
        unsigned caption;
    } cases[] = {
        {1001, AssignmentKind::DefaultKey, KindPanel::DefaultOrDisable, 100},
        {1002, AssignmentKind::KeyboardKey, KindPanel::KeyCapture, 101},
        {1003, AssignmentKind::MouseFunction, KindPanel::Mouse, 107},
        {1004, AssignmentKind::MediaFunction, KindPanel::Media, 102},
        {1005, AssignmentKind::Macro, KindPanel::Macro, 103},
        {1006, AssignmentKind::ProfileFunction, KindPanel::ProfileFunction, 108},
        {1007, AssignmentKind::LaunchApplication, KindPanel::Launch, 104},
        {1008, AssignmentKind::Shortcut, KindPanel::Shortcut, 105},
        {1009, AssignmentKind::Disable, KindPanel::DefaultOrDisable, 106},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOfCommand(c.command), kKindOf(c.kind)) << c.command;
        EXPECT_EQ(PanelOfKind(kKindOf(c.kind)), c.panel) << c.command;
        EXPECT_EQ(KindCaptionString(kKindOf(c.kind)), c.caption) << c.command;
    }
    for (const int other : {0, 1000, 1010, 2048}) EXPECT_EQ(KindOfCommand(other), 0) << other;
    for (const int kind : {0, 10, -1, 255}) {
        EXPECT_EQ(PanelOfKind(kind), KindPanel::None) << kind;
        EXPECT_EQ(KindCaptionString(kind), 0u) << kind;
    }
}

TEST(DefaultPanelTest, DefaultKeyGivesTheDefaultCodeAndDisableZero) {
    KeyFunctionState state{20, 4, kKeyA, kKindOf(AssignmentKind::DefaultKey)};
    ShowDefaultOrDisable(state);
    EXPECT_EQ(state.resultCode, 4);
    state.kind = kKindOf(AssignmentKind::Disable);
    ShowDefaultOrDisable(state);
    EXPECT_EQ(state.resultCode, 0);
    EXPECT_EQ(state.defaultCode, 4);
}

// The four rows: their skins, sizes, captions and values.
TEST(ChoiceTableTest, EachPanelHasItsRow) {
    struct Case {
        KindPanel panel;
        std::u16string_view skin;
        unsigned firstCaption;
        std::vector<std::uint8_t> values;
    } cases[] = {
        {KindPanel::Mouse, u"skin_set_mouse.ini", 111, {241, 242, 243, 244, 245, 246, 247}},
        {KindPanel::Media, u"skin_set_media.ini", 85, {106, 114, 113, 115, 104, 105}},
        {KindPanel::ProfileFunction, u"skin_set_profile.ini", 121, {16, 17, 18}},
        {KindPanel::Shortcut, u"skin_set_shortcut.ini", 91, {49, 50, 51, 52, 53, 54, 55, 56, 57}},
    };
    for (const Case& c : cases) {
        const ChoiceTable* table = ChoiceTableOf(c.panel);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->skinFile, c.skin);
        EXPECT_EQ(table->firstCaption, c.firstCaption);
        EXPECT_EQ(std::vector<std::uint8_t>(table->values.begin(), table->values.end()), c.values);
    }
    for (const KindPanel other : {KindPanel::None, KindPanel::DefaultOrDisable, KindPanel::KeyCapture,
                                  KindPanel::Macro, KindPanel::Launch}) {
        EXPECT_EQ(ChoiceTableOf(other), nullptr);
    }
}

// What the mouse and media panels adopt from the result code when shown: a code of their own
// lights its button and stays; any other code becomes the first button's. Codes the device
// knows as mouse or media codes but the row has no button for (248, 249) light nothing and stay.
TEST(ChoiceTableTest, MouseAndMediaAdoptTheResultCode) {
    struct Case {
        const ChoiceTable& table;
        KeyCode before;
        std::optional<int> lit;
        KeyCode after;
    } cases[] = {
        {kMouseChoices, 4, 0, 241},    {kMouseChoices, 241, 0, 241},  {kMouseChoices, 247, 6, 247},
        {kMouseChoices, 248, {}, 248}, {kMouseChoices, 249, {}, 249}, {kMouseChoices, 250, 0, 241},
        {kMouseChoices, 106, 0, 241},  {kMediaChoices, 4, 0, 106},    {kMediaChoices, 241, 0, 106},
        {kMediaChoices, 104, 4, 104},  {kMediaChoices, 105, 5, 105},  {kMediaChoices, 113, 2, 113},
        {kMediaChoices, 114, 1, 114},  {kMediaChoices, 115, 3, 115},  {kMediaChoices, 106, 0, 106},
        {kMediaChoices, 112, 0, 112},  {kMediaChoices, 107, 0, 106},
    };
    for (const Case& c : cases) {
        KeyFunctionState state{c.before, 4, kKeyA, kKindOf(c.table.kind)};
        KeyAssignment pending{};
        pending.action = 77;
        EXPECT_EQ(ShowChoice(c.table, state, pending), c.lit) << int(c.before);
        EXPECT_EQ(state.resultCode, c.after) << int(c.before);
        EXPECT_EQ(pending.action, 77) << "the entry is not theirs";
    }
}

// The entry panels adopt the pending entry's action when the entry is of their kind, and
// otherwise make it theirs with the first action; the result is the pending entry either way.
TEST(ChoiceTableTest, ProfileFunctionAndShortcutAdoptThePendingEntry) {
    const auto shortcut = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
    const auto profileFunction = static_cast<std::uint8_t>(AssignmentKind::ProfileFunction);
    struct Case {
        const ChoiceTable& table;
        std::uint8_t kind;
        std::uint8_t action;
        std::optional<int> lit;
        std::uint8_t kindAfter;
        std::uint8_t actionAfter;
    } cases[] = {
        {kShortcutChoices, shortcut, 53, 4, shortcut, 53},
        {kShortcutChoices, shortcut, 57, 8, shortcut, 57},
        {kShortcutChoices, shortcut, 58, {}, shortcut, 58},  // outside 49..57: kept, nothing lit
        {kShortcutChoices, shortcut, 48, {}, shortcut, 48},
        {kShortcutChoices, profileFunction, 17, 0, shortcut, 49},
        {kShortcutChoices, 0, 0, 0, shortcut, 49},
        {kProfileFunctionChoices, profileFunction, 18, 2, profileFunction, 18},
        {kProfileFunctionChoices, profileFunction, 15, {}, profileFunction, 15},
        {kProfileFunctionChoices, profileFunction, 19, {}, profileFunction, 19},
        {kProfileFunctionChoices, shortcut, 53, 0, profileFunction, 16},
    };
    for (const Case& c : cases) {
        KeyFunctionState state{152, 4, kKeyA, kKindOf(c.table.kind)};
        KeyAssignment pending{};
        pending.kind = c.kind;
        pending.action = c.action;
        SetText(pending.path, u"C:\\kept.exe");
        EXPECT_EQ(ShowChoice(c.table, state, pending), c.lit) << int(c.kind) << "/" << int(c.action);
        EXPECT_EQ(state.resultCode, kResultInPendingEntry);
        EXPECT_EQ(pending.kind, c.kindAfter);
        EXPECT_EQ(pending.action, c.actionAfter);
        EXPECT_EQ(TextIn(pending.path), u"C:\\kept.exe") << "other fields keep their bytes";
    }
}

TEST(ChoiceTableTest, AClickStoresItsValueAndNothingPastTheRow) {
    KeyFunctionState state{241, 4, kKeyA, kKindOf(AssignmentKind::MouseFunction)};
    KeyAssignment pending{};
    EXPECT_TRUE(ChooseChoice(kMouseChoices, 6, state, pending));
    EXPECT_EQ(state.resultCode, 247);
    EXPECT_TRUE(ChooseChoice(kMediaChoices, 3, state, pending));
    EXPECT_EQ(state.resultCode, 115);
    EXPECT_TRUE(ChooseChoice(kShortcutChoices, 2, state, pending));
    EXPECT_EQ(pending.action, 51);
    EXPECT_EQ(state.resultCode, 115) << "an entry panel's click leaves the result";
    for (const int outside : {-1, 3, 100}) {
        EXPECT_FALSE(ChooseChoice(kProfileFunctionChoices, outside, state, pending)) << outside;
    }
    EXPECT_FALSE(ChooseChoice(kMouseChoices, 7, state, pending));
    EXPECT_EQ(pending.action, 51);
    EXPECT_EQ(state.resultCode, 115);
}

TEST(LaunchPanelModelTest, ShowAdoptsALaunchEntryOrStartsAnEmptyOne) {
    KeyFunctionState state{20, 4, kKeyA, kKindOf(AssignmentKind::LaunchApplication)};
    KeyAssignment pending{};
    pending.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
    pending.action = kActionLaunch;
    SetText(pending.path, u"C:\\Games\\raid.exe");
    EXPECT_EQ(ShowLaunch(state, pending), u"C:\\Games\\raid.exe");
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);

    // Another kind's entry: becomes a launch with no path shown, its path bytes untouched.
    pending.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
    pending.action = 50;
    state.resultCode = 20;
    EXPECT_EQ(ShowLaunch(state, pending), u"");
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
    EXPECT_EQ(pending.kind, static_cast<std::uint8_t>(AssignmentKind::LaunchApplication));
    EXPECT_EQ(pending.action, kActionLaunch);
    EXPECT_EQ(TextIn(pending.path), u"C:\\Games\\raid.exe");
}

// A path from outside may fill the field without a terminating zero: it is read to the end of
// the field and no further.
TEST(LaunchPanelModelTest, APathWithoutTerminatorStopsAtTheFieldsEnd) {
    KeyAssignment pending{};
    std::fill(std::begin(pending.path), std::end(pending.path), u'x');
    pending.count = 'y';
    EXPECT_EQ(LaunchPathOf(pending), std::u16string(kLaunchPathUnits, u'x'));
}

TEST(LaunchPanelModelTest, APathThatDoesNotFitIsRefusedWhole) {
    KeyAssignment pending{};
    SetText(pending.path, u"C:\\before.exe");
    const std::u16string longest = u"C:\\" + std::u16string(kLaunchPathUnits - 1 - 7, u'p') + u".exe";
    ASSERT_EQ(longest.size(), static_cast<std::size_t>(kLaunchPathUnits - 1));

    EXPECT_FALSE(AdoptProgramPath(pending, longest + u"x"));
    EXPECT_EQ(TextIn(pending.path), u"C:\\before.exe");
    EXPECT_EQ(pending.kind, 0);

    EXPECT_TRUE(AdoptProgramPath(pending, longest));
    EXPECT_EQ(LaunchPathOf(pending), longest);
    EXPECT_EQ(pending.path[kLaunchPathUnits - 1], u'\0');
    EXPECT_EQ(pending.kind, static_cast<std::uint8_t>(AssignmentKind::LaunchApplication));
    EXPECT_EQ(pending.action, kActionLaunch);

    // A shorter path after a longer one leaves none of the longer one behind its end.
    EXPECT_TRUE(AdoptProgramPath(pending, u"D:\\a.exe"));
    EXPECT_EQ(LaunchPathOf(pending), u"D:\\a.exe");
    for (int i = 8; i < kLaunchPathUnits; ++i) ASSERT_EQ(pending.path[i], u'\0') << i;
}

}  // namespace
}  // namespace tavrin
