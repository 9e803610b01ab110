// The object a control hands accessibility tools, read through the platform's own entry point
// (AccessibleObjectFromWindow) as a tool reads it: what the control says of itself at the moment
// of the call, its lines as children, the system's object for a window that says nothing, and an
// object kept after its window is gone.
#include "common/win32/accessible.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/window.h"

namespace tavrin {
namespace {

class TalkingWindow final : public Window, public AccessibleSource {
public:
    LONG role = ROLE_SYSTEM_PUSHBUTTON;
    std::wstring name = L"Apply";
    std::optional<std::wstring> value;
    LONG extraState = 0;
    std::vector<std::wstring> lines;
    int selected = -1;

    bool Make(HWND parent) {
        WNDCLASSEXW windowClass{};
        windowClass.lpszClassName = L"TavrinTalkingWindow";
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        if (!RegisterWindowClass(windowClass)) return false;
        return Create(0, L"TavrinTalkingWindow", L"", (parent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE,
                      RECT{10, 10, 110, 70}, parent, 7);
    }
    LONG AccessibleRole() const override { return role; }
    std::wstring AccessibleName() const override { return name; }
    std::optional<std::wstring> AccessibleValue() const override { return value; }
    LONG AccessibleState() const override { return extraState; }
    bool HasAccessibleItems() const override { return role == ROLE_SYSTEM_LIST; }
    int AccessibleItemCount() const override { return static_cast<int>(lines.size()); }
    std::wstring AccessibleItemName(int index) const override { return lines[static_cast<std::size_t>(index)]; }
    bool AccessibleItemSelected(int index) const override { return index == selected; }
    RECT AccessibleItemRect(int index) const override { return RECT{0, 20 * index, 100, 20 * index + 20}; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_GETOBJECT) {
            if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        }
        return Default(message, wParam, lParam);
    }
};

class SilentWindow final : public Window {
public:
    bool Make() {
        WNDCLASSEXW windowClass{};
        windowClass.lpszClassName = L"TavrinSilentWindow";
        if (!RegisterWindowClass(windowClass)) return false;
        return Create(0, L"TavrinSilentWindow", L"Its title", WS_POPUP, RECT{0, 0, 50, 50}, nullptr, 0);
    }
};

VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::wstring Taken(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

class AccessibleTest : public ::testing::Test {
protected:
    void SetUp() override { com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override {
        if (object_ != nullptr) object_->Release();
        if (SUCCEEDED(com_)) CoUninitialize();
    }
    IAccessible* ObjectOf(HWND window) {
        if (object_ != nullptr) object_->Release();
        object_ = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object_)),
                  S_OK);
        return object_;
    }
    std::wstring Name(long child = CHILDID_SELF) {
        BSTR text = nullptr;
        object_->get_accName(Child(child), &text);
        return Taken(text);
    }
    std::wstring Value() {
        BSTR text = nullptr;
        object_->get_accValue(Child(CHILDID_SELF), &text);
        return Taken(text);
    }
    long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*member)(VARIANT, VARIANT*), long child = CHILDID_SELF) {
        VARIANT answer;
        VariantInit(&answer);
        if ((object_->*member)(Child(child), &answer) != S_OK || answer.vt != VT_I4) return -1;
        return answer.lVal;
    }
    long Role(long child = CHILDID_SELF) { return Number(&IAccessible::get_accRole, child); }
    long State(long child = CHILDID_SELF) { return Number(&IAccessible::get_accState, child); }

    HRESULT com_ = E_FAIL;
    IAccessible* object_ = nullptr;
};

