#include "option/keys/key_legend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "option/keys/assignment_entry.h"
#include "option/settings/text_field.h"
#include "testing/fake_language.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

constexpr KeyIndex kKeyA = 45;
constexpr KeyIndex kKeyQ = 31;

// The texts the faces use; a number missing here reads as its digits, so a face built from a
// wrong string shows which one it asked for.
const FakeLanguage& Language() {
    static const FakeLanguage language({{85, u"Play/Pause"},
                                        {89, u"Volume +"},
                                        {92, u"Copy"},
                                        {100, u"Default key"},
                                        {101, u"Keyboard key"},
                                        {102, u"Media function"},
                                        {103, u"Macro"},
                                        {104, u"Launch application"},
                                        {105, u"Shortcut"},
                                        {106, u"Disable"},
                                        {107, u"Mouse function"},
                                        {108, u"Profile function"},
                                        {111, u"L Button"},
                                        {117, u"Wheel Down"},
                                        {122, u"Previous profile"},
                                        {125, u"Repeat count"},
                                        {126, u"While held"},
                                        {1070, u"Disabled"},
                                        {1114, u"Insert"},
                                        {1116, u"L_Ctrl"},
                                        {1117, u"R_Ctrl"},
                                        {1145, u"Prof 1"},
                                        {99, u"Close"},
                                        {123, u"First profile"},
                                        {1130, u"Play"},
                                        {1134, u"Vol +"},
                                        {1136, u"L Btn"},
                                        {1142, u"Wh Dn"},
                                        {1144, u"Prof -"}},
                                       FakeLanguage::Otherwise::Digits);
    return language;
}

class KeyLegendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, NoLanguage());
    }
    ProfileRecord& Profile() { return block->profiles[0]; }
    void Give(KeyIndex key, const KeyAssignment& entry) { ASSERT_TRUE(StoreEntry(Profile(), key, entry)); }
    static KeyAssignment Entry(AssignmentKind kind, std::uint8_t action) {
        KeyAssignment e{};
        e.kind = static_cast<std::uint8_t>(kind);
        e.action = action;
        return e;
    }

    std::unique_ptr<SettingsBlock> block = std::make_unique<SettingsBlock>();
    const TableKeyboardLayout us = UsLayout();
    const TableKeyboardLayout french = FrenchLayout();
    const TableKeyboardLayout german = GermanLayout();
};

TEST_F(KeyLegendTest, EveryPositionIsNamedByItsLayout) {
    struct Case {
        KeyIndex key;
        const char16_t* us;
        const char16_t* french;
        const char16_t* german;
    } cases[] = {
        {kKeyQ, u"Q", u"A", u"Q"},
        {kKeyA, u"A", u"Q", u"A"},
        {58, u"Z", u"W", u"Y"},
        {36, u"Y", u"Y", u"Z"},
        {1, u"F1", u"F1", u"F1"},  // the function row's own codes have no names; the F-keys do
        {12, u"F12", u"F12", u"F12"},
        {43, u"Enter", u"Enter", u"Enter"},
        {57, u"L_Shift", u"L_Shift", u"L_Shift"},
        {103, u"Num_Enter", u"Num_Enter", u"Num_Enter"},
        {77, u"Insert", u"Insert", u"Insert"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PositionName(c.key, us, Language()), c.us) << int(c.key);
        EXPECT_EQ(PositionName(c.key, french, Language()), c.french) << int(c.key);
        EXPECT_EQ(PositionName(c.key, german, Language()), c.german) << int(c.key);
    }
    for (int k = 0; k < kKeyCount; ++k)
        EXPECT_FALSE(PositionName(static_cast<KeyIndex>(k), us, Language()).empty()) << k;
    EXPECT_EQ(PositionName(kKeyCount, us, Language()), u"");
}

