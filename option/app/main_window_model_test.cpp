#include "option/app/main_window_model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/file_filter.h"

namespace tavrin {
namespace {

// An order of pages as their initials, "KMAL" for the enumeration's own.
std::string Initials(const std::array<PageKind, kPageCount>& order) {
    std::string initials;
    for (const PageKind page : order) initials.push_back("KMAL"[static_cast<int>(page)]);
    return initials;
}

TEST(MainWindowModelTest, ControlsComeInKeyOrderWithoutTheUnreadKeysAndClearOfTheDialogIds) {
    std::set<int> keys;
    int previous = 0;
    for (const MainControl& control : MainControls()) {
        EXPECT_GT(control.key, previous);
        previous = control.key;
        keys.insert(control.key);
        EXPECT_NE(MainControlId(control.key), 1);
        EXPECT_NE(MainControlId(control.key), 2);
        EXPECT_EQ(MainControlKey(MainControlId(control.key)), control.key);
        EXPECT_EQ(control.kind == MainControlKind::RegionButton, !control.mask.empty()) << control.key;
    }
    EXPECT_EQ(keys.size(), 23u);
    EXPECT_FALSE(keys.count(23));
    EXPECT_FALSE(keys.count(24));
    EXPECT_TRUE(keys.count(25));
}

TEST(MainWindowModelTest, TheProfileSelectorTogglesAndOnlyItsLastButtonAndResetGoWithoutTooltip) {
    for (const MainControl& control : MainControls()) {
        EXPECT_EQ(control.toggle, control.key >= 10 && control.key <= 14) << control.key;
        if (control.kind == MainControlKind::BitmapButton)
            EXPECT_EQ(control.tooltip, control.key != 14 && control.key != 25) << control.key;
    }
}

TEST(MainWindowModelTest, EachKeyRunsItsAction) {
    struct Case {
        int key;
        MainCommand command;
        PageKind page;
        int profile;
    };
    const Case cases[] = {
        {1, MainCommand::ShowPage, PageKind::Keyboard, 0},
        {2, MainCommand::ShowPage, PageKind::Macro, 0},
        {3, MainCommand::ShowPage, PageKind::Advanced, 0},
        {4, MainCommand::ShowPage, PageKind::Lighting, 0},
        {5, MainCommand::None, PageKind::Keyboard, 0},
        {6, MainCommand::ProfileSettingsEmpty, PageKind::Keyboard, 0},
        {7, MainCommand::ImportProfile, PageKind::Keyboard, 0},
        {8, MainCommand::ExportProfile, PageKind::Keyboard, 0},
        {9, MainCommand::ProfileSettingsFilled, PageKind::Keyboard, 0},
        {10, MainCommand::SelectProfile, PageKind::Keyboard, 0},
        {12, MainCommand::SelectProfile, PageKind::Keyboard, 2},
        {14, MainCommand::SelectProfile, PageKind::Keyboard, 4},
        {15, MainCommand::MacroManager, PageKind::Keyboard, 0},
        {16, MainCommand::Minimise, PageKind::Keyboard, 0},
        {17, MainCommand::Close, PageKind::Keyboard, 0},
        {18, MainCommand::UserManual, PageKind::Keyboard, 0},
        {19, MainCommand::WebPage, PageKind::Keyboard, 0},
        {20, MainCommand::Ok, PageKind::Keyboard, 0},
        {21, MainCommand::Apply, PageKind::Keyboard, 0},
        {22, MainCommand::Close, PageKind::Keyboard, 0},
        {23, MainCommand::None, PageKind::Keyboard, 0},
        {24, MainCommand::None, PageKind::Keyboard, 0},
        {25, MainCommand::Reset, PageKind::Keyboard, 0},
    };
    for (const Case& c : cases) {
        const MainAction action = ActionForKey(c.key);
        EXPECT_EQ(action.command, c.command) << c.key;
        EXPECT_EQ(action.page, c.page) << c.key;
        EXPECT_EQ(action.profile, c.profile) << c.key;
    }
    for (PageKind page : {PageKind::Keyboard, PageKind::Macro, PageKind::Advanced, PageKind::Lighting})
        EXPECT_EQ(ActionForKey(PageButtonKey(page)).page, page);
}

TEST(MainWindowModelTest, PagesAreMadeRefreshedAndButtonedEachInTheirOwnOrder) {
    EXPECT_EQ(Initials(kPageCreationOrder), "KLMA");
    EXPECT_EQ(Initials(kPageRefreshOrder), "KALM");
    EXPECT_EQ(Initials(kPageButtonOrder), "KMAL");
    // The buttons' order is their keys': button "1" + i shows the page i of the order.
    for (int i = 0; i < kPageCount; ++i) {
        EXPECT_EQ(PageButtonKey(kPageButtonOrder[i]), i + 1) << i;
        EXPECT_EQ(ActionForKey(i + 1).page, kPageButtonOrder[i]) << i;
    }
}

TEST(MainWindowModelTest, ShowingTheVisiblePageChangesNothing) {
    PageSwitch pages;
    EXPECT_EQ(pages.Visible(), PageKind::Keyboard);
    EXPECT_FALSE(pages.Show(PageKind::Keyboard));
    EXPECT_TRUE(pages.Show(PageKind::Advanced));
    EXPECT_FALSE(pages.Show(PageKind::Advanced));
    EXPECT_EQ(pages.Visible(), PageKind::Advanced);
}

TEST(MainWindowModelTest, TheFilterBecomesNulSeparatedWithTheClosingPair) {
    EXPECT_EQ(NulSeparatedFilter(kProfileFileFilter),
              std::u16string(u"Gaming Keyboard Profile(*.gkp)\0*.GKP\0\0", 38));
}

TEST(MainWindowModelTest, FixedPathsHangOffTheProgramFolder) {
    EXPECT_EQ(ProfileDialogInitialName(u"C:\\Tavrin\\"), u"C:\\Tavrin\\config\\.gkp");
    EXPECT_EQ(UserManualPath(u"C:\\Tavrin\\"), u"C:\\Tavrin\\User Manual.pdf");
}

TEST(MainWindowModelTest, AProfileSelectorsTipNamesItsProfileAfterTheSkinsTip) {
    EXPECT_EQ(ProfileSelectorTip(u"Profile 1", u"Racing"), u"Profile 1: Racing");
    EXPECT_EQ(ProfileSelectorTip(u"", u"Racing"), u"Racing");  // the last selector, or a skin without a tip
    EXPECT_EQ(ProfileSelectorTip(u"Profile 1", u""), u"Profile 1");
    EXPECT_EQ(ProfileSelectorTip(u"", u""), u"");
}

TEST(MainWindowModelTest, TextIsCentredOnlyWhenLowerThanItsBox) {
    EXPECT_EQ(CentredTextTop(521, 79, 19), 551);
    EXPECT_EQ(CentredTextTop(521, 79, 79), 521);
    EXPECT_EQ(CentredTextTop(90, 100, 150), 90);  // too long: drawn from the top of its box
}

}  // namespace
}  // namespace tavrin
