#include "option/skin/win32/editable_list.h"

#include <gtest/gtest.h>

#include "common/wide_text.h"
#include "testing/win32/control_test_support.h"

namespace tavrin {
namespace {

using test::RecordingHost;

constexpr int kListId = 4096;

// A 200 x 100 list at 10, 10 (five lines of 20) holding alpha, beta and gamma.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open(260, 160));
        ASSERT_TRUE(list.Create(host.Handle(), RECT{10, 10, 210, 110}, kListId,
                                EditableList::kDefaultStyle | LBS_WANTKEYBOARDINPUT));
        list.SetListId(kListId);
        list.SetColours(RGB(52, 120, 162), RGB(20, 20, 20));
        list.SetTextColours(RGB(255, 255, 255), RGB(255, 255, 0));
        list.AddItem(u"alpha", 0x10000);
        list.AddItem(u"beta", 0x20000);
        list.AddItem(u"gamma", 0x30000);
        test::Settle();
        host.records.clear();
    }
    static POINT Line(int index) { return POINT{60, index * 20 + 10}; }
    int Selection() const { return static_cast<int>(SendMessageW(list.Handle(), LB_GETCURSEL, 0, 0)); }
    void Select(int index) { SendMessageW(list.Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    std::u16string EditorText() const {
        wchar_t text[64] = {};
        GetWindowTextW(list.Editor(), text, 64);
        return FromWide(text);
    }

    RecordingHost host;
    EditableList list;
};

TEST_F(ListTest, DoubleClickRenamesInPlaceAndEmptyTextKeepsTheName) {
    list.SetEditing(1);
    test::LeftDoubleClick(list.Handle(), Line(1));
    ASSERT_NE(list.Editor(), nullptr);
    EXPECT_EQ(GetFocus(), list.Editor());
    EXPECT_EQ(list.EditedItem(), 1);
    EXPECT_TRUE(list.Renaming());
    EXPECT_EQ(EditorText(), u"beta");
    test::Type(L"x");  // replaces the selected text
    test::Key(VK_RETURN);
    EXPECT_FALSE(IsWindow(list.Editor()));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemText(1), u"x");
    EXPECT_EQ(list.ItemData(1), 0x20000u);
    EXPECT_EQ(Selection(), 1);
    const auto renamed = host.Of(kMsgListRenamed);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].wParam, 1u);
    EXPECT_EQ(renamed[0].lParam, kListId);

    host.records.clear();
    test::LeftDoubleClick(list.Handle(), Line(1));
    test::Key(VK_BACK);
    test::Key(VK_RETURN);
    EXPECT_EQ(list.ItemText(1), u"x");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(host.Of(kMsgListRenamed).empty());
    EXPECT_FALSE(list.Renaming());
}

TEST_F(ListTest, EscapeRemovesANewItemButKeepsARenamedOne) {
    list.AddItem(u"", 0x87);  // a placeholder for a new line
    Select(3);
    list.BeginRenameCurrent();  // editing off: the line counts as new
    ASSERT_NE(list.Editor(), nullptr);
    EXPECT_FALSE(list.Renaming());
    test::Key(VK_ESCAPE);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.EditedItem(), -1);

    list.SetEditing(1);
    Select(0);
    list.BeginRenameCurrent();
    EXPECT_TRUE(list.Renaming());
    test::Type(L"12");
    test::Key(VK_ESCAPE);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemText(0), u"alpha");
    EXPECT_TRUE(host.Of(kMsgListNewItem).empty());
    EXPECT_TRUE(host.Of(kMsgListRenamed).empty());
}