TEST_F(AccessibleTest, TheObjectTellsWhatTheControlSaysAtEachCall) {
    TalkingWindow control;
    ASSERT_TRUE(control.Make(nullptr));
    ASSERT_NE(ObjectOf(control.Handle()), nullptr);
    EXPECT_EQ(Name(), L"Apply");
    EXPECT_EQ(Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Value(), L"");

    // The same object, asked again after the control changed.
    control.name = L"A: Ctrl+C";
    control.role = ROLE_SYSTEM_SLIDER;
    control.value = L"7";
    control.extraState = STATE_SYSTEM_CHECKED;
    EXPECT_EQ(Name(), L"A: Ctrl+C");
    EXPECT_EQ(Role(), ROLE_SYSTEM_SLIDER);
    EXPECT_EQ(Value(), L"7");
    EXPECT_EQ(State() & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
    EnableWindow(control.Handle(), FALSE);
    EXPECT_EQ(State() & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);
}

TEST_F(AccessibleTest, AListsLinesAreItsChildrenWithTheirTextsAndTheSelection) {
    TalkingWindow list;
    list.role = ROLE_SYSTEM_LIST;
    list.name = L"Macro list";
    list.lines = {L"Greeting", L"Copy twice", L""};
    list.selected = 1;
    ASSERT_TRUE(list.Make(nullptr));
    ASSERT_NE(ObjectOf(list.Handle()), nullptr);
    long count = -1;
    EXPECT_EQ(object_->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    struct Line {
        long id;
        const wchar_t* name;
        bool selected;
    };
    for (const Line& line : {Line{1, L"Greeting", false}, Line{2, L"Copy twice", true}, Line{3, L"", false}}) {
        EXPECT_EQ(Name(line.id), line.name) << line.id;
        EXPECT_EQ(Role(line.id), ROLE_SYSTEM_LISTITEM) << line.id;
        EXPECT_EQ((State(line.id) & STATE_SYSTEM_SELECTED) != 0, line.selected) << line.id;
        IDispatch* element = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(object_->get_accChild(Child(line.id), &element), S_FALSE) << line.id;
        EXPECT_EQ(element, nullptr);
    }
    VARIANT selection;
    VariantInit(&selection);
    EXPECT_EQ(object_->get_accSelection(&selection), S_OK);
    EXPECT_EQ(selection.vt, VT_I4);
    EXPECT_EQ(selection.lVal, 2);
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object_->accLocation(&left, &top, &width, &height, Child(2)), S_OK);
    POINT origin{0, 20};
    ClientToScreen(list.Handle(), &origin);
    EXPECT_EQ(left, origin.x);
    EXPECT_EQ(top, origin.y);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 20);
    // An id past the lines names nothing.
    BSTR text = nullptr;
    EXPECT_NE(object_->get_accName(Child(4), &text), S_OK);
    SysFreeString(text);

    list.lines.pop_back();
    EXPECT_EQ(object_->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);
}

TEST_F(AccessibleTest, AWindowThatSaysNothingGetsTheSystemsObject) {
    SilentWindow window;
    ASSERT_TRUE(window.Make());
    ASSERT_NE(ObjectOf(window.Handle()), nullptr);
    EXPECT_EQ(Name(), L"Its title");
    EXPECT_EQ(Role(), ROLE_SYSTEM_CLIENT);
}

TEST_F(AccessibleTest, AnObjectKeptAfterItsWindowIsGoneAnswersWithoutIt) {
    auto control = std::make_unique<TalkingWindow>();
    ASSERT_TRUE(control->Make(nullptr));
    ASSERT_NE(ObjectOf(control->Handle()), nullptr);
    control.reset();  // destroys the window
    BSTR text = nullptr;
    const HRESULT named = object_->get_accName(Child(CHILDID_SELF), &text);
    EXPECT_TRUE(FAILED(named) || Taken(text).empty()) << std::hex << named;
    long count = -1;
    object_->get_accChildCount(&count);
    EXPECT_LE(count, 0);
}

TEST(ColourNameTest, IsTheWebFormRedFirst) {
    EXPECT_EQ(ColourName(RGB(0x12, 0xAB, 0xFF)), L"#12ABFF");
    EXPECT_EQ(ColourName(RGB(0, 0, 0)), L"#000000");
}

}  // namespace
}  // namespace tavrin
