#include "option/skin/list_item_layout.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Action = ListItemState::Action;
using Colour = ListItemDrawing::TextColour;

TEST(ListItemLayoutTest, TextStartAndIconByTheItemData) {
    const SkinRect item{0, 40, 200, 60};
    struct Case {
        std::uint32_t data;
        int textLeft;
        bool drawIcon;
    };
    const Case cases[] = {
        {0x00000000, 5, false},   // no icon
        {0x00010000, 5, false},   // the owner's high bits do not count
        {0x00000001, 21, false},  // room for an icon, none drawn
        {0x00030065, 21, true},   // picture 101
    };
    for (const Case& c : cases) {
        const ListItemDrawing drawing = LayoutListItem(item, c.data, 16, ListItemState{}, DisplayScale{});
        EXPECT_EQ(drawing.textLeft, c.textLeft) << c.data;
        EXPECT_EQ(drawing.drawIcon, c.drawIcon) << c.data;
    }
    const ListItemDrawing drawing = LayoutListItem(item, 0x65, 16, ListItemState{}, DisplayScale{});
    EXPECT_EQ(drawing.inner, (SkinRect{2, 41, 198, 59}));
    EXPECT_EQ(drawing.iconX, 5);
    EXPECT_EQ(drawing.iconY, 42);
}

// A list of a 150 % skin: its items and icons come at that scale, and so do the margins around
// them, so that text and icon sit where they sit at 100 %, one and a half times as far in.
TEST(ListItemLayoutTest, MarginsTakeTheScale) {
    const DisplayScale scale{150};
    const SkinRect item{0, 60, 300, 90};
    const ListItemDrawing drawing = LayoutListItem(item, 0x65, 24, ListItemState{}, scale);
    EXPECT_EQ(drawing.textLeft, 8 + 24);
    EXPECT_EQ(drawing.inner, (SkinRect{3, 62, 297, 88}));
    EXPECT_EQ(drawing.iconX, 8);
    EXPECT_EQ(drawing.iconY, 63);
    EXPECT_EQ(InPlaceEditorRect(item, 0x65, 24, true, scale), (SkinRect{32, 60, 300, 90}));
}

TEST(ListItemLayoutTest, FillsAndTextColourByState) {
    struct Case {
        const char* what;
        ListItemState state;
        bool eraseWhole;
        bool fillInner;
        Colour colour;
    };
    const Case cases[] = {
        {"plain item", {Action::DrawEntire, false, false, false}, false, false, Colour::Normal},
        {"deselected: the old highlight goes",
         {Action::Select, false, false, false},
         true,
         false,
         Colour::Normal},
        {"selected", {Action::Select, true, false, false}, false, true, Colour::Selected},
        {"selected, redrawn whole", {Action::DrawEntire, true, false, false}, false, true, Colour::Selected},
        {"selected, focus lost", {Action::Focus, true, false, false}, false, true, Colour::Selected},
        {"focus on an unselected item", {Action::Focus, false, true, false}, false, false, Colour::Normal},
        {"disabled", {Action::DrawEntire, true, false, true}, false, true, Colour::Disabled},
    };
    for (const Case& c : cases) {
        const ListItemDrawing drawing =
            LayoutListItem(SkinRect{0, 0, 100, 20}, 0, 16, c.state, DisplayScale{});
        EXPECT_EQ(drawing.eraseWhole, c.eraseWhole) << c.what;
        EXPECT_EQ(drawing.fillInner, c.fillInner) << c.what;
        EXPECT_EQ(drawing.textColour, c.colour) << c.what;
    }
}

TEST(ListItemLayoutTest, CommitAndCancelOfAnInPlaceEdit) {
    using Notice = InPlaceCommit::Notice;
    struct Case {
        const char* what;
        std::u16string_view text;
        bool rename;
        bool removeOld;
        bool insert;
        Notice notice;
    };
    const Case cases[] = {
        {"rename to text", u"x", true, true, true, Notice::Renamed},
        {"rename to nothing keeps the name", u"", true, false, false, Notice::None},
        {"new item with text", u"12", false, true, true, Notice::NewItem},
        {"new item left empty disappears", u"", false, true, false, Notice::None},
    };
    for (const Case& c : cases) {
        const InPlaceCommit commit = DecideInPlaceCommit(c.text, c.rename);
        EXPECT_EQ(commit.removeOld, c.removeOld) << c.what;
        EXPECT_EQ(commit.insert, c.insert) << c.what;
        EXPECT_EQ(commit.notice, c.notice) << c.what;
    }
    EXPECT_TRUE(CancelRemovesItem(false));
    EXPECT_FALSE(CancelRemovesItem(true));
}

TEST(ListItemLayoutTest, EditorRectAndWheelLines) {
    const SkinRect item{0, 20, 150, 40};
    EXPECT_EQ(InPlaceEditorRect(item, 0x65, 16, true, DisplayScale{}), (SkinRect{21, 20, 150, 40}));
    EXPECT_EQ(InPlaceEditorRect(item, 0x65, 16, false, DisplayScale{}), item);
    EXPECT_EQ(InPlaceEditorRect(item, 0, 16, true, DisplayScale{}), item);

    EXPECT_EQ(ListWheelLines(-120), 1);  // towards the user: one line down
    EXPECT_EQ(ListWheelLines(120), -1);
    EXPECT_EQ(ListWheelLines(-360), 3);
    EXPECT_EQ(ListWheelLines(30), -1);  // a fine-grained wheel still scrolls
}

}  // namespace
}  // namespace tavrin
