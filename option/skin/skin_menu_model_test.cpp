#include "option/skin/skin_menu_model.h"

#include <gtest/gtest.h>

#include "option/skin/drop_down_gate.h"

namespace tavrin {
namespace {

bool Same(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

TEST(SkinMenuModelTest, ItemsAreMeasuredByTheIdTheWindowSystemReports) {
    SkinMenuModel menu;
    menu.Append(1001, u"Static", false, -1, false);
    menu.Append(kMenuSeparatorId, u"", false, -1, false);
    menu.Append(1002, u"Breathing", false, -1, false);
    menu.SetWidth(183);
    EXPECT_EQ(menu.Measure(1001), (MenuItemSize{183, 20}));
    EXPECT_EQ(menu.Measure(kMeasuredSeparatorId), (MenuItemSize{183, 5}));
    EXPECT_EQ(menu.Measure(kMeasuredHiddenId), (MenuItemSize{183, 0}));
    menu.textHeight = 15;
    EXPECT_EQ(menu.Measure(0x12345678u), (MenuItemSize{183, 17}));  // a popup item reports its submenu
}

// Widths and heights are given at 100 %; a menu of a 150 % skin tells the window system its items
// at that scale.
TEST(SkinMenuModelTest, ItemsAreMeasuredAtTheScale) {
    SkinMenuModel menu;
    menu.scale = DisplayScale{150};
    menu.Append(1001, u"twelve chars", false, -1, false);  // 96 at 100 %
    EXPECT_EQ(menu.Measure(1001), (MenuItemSize{144, 30}));
    EXPECT_EQ(menu.Measure(kMeasuredSeparatorId), (MenuItemSize{144, 8}));
    EXPECT_EQ(menu.Measure(kMeasuredHiddenId), (MenuItemSize{144, 0}));
    menu.SetWidth(183);
    EXPECT_EQ(menu.Measure(1001).width, 275);
}

TEST(SkinMenuModelTest, AppendRecordsKindsAndWidensToEightPixelsPerCharacter) {
    SkinMenuModel menu;
    menu.Append(1, u"abc", false, -1, false);
    EXPECT_EQ(menu.Width(), 24);
    menu.Append(2, u"a", true, 1, true);
    EXPECT_EQ(menu.Width(), 24);  // never narrower
    menu.Append(kMenuSeparatorId, u"", true, -1, false);
    menu.Append(3, u"twelve chars", false, -1, false);
    EXPECT_EQ(menu.Width(), 96);
    ASSERT_EQ(menu.Items().size(), 4u);
    EXPECT_EQ(menu.Items()[0].kind, MenuItemKind::Command);
    EXPECT_EQ(menu.Items()[1].kind, MenuItemKind::Popup);
    EXPECT_EQ(menu.Items()[1].mark, 1);
    EXPECT_TRUE(menu.Items()[1].trademark);
    EXPECT_EQ(menu.Items()[2].kind, MenuItemKind::Separator);  // 2048 wins over a submenu
    menu.SetWidth(50);
    EXPECT_EQ(menu.Width(), 50);  // set after appending, it is the width
}

TEST(SkinMenuModelTest, MarkedTextIsLightBlueSelectedOrNot) {
    SkinMenuModel menu;
    menu.Append(1, u"plain", false, -1, false);
    menu.Append(2, u"marked", false, 1, false);
    const SkinMenuItem& plain = menu.Items()[0];
    const SkinMenuItem& marked = menu.Items()[1];
    EXPECT_TRUE(Same(menu.Colours(plain, false).text, Rgb{255, 255, 255}));
    EXPECT_TRUE(Same(menu.Colours(plain, false).background, Rgb{18, 18, 18}));
    EXPECT_TRUE(Same(menu.Colours(plain, true).text, Rgb{0, 0, 0}));
    EXPECT_TRUE(Same(menu.Colours(plain, true).background, Rgb{53, 95, 119}));
    EXPECT_TRUE(Same(menu.Colours(marked, false).text, kMenuMarkColour));
    EXPECT_TRUE(Same(menu.Colours(marked, true).text, kMenuMarkColour));
    EXPECT_TRUE(Same(menu.Colours(marked, true).background, Rgb{53, 95, 119}));
}

TEST(DropDownGateTest, OpensOnlyMoreThan200MsAfterTheLastClose) {
    DropDownGate gate;
    EXPECT_TRUE(gate.MayOpen(5));  // nothing closed yet, even right after start-up
    gate.Closed(10'000);
    const struct {
        std::uint32_t now;
        bool open;
    } cases[] = {{10'000, false}, {10'150, false}, {10'200, false}, {10'201, true}, {20'000, true}};
    for (const auto& c : cases) EXPECT_EQ(gate.MayOpen(c.now), c.open) << c.now;
    gate.Closed(0xFFFFFFC0u);  // just before the tick count wraps
    EXPECT_FALSE(gate.MayOpen(0x00000050u));
    EXPECT_TRUE(gate.MayOpen(0x000000D0u));
}

}  // namespace
}  // namespace tavrin