// The second line says what the key does in the fewest letters that tell it: a combination
// without the sides of its modifiers, a program without ".exe", the short form of a choice; the
// tool tip says it in full.
TEST_F(KeyLegendTest, EachKindSaysWhatTheKeyDoesNowOnItsSecondLineInItsToolTipAndToScreenReaders) {
    KeyAssignment combination{};
    FillKeyCombination(combination, std::vector<KeyCode>{225, 4});
    Give(50, combination);
    FillKeyCombination(combination, std::vector<KeyCode>{224, 6});
    Give(65, combination);
    FillKeyCombination(combination, std::vector<KeyCode>{228, 230, 73});
    Give(66, combination);
    KeyAssignment macro = Entry(AssignmentKind::Macro, kActionMacro);
    SetText(macro.macroName, u"Burst");
    macro.repeatCount = 3;
    Give(51, macro);
    macro.playMode = 1;
    Give(52, macro);
    KeyAssignment launch = Entry(AssignmentKind::LaunchApplication, kActionLaunch);
    SetText(launch.path, u"C:\\Tools\\calc.exe");
    Give(53, launch);
    SetText(launch.path, u"D:/Games/Space.EXE");
    Give(67, launch);
    SetText(launch.path, u"C:\\Tools\\run.bat");
    Give(68, launch);
    Give(54, Entry(AssignmentKind::ProfileFunction, 17));
    Give(69, Entry(AssignmentKind::Shortcut, 57));
    Give(70, Entry(AssignmentKind::ProfileFunction, 18));
    Give(55, Entry(AssignmentKind::Shortcut, 50));
    Give(56, Entry(AssignmentKind::Shortcut, 60));  // from a profile file: outside the row
    Give(59, Entry(static_cast<AssignmentKind>(0), 0));
    ProfileRecord& p = Profile();
    p.standardkey[kKeyA] = 20;
    p.standardkey[46] = 208;
    p.standardkey[47] = 241;
    p.standardkey[48] = 247;
    p.standardkey[49] = 249;
    p.standardkey[60] = 106;
    p.standardkey[61] = 104;
    p.standardkey[62] = 112;
    p.standardkey[63] = 0;
    p.standardkey[64] = DefaultKeyTable[64];

    // The spoken name says in full words what the cap says in short.
    struct Case {
        KeyIndex key;
        bool assigned;
        const char16_t* doesNow;
        const char16_t* toolTip;
        const char16_t* spoken;  // after the legend and ": "; nullptr: the legend alone
    } cases[] = {
        {64, false, u"", u"Default key", nullptr},
        {kKeyA, true, u"Q", u"Keyboard key: Q", u"Q"},
        {46, true, u"F1", u"Keyboard key: F1", u"F1"},
        {50, true, u"Shift+A", u"Keyboard key: L_Shift+A", u"L_Shift+A"},
        {65, true, u"Ctrl+C", u"Keyboard key: L_Ctrl+C", u"L_Ctrl+C"},
        {66, true, u"Ctrl+Alt+Insert", u"Keyboard key: R_Ctrl+R_Alt+Insert", u"R_Ctrl+R_Alt+Insert"},
        {69, true, u"Close", u"Shortcut: Close", u"Close"},  // the last of each row
        {70, true, u"Prof 1", u"Profile function: First profile", u"First profile"},
        {51, true, u"Burst", u"Macro: Burst, Repeat count 3", u"Burst, Repeat count 3"},
        {52, true, u"Burst", u"Macro: Burst, While held", u"Burst, While held"},
        {53, true, u"calc", u"Launch application: C:\\Tools\\calc.exe", u"C:\\Tools\\calc.exe"},
        {67, true, u"Space", u"Launch application: D:/Games/Space.EXE", u"D:/Games/Space.EXE"},
        {68, true, u"run.bat", u"Launch application: C:\\Tools\\run.bat", u"C:\\Tools\\run.bat"},
        {54, true, u"Prof -", u"Profile function: Previous profile", u"Previous profile"},
        {55, true, u"Copy", u"Shortcut: Copy", u"Copy"},
        {56, true, u"Shortcut", u"Shortcut", u"Shortcut"},
        {59, true, u"", u"Keyboard key", u"Keyboard key"},
        {47, true, u"L Btn", u"Mouse function: L Button", u"L Button"},
        {48, true, u"Wh Dn", u"Mouse function: Wheel Down", u"Wheel Down"},
        {49, true, u"Mouse function", u"Mouse function", u"Mouse function"},
        {60, true, u"Play", u"Media function: Play/Pause", u"Play/Pause"},
        {61, true, u"Vol +", u"Media function: Volume +", u"Volume +"},
        {62, true, u"Media function", u"Media function", u"Media function"},
        {63, true, u"Disabled", u"Disable", u"Disabled"},
    };
    for (const Case& c : cases) {
        const KeyFace face = FaceOfKey(p, c.key, us, Language());
        EXPECT_EQ(face.assigned, c.assigned) << int(c.key);
        EXPECT_EQ(face.legend, PositionName(c.key, us, Language())) << int(c.key);
        EXPECT_EQ(face.doesNow, c.doesNow) << int(c.key);
        EXPECT_EQ(face.toolTip, c.toolTip) << int(c.key);
        EXPECT_EQ(SpokenName(face), c.spoken == nullptr ? face.legend : face.legend + u": " + c.spoken)
            << int(c.key);
    }
    // The other key's name is the layout's too.
    EXPECT_EQ(FaceOfKey(p, kKeyA, french, Language()).doesNow, u"A");
}