TEST_F(ListTest, NewItemEditTakesDigitsOnlyAndAtMostTwentyOfThem) {
    Select(2);
    list.BeginRenameCurrent();
    ASSERT_NE(list.Editor(), nullptr);
    EXPECT_EQ(SendMessageW(list.Editor(), EM_GETLIMITTEXT, 0, 0), kInPlaceEditLimit);
    test::Type(L"12a3");
    EXPECT_EQ(EditorText(), u"123");
    test::Type(L"4567890123456789012345");
    EXPECT_EQ(EditorText().size(), 20u);
    test::Key(VK_RETURN);
    EXPECT_EQ(list.ItemText(2), u"12345678901234567890");
    EXPECT_EQ(list.ItemData(2), 0x30000u);
    const auto added = host.Of(kMsgListNewItem);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].wParam, 2u);
    EXPECT_EQ(added[0].lParam, kListId);
}

TEST_F(ListTest, ClickingElsewhereInTheListCommits) {
    list.SetEditing(1);
    test::LeftDoubleClick(list.Handle(), Line(0));
    ASSERT_NE(list.Editor(), nullptr);
    test::Type(L"z");
    test::LeftClick(list.Handle(), Line(2));
    EXPECT_EQ(list.ItemText(0), u"z");
    EXPECT_FALSE(IsWindow(list.Editor()));
    ASSERT_EQ(host.Of(kMsgListRenamed).size(), 1u);
    EXPECT_EQ(host.Of(kMsgListRenamed)[0].wParam, 0u);
}

TEST_F(ListTest, LockedKeysLeaveOnlyTheArrows) {
    SetFocus(list.Handle());
    Select(0);
    list.SetKeysLocked(true);
    test::Key(VK_END);
    test::Key(VK_DELETE);
    test::Type(L"g");  // a prefix search would jump to gamma
    EXPECT_EQ(Selection(), 0);
    EXPECT_TRUE(host.Of(WM_VKEYTOITEM).empty());
    test::Key(VK_DOWN);
    EXPECT_EQ(Selection(), 1);
    ASSERT_EQ(host.Of(WM_VKEYTOITEM).size(), 1u);
    EXPECT_EQ(LOWORD(host.Of(WM_VKEYTOITEM)[0].wParam), VK_DOWN);

    list.SetKeysLocked(false);
    test::Key(VK_END);
    EXPECT_EQ(Selection(), 2);
}

TEST_F(ListTest, WheelRightClickAndHotItem) {
    for (int i = 0; i < 17; ++i) list.AddItem(u"more", 0);
    SetFocus(list.Handle());
    test::PointerTo(list.Handle(), POINT{60, 130});  // below the list
    test::PointerTo(list.Handle(), Line(2));
    EXPECT_EQ(list.HotItem(), 2);
    test::PointerTo(list.Handle(), Line(0));
    EXPECT_EQ(list.HotItem(), 0);

    test::Wheel(-WHEEL_DELTA);  // towards the user: one line down
    EXPECT_EQ(SendMessageW(list.Handle(), LB_GETTOPINDEX, 0, 0), 1);
    test::Wheel(WHEEL_DELTA);
    EXPECT_EQ(SendMessageW(list.Handle(), LB_GETTOPINDEX, 0, 0), 0);

    test::RightClick(list.Handle(), Line(1));
    const auto right = host.Of(kMsgListRightClick);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].wParam, 0u);
    EXPECT_EQ(right[0].lParam, kListId);
}

TEST_F(ListTest, AListKeepsItsParentUnlessItIsADropDown) {
    RecordingHost panel;
    ASSERT_TRUE(panel.Open(150, 80));
    EditableList inner;
    ASSERT_TRUE(inner.Create(panel.Handle(), RECT{0, 0, 150, 80}, 7));
    SetFocus(inner.Handle());
    SetFocus(host.Handle());
    test::Settle();
    EXPECT_TRUE(IsWindow(panel.Handle()));

    inner.SetKeepOpen(false);
    SetFocus(inner.Handle());
    HWND dropDown = panel.Handle();
    SetFocus(host.Handle());
    test::Settle();
    EXPECT_FALSE(IsWindow(dropDown));
}

}  // namespace
}  // namespace tavrin
