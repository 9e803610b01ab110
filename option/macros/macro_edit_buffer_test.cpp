#include "option/macros/macro_edit_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "common/wide_text.h"

namespace tavrin {
namespace {

TEST(MacroTextParsingTest, DelaysAndRepeatCountsStayInRangeForEveryInput) {
    const std::u16string thirtyDigits(30, u'9');
    struct Case {
        std::u16string text;
        std::uint16_t delay;
        int repeat;
    };
    const Case cases[] = {
        {u"0", 1, 1},
        {u"-5", 1, 1},
        {u"abc", 1, 1},
        {u"", 1, 1},
        {u"   ", 1, 1},
        {u"70000", 65535, 255},
        {u"65534", 65534, 255},
        {u"65535", 65535, 255},
        {thirtyDigits, 65535, 255},
        {u"-" + thirtyDigits, 1, 1},
        {u"  250 ms", 250, 250},
        {u"300", 300, 255},
        {u"255", 255, 255},
        {u"+7", 7, 7},
        {u"12x34", 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(ParseDelayText(c.text), c.delay);
        EXPECT_EQ(ParseRepeatText(c.text), c.repeat);
    }
}

std::uint32_t Ev(KeyCode code, std::uint16_t delay = 0) {
    return MacroEvent::Make(code, KeyTransition::Press, delay).value;
}

TEST(MacroEditBufferTest, InsertAndRemoveKeepTheOrderDelaysAndZeroedTail) {
    MacroEditBuffer buffer;
    ASSERT_TRUE(buffer.InsertEventAt(0, MacroEvent{Ev(4, 10)}));
    ASSERT_TRUE(buffer.InsertEventAt(1, MacroEvent{Ev(6)}));
    ASSERT_TRUE(buffer.InsertEventAt(1, MacroEvent{Ev(5, 20)}));
    ASSERT_TRUE(buffer.InsertEventAt(99, MacroEvent{Ev(7)}));  // past the end appends
    EXPECT_EQ(buffer.eventCount, 4);
    EXPECT_EQ(std::vector<std::uint32_t>(buffer.events, buffer.events + 4),
              (std::vector<std::uint32_t>{Ev(4, 10), Ev(5, 20), Ev(6), Ev(7)}));

    ASSERT_TRUE(buffer.RemoveEventAt(1));  // its delay goes with it
    EXPECT_EQ(buffer.eventCount, 3);
    EXPECT_EQ(std::vector<std::uint32_t>(buffer.events, buffer.events + 4),
              (std::vector<std::uint32_t>{Ev(4, 10), Ev(6), Ev(7), 0}));
    EXPECT_FALSE(buffer.RemoveEventAt(3));
    EXPECT_FALSE(buffer.RemoveEventAt(-1));

    ASSERT_TRUE(buffer.SetDelayAt(2, 65535));
    EXPECT_EQ(buffer.EventAt(2).DelayMs(), 65535);
    EXPECT_EQ(buffer.EventAt(2).Code(), 7);
    EXPECT_FALSE(buffer.SetDelayAt(3, 1));
}

TEST(MacroEditBufferTest, AFullBufferTakesNoEvent) {
    MacroEditBuffer buffer;
    for (int i = 0; i < kMaxMacroEvents; ++i) ASSERT_TRUE(buffer.InsertEventAt(i, MacroEvent{Ev(4)}));
    EXPECT_TRUE(buffer.Full());
    EXPECT_FALSE(buffer.InsertEventAt(0, MacroEvent{Ev(5)}));
    EXPECT_EQ(buffer.eventCount, kMaxMacroEvents);
    EXPECT_EQ(buffer.EventAt(0).Code(), 4);
}

}  // namespace
}  // namespace tavrin