TEST_F(KeyLegendTest, UnterminatedNamesAndPathsAreReadUpToTheirFieldsEnd) {
    KeyAssignment macro = Entry(AssignmentKind::Macro, kActionMacro);
    std::fill(std::begin(macro.macroName), std::end(macro.macroName), u'M');
    std::fill(std::begin(macro.path), std::end(macro.path), u'P');  // the next field: never read on
    Give(kKeyA, macro);
    KeyAssignment launch = Entry(AssignmentKind::LaunchApplication, kActionLaunch);
    std::fill(std::begin(launch.path), std::end(launch.path), u'x');
    Give(kKeyQ, launch);
    const KeyFace macroFace = FaceOfKey(Profile(), kKeyA, us, Language());
    EXPECT_EQ(macroFace.doesNow.size(), static_cast<std::size_t>(kMacroNameUnits - 1));
    EXPECT_EQ(macroFace.doesNow.find(u'P'), std::u16string::npos);
    EXPECT_EQ(FaceOfKey(Profile(), kKeyQ, us, Language()).doesNow.size(),
              static_cast<std::size_t>(kLaunchPathUnits - 1));
}

TEST_F(KeyLegendTest, ARefreshReportsTheKeysALayoutSwitchOrAnEditChanged) {
    KeyFaces faces;
    EXPECT_EQ(faces.Refresh(Profile(), us, Language()).size(), static_cast<std::size_t>(kKeyCount));
    EXPECT_TRUE(faces.Refresh(Profile(), us, Language()).empty());

    const std::vector<KeyIndex> switched = faces.Refresh(Profile(), french, Language());
    for (const KeyIndex moved : {kKeyQ, kKeyA, KeyIndex{32}, KeyIndex{58}})
        EXPECT_NE(std::find(switched.begin(), switched.end(), moved), switched.end()) << int(moved);
    for (const KeyIndex same : {KeyIndex{0}, KeyIndex{1}, KeyIndex{43}, KeyIndex{72}})
        EXPECT_EQ(std::find(switched.begin(), switched.end(), same), switched.end()) << int(same);
    EXPECT_EQ(faces.Face(kKeyQ).legend, u"A");
    EXPECT_EQ(faces.Face(kKeyA).legend, u"Q");

    Profile().standardkey[kKeyA] = 0;
    EXPECT_EQ(faces.Refresh(Profile(), french, Language()), std::vector<KeyIndex>{kKeyA});
    EXPECT_TRUE(faces.Face(kKeyA).assigned);
    EXPECT_EQ(faces.Face(kKeyA).doesNow, u"Disabled");
}

