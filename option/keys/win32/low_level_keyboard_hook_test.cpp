// The real low-level hook with real input: keys typed while it is installed reach its target
// and no window; once it is removed they reach the focused window again.
#include "option/keys/win32/low_level_keyboard_hook.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win32/handles.h"
#include "testing/win32/menu_test_support.h"

namespace tavrin {
namespace {

class RecordingTarget final : public KeyHookTarget {
public:
    bool OnHookedKey(HookedKey key) override {
        keys.push_back(key);
        return true;
    }
    std::vector<HookedKey> keys;
};

void SendKey(WORD virtualKey, bool release, bool extended = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0u) | (extended ? KEYEVENTF_EXTENDEDKEY : 0u);
    SendInput(1, &input, sizeof input);
}

void TapKey(WORD virtualKey, bool extended = false) {
    SendKey(virtualKey, false, extended);
    SendKey(virtualKey, true, extended);
}

std::wstring TextOf(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

// A focused edit field in a window of its own: where typed keys land when nothing takes them.
class KeyboardHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_.Reset(CreateWindowExW(0, L"STATIC", L"hook test", WS_POPUP | WS_VISIBLE, 20, 20, 200, 60, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr));
        ASSERT_TRUE(frame_);
        edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 5, 5, 190, 24, frame_.Get(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(edit, nullptr);
        SetForegroundWindow(frame_.Get());
        SetFocus(edit);
        // Typing into the field proves it has the focus before any hook is involved.
        TapKey('Q');
        ASSERT_TRUE(test::PumpUntil([&] { return TextOf(edit) == L"q"; }));
        SetWindowTextW(edit, L"");
    }

    WindowHandle frame_;
    HWND edit = nullptr;
};

TEST_F(KeyboardHookTest, KeysGoToTheTargetWhileInstalledAndToTheFocusedWindowAfterRemoval) {
    LowLevelKeyboardHook hook;
    RecordingTarget target;
    ASSERT_TRUE(hook.InstallKeyHook(target));
    EXPECT_TRUE(hook.IsInstalled());

    TapKey('A');
    TapKey(VK_RETURN, true);  // keypad Enter: the extended bit must survive the mask
    ASSERT_TRUE(test::PumpUntil([&] { return target.keys.size() == 4; }));
    EXPECT_EQ(target.keys[0].virtualKey, 'A');
    EXPECT_EQ(target.keys[0].flags, 0u);
    EXPECT_EQ(target.keys[1].virtualKey, 'A');
    EXPECT_EQ(target.keys[1].flags, kHookedKeyReleased);
    EXPECT_EQ(target.keys[2].virtualKey, static_cast<std::uint32_t>(VK_RETURN));
    EXPECT_EQ(target.keys[2].flags, kHookedKeyExtended);
    EXPECT_EQ(target.keys[3].flags, kHookedKeyExtended | kHookedKeyReleased);

    hook.RemoveKeyHook();
    EXPECT_FALSE(hook.IsInstalled());
    TapKey('B');
    ASSERT_TRUE(test::PumpUntil([&] { return TextOf(edit) == L"b"; }));  // "a" never arrived
    EXPECT_EQ(target.keys.size(), 4u);
    hook.RemoveKeyHook();  // a second removal is harmless
    EXPECT_FALSE(hook.IsInstalled());
}

// Any process can post the hook's message to its window: a key arrives only when the hook saw
// it, whatever the message says, and in the order the hook saw it.
TEST_F(KeyboardHookTest, APostedKeyMessageTypesNothingAndTheKeysTheHookSawStayInOrder) {
    LowLevelKeyboardHook hook;
    RecordingTarget target;
    ASSERT_TRUE(hook.InstallKeyHook(target));
    HWND receiver = hook.MessageWindow();
    ASSERT_NE(receiver, nullptr);
    for (const WPARAM posted : {WPARAM{'X'}, WPARAM{0}, WPARAM{1000000}})
        ASSERT_TRUE(PostMessageW(receiver, kMsgHookedKey, posted, 0x80));
    test::PumpFor(200);
    EXPECT_TRUE(target.keys.empty()) << "a posted message typed " << target.keys.front().virtualKey;

    // A forged message ahead of a real key takes that key early; the key's own message then
    // finds nothing, so each key still arrives once.
    ASSERT_TRUE(PostMessageW(receiver, kMsgHookedKey, 'Z', 0));
    TapKey('E');
    ASSERT_TRUE(test::PumpUntil([&] { return target.keys.size() == 2; }));
    test::PumpFor(200);
    ASSERT_EQ(target.keys.size(), 2u);
    EXPECT_EQ(target.keys[0].virtualKey, 'E');
    EXPECT_EQ(target.keys[1].virtualKey, 'E');
    EXPECT_EQ(target.keys[1].flags, kHookedKeyReleased);
}

TEST_F(KeyboardHookTest, ASecondInstallMovesTheKeysToTheNewTarget) {
    LowLevelKeyboardHook hook;
    RecordingTarget first;
    RecordingTarget second;
    ASSERT_TRUE(hook.InstallKeyHook(first));
    TapKey('C');
    ASSERT_TRUE(test::PumpUntil([&] { return first.keys.size() == 2; }));
    ASSERT_TRUE(hook.InstallKeyHook(second));
    TapKey('D');
    ASSERT_TRUE(test::PumpUntil([&] { return second.keys.size() == 2; }));
    EXPECT_EQ(second.keys[0].virtualKey, 'D');
    EXPECT_EQ(first.keys.size(), 2u);
    EXPECT_EQ(TextOf(edit), L"");
}

TEST_F(KeyboardHookTest, TheDestructorRemovesTheHook) {
    RecordingTarget target;
    {
        LowLevelKeyboardHook hook;
        ASSERT_TRUE(hook.InstallKeyHook(target));
        TapKey('E');
        ASSERT_TRUE(test::PumpUntil([&] { return target.keys.size() == 2; }));
    }
    TapKey('F');
    ASSERT_TRUE(test::PumpUntil([&] { return TextOf(edit) == L"f"; }));
    EXPECT_EQ(target.keys.size(), 2u);
}

}  // namespace
}  // namespace tavrin
