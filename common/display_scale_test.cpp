#include "common/display_scale.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(DisplayScaleTest, MonitorsTakeTheNearestSkinSet) {
    struct Case {
        unsigned dpi;
        int scale;
        int skinSet;
    };
    const Case cases[] = {
        {96, 100, 100},  {120, 125, 125},  {144, 150, 150}, {192, 200, 200},
        {106, 110, 100},  // nearer to 100 than to 125
        {168, 175, 150},  // halfway: the smaller set
        {288, 300, 200},  // beyond every set: the largest
        {72, 75, 100},    // below 100 %: the 100 % set
        {0, 100, 100},    // a monitor that gives no figure
        {100000, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(ScaleOfDpi(c.dpi).percent, c.scale);
        EXPECT_EQ(NearestSkinScale(ScaleOfDpi(c.dpi)).percent, c.skinSet);
    }
}

TEST(DisplayScaleTest, LengthsRoundTheirEdges) {
    const DisplayScale s125{125};
    EXPECT_EQ(s125.Px(0), 0);
    EXPECT_EQ(s125.Px(2), 3);   // 2.5 rounds up
    EXPECT_EQ(s125.Px(-2), -3);  // and away from zero below it
    EXPECT_EQ(DisplayScale{150}.Px(15), 23);
    EXPECT_EQ(DisplayScale{}.Px(277), 277);
}

TEST(DisplayScaleTest, EachSetHasItsFolder) {
    EXPECT_EQ(SkinSetFolderName({100}), u"skins\\");
    EXPECT_EQ(SkinSetFolderName({125}), u"skins_125\\");
    EXPECT_EQ(SkinSetFolderName({200}), u"skins_200\\");
}

}  // namespace
}  // namespace tavrin
