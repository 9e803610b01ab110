#include "option/skin/number_spin_model.h"

#include <gtest/gtest.h>

#include <climits>

namespace tavrin {
namespace {

TEST(NumberSpinModelTest, ArrowsAtAndBeyondTheRangeEnds) {
    struct Case {
        const char* what;
        bool up;
        int current;
        SpinRange range;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"up at the maximum keeps it", true, 10, {0, 10, 1}, 10},
        {"down from the maximum", false, 10, {0, 10, 1}, 9},
        {"up beyond the maximum does nothing", true, 11, {0, 10, 1}, std::nullopt},
        {"down at the minimum keeps it", false, 0, {0, 10, 1}, 0},
        {"down below the minimum does nothing", false, -1, {0, 10, 1}, std::nullopt},
        {"up snaps to the nearest step", true, 123, {0, 1000, 10}, 130},
        {"up from below the minimum lands on the step", true, -30, {0, 1000, 10}, 0},
        {"down near the top snaps", false, 996, {0, 1000, 10}, 990},
        {"up clamps to a maximum off the step", true, 250, {0, 255, 10}, 260},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.up ? SpinUp(c.current, c.range) : SpinDown(c.current, c.range), c.value) << c.what;
    }
}

TEST(NumberSpinModelTest, TypedTextSnapsToTheStepThenToTheRange) {
    const SpinRange range{0, 1000, 10};
    struct Case {
        int typed;
        int value;
    };
    const Case cases[] = {{126, 130}, {1005, 1000}, {1, 0}, {5, 10}, {124, 120}, {-7, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(SpinSnap(c.typed, range), c.value) << c.typed;
    EXPECT_EQ(SpinSnap(7, SpinRange{0, 10, 0}), 7);  // step 0 counts as 1
}

TEST(NumberSpinModelTest, TextLimitCountsTheMaximumsDigitsAndTheSign) {
    EXPECT_EQ(SpinTextLimit(-5, 10), 3);
    EXPECT_EQ(SpinTextLimit(0, 10), 2);
    EXPECT_EQ(SpinTextLimit(0, 255), 3);
    EXPECT_EQ(SpinTextLimit(0, 65535), 5);
}

TEST(NumberSpinModelTest, TextReadsAsItsLeadingNumber) {
    struct Case {
        std::u16string_view text;
        int value;
    };
    const Case cases[] = {
        {u"42", 42},
        {u"  17ms", 17},
        {u"-5", -5},
        {u"+8", 8},
        {u"abc", 0},
        {u"", 0},
        {u"3 4", 3},
        {u"-", 0},
        {u"99999999999", INT_MAX},
        {u"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadLeadingInt(c.text), c.value);
    EXPECT_EQ(FormatInt(-12), u"-12");
    EXPECT_TRUE(SameTextIgnoringCase(u"0aF", u"0Af"));
    EXPECT_FALSE(SameTextIgnoringCase(u"10", u"100"));
}

}  // namespace
}  // namespace tavrin
