#include "option/macros/event_lines.h"

#include <gtest/gtest.h>

#include "testing/fake_language.h"
#include "testing/macro_editor_harness.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

using testing::PressOf;
using testing::ReleaseOf;

MacroEditBuffer BufferOf(std::vector<std::uint32_t> events, int lastChanged = -1) {
    MacroEditBuffer buffer;
    for (std::size_t i = 0; i < events.size(); ++i) buffer.InsertEventAt(static_cast<int>(i), MacroEvent{events[i]});
    buffer.lastChangedEvent = lastChanged;
    return buffer;
}

TEST(EventLinesTest, LinesCarryKindEventAndTextWithADelayLineAfterTimedEvents) {
    const TableKeyboardLayout us = UsLayout();
    const MacroEditBuffer buffer =
        BufferOf({PressOf(229, 120), ReleaseOf(229), PressOf(241), ReleaseOf(245, 65535), PressOf(4)});
    const EventListRendering r = RenderEventLines(buffer, -1, us, NoLanguage());
    const std::vector<EventLine> expected{
        {u"R_Shift", 1u << 16 | 0x8A}, {u"120 ms", 1u << 16 | 0x87},     {u"R_Shift", 2u << 16 | 0x89},
        {u"L Button Down", 3u << 16 | 0x92}, {u"Button 5 Up", 4u << 16 | 0x92}, {u"65535 ms", 4u << 16 | 0x87},
        {u"A", 5u << 16 | 0x8A},
    };
    EXPECT_EQ(r.lines, expected);
    for (const EventLine& line : r.lines) EXPECT_LT(EventOfLine(line.itemValue), 5);
    EXPECT_TRUE(IsDelayLine(r.lines[5].itemValue));
    EXPECT_EQ(EventOfLine(r.lines[5].itemValue), 3);
}

TEST(EventLinesTest, KeysAreNamedByTheActiveLayout) {
    // The key right of Tab is code 20 on every layout; it types Q on US and A on French.
    const MacroEditBuffer buffer = BufferOf({PressOf(20), PressOf(4)});
    EXPECT_EQ(RenderEventLines(buffer, -1, UsLayout(), NoLanguage()).lines[0].text, u"Q");
    const TableKeyboardLayout french = FrenchLayout();
    const EventListRendering r = RenderEventLines(buffer, -1, french, NoLanguage());
    EXPECT_EQ(r.lines[0].text, u"A");
    EXPECT_EQ(r.lines[1].text, u"Q");
    // A macro file may carry the F1 position's own code, which has no catalogue name: it is
    // named as the F1 cap.
    EXPECT_EQ(RenderEventLines(BufferOf({PressOf(208)}), -1, UsLayout(), NoLanguage()).lines[0].text, u"F1");
}

TEST(EventLinesTest, TheCaretGoesToTheLastChangedEventTwoLinesOnInsideTheList) {
    // Ten events without delays, then one with: eleven events, twelve lines.
    std::vector<std::uint32_t> events(10, PressOf(4));
    events.push_back(PressOf(5, 10));
    struct Case {
        int lastChanged;
        int caretTarget;
        int caret;
    };
    const Case cases[] = {
        {-1, -1, 11},  // nothing changed: the last line
        {10, -1, 11},  // the last line of the event is its delay line
        {0, -1, 0},    {3, -1, 3},  // near the top the caret stays
        {4, -1, 6},    {8, -1, 10}, // inside, two lines on
        {9, -1, 9},    // near the bottom it stays
        {-1, 5, 7},    {-1, 40, 11}, {-1, -7, 11},
    };
    const TableKeyboardLayout us = UsLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lastChanged << " " << c.caretTarget);
        EXPECT_EQ(RenderEventLines(BufferOf(events, c.lastChanged), c.caretTarget, us, NoLanguage()).caretLine,
                  c.caret);
    }
    EXPECT_EQ(RenderEventLines(BufferOf({}), 3, us, NoLanguage()).caretLine, -1);
}

TEST(EventLinesTest, RecordCountTextFillsTheLanguageString) {
    EXPECT_EQ(RecordCountText(17, FakeLanguage({{1080, u"%d / %d"}})), u"17 / 50");
    EXPECT_EQ(RecordCountText(3, FakeLanguage({{1080, u"%d von %d belegt (100%)"}})), u"3 von 50 belegt (100%)");
    EXPECT_EQ(RecordCountText(3, NoLanguage()), u"");
}

}  // namespace
}  // namespace tavrin