// Every character half as wide as the font is high.
int HalfWidthCharacters(std::u16string_view text, int font) { return static_cast<int>(text.size()) * font / 2; }

struct FitCase {
    const char16_t* text;
    int width;
    int height;
    std::vector<std::u16string> lines;
    int font;
    bool fits;
};

// Each case's fit at `scale`; a legend said to fit lies inside its box at its font.
void ExpectFits(std::span<const FitCase> cases, DisplayScale scale) {
    for (const FitCase& c : cases) {
        const LegendFit fit = FitLegend(c.text, c.width, c.height, HalfWidthCharacters, scale);
        EXPECT_EQ(fit.lines, c.lines)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(fit.fontHeight, c.font) << fit.lines.size();
        EXPECT_EQ(fit.fits, c.fits);
        if (fit.fits) {
            EXPECT_LE(static_cast<int>(fit.lines.size()) * fit.fontHeight, c.height);
            for (const auto& line : fit.lines) EXPECT_LE(HalfWidthCharacters(line, fit.fontHeight), c.width);
        }
    }
}

TEST(FitLegendTest, ShrinksOrBreaksLongNamesForTheLargerFontAndNeverDropsALetter) {
    const FitCase cases[] = {
        {u"A", 28, 28, {u"A"}, 14, true},
        {u"Esc", 28, 28, {u"Esc"}, 14, true},
        {u"Enter", 28, 28, {u"Enter"}, 11, true},
        {u"Print Screen", 28, 28, {u"Print", u"Screen"}, 9, true},
        {u"Num_7", 28, 28, {u"Num_", u"7"}, 14, true},  // two lines at a larger font than one
        {u"Caps Lock", 200, 28, {u"Caps Lock"}, 14, true},
        {u"Caps Lock", 60, 28, {u"Caps Lock"}, 13, true},  // two lines would gain too little
        {u"Num_Enter", 28, 28, {u"Num_", u"Enter"}, 11, true},
        {u"BackSpace", 28, 28, {u"Back", u"Space"}, 11, true},
        {u"Kana/Roma", 28, 28, {u"Kana/", u"Roma"}, 11, true},
        {u"ABCDEFGHIJ", 28, 28, {u"ABCDE", u"FGHIJ"}, 11, true},
        {u"Print Screen", 200, 12, {u"Print Screen"}, 12, true},  // low: one line while it is wide enough
        {u"Print Screen", 28, 17, {u"Print Screen"}, kLegendSmallestFont, false},  // two lines do not fit
        {u"Supercalifragilistic", 28, 28, {u"Supercalifragilistic"}, kLegendSmallestFont, false},
        {u"", 28, 28, {}, kLegendLargestFont, true},
    };
    ExpectFits(cases, DisplayScale{});
}

// A cap at 150 % is one and a half times as large: its legend picks from fonts one and a half
// times as high, and two lines must gain as much more over one.
TEST(FitLegendTest, AtAScaleTheFontsAndTheGainOfTwoLinesScaleWithTheCap) {
    const FitCase cases[] = {
        {u"A", 42, 42, {u"A"}, 21, true},  // the largest font, 14 at 100 %
        {u"", 42, 42, {}, 21, true},
        {u"Enter", 42, 42, {u"Enter"}, 17, true},
        {u"Num_7", 42, 42, {u"Num_", u"7"}, 21, true},  // two lines, as at 100 %
        {u"Caps Lock", 90, 42, {u"Caps Lock"}, 20, true},
        // One line at 18 against two at 21: a gain of 3 takes two lines at 100 %, while at 150 %
        // two lines must gain more than 4.
        {u"Caps Lock", 81, 42, {u"Caps Lock"}, 18, true},
        {u"Caps Lock", 76, 42, {u"Caps", u"Lock"}, 21, true},
        // Below the smallest font (9 at 100 %, 14 here) nothing fits.
        {u"Supercalifragilistic", 42, 42, {u"Supercalifragilistic"}, 14, false},
    };
    ExpectFits(cases, DisplayScale{150});
}

}  // namespace
}  // namespace tavrin
