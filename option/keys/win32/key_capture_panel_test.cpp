// The capture panel in a window of the test's own, with the real keyboard hook and real input:
// a capture from the keyboard, what the panel paints, and every way the hook is given up.
#include "option/keys/win32/key_capture_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "option/keys/assignment_entry.h"
#include "option/keys/win32/low_level_keyboard_hook.h"
#include "option/keys/win32/system_keyboard_layout.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

constexpr RECT kPanelArea{10, 98, 310, 298};  // the key function dialog's panel rectangle
constexpr RECT kHelpBox{15, 63, 288, 120};
constexpr KeyIndex kEditedKey = 45;

// A key as the keyboard sends it: with its scan code, since the left Shift's virtual key 0xA0
// is known to the catalogue only through its position.
void SendKey(WORD virtualKey, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0u;
    SendInput(1, &input, sizeof input);
}

int WhitePixels(const test::Pixels& pixels) {
    int white = 0;
    for (const std::uint32_t colour : pixels.colours) white += colour == 0xFFFFFF ? 1 : 0;
    return white;
}

class KeyCapturePanelTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(skin.language.Loaded());
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, skin.language);
        state.keyIndex = kEditedKey;
        state.defaultCode = 4;
        state.resultCode = 4;
        state.kind = static_cast<int>(AssignmentKind::KeyboardKey);
        Open();
    }
    void Open() {
        host = std::make_unique<test::RecordingHost>();
        ASSERT_TRUE(host->Open(320, 352));
        other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 310, 100, 24, host->Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        const KeyFunctionPanelSite site{host->Handle(), kPanelArea, skin.context, state, pending,
                                        block->profiles[0], gate};
        std::unique_ptr<KeyFunctionPanel> made = MakeKeyCapturePanelFactory(hook, layout)(site);
        ASSERT_NE(made, nullptr);
        panel.reset(static_cast<KeyCapturePanel*>(made.release()));
        ShowWindow(panel->Handle(), SW_SHOW);
        panel->Show();
        SetForegroundWindow(host->Handle());
        ASSERT_TRUE(test::PumpUntil([&] { return IsWindowVisible(panel->Handle()) != FALSE; }));
    }
    void ClickBox() {
        const HWND box = panel->Box().Handle();
        RECT client{};
        GetClientRect(box, &client);
        test::LeftClick(box, POINT{client.right / 2, client.bottom / 2});
    }
    void StartCapture() {
        ClickBox();
        ASSERT_TRUE(test::PumpUntil([&] { return hook.IsInstalled() && panel->Box().OnState(); }));
    }

    test::StagedSkin skin;
    std::unique_ptr<SettingsBlock> block = std::make_unique<SettingsBlock>();
    KeyFunctionState state;
    KeyAssignment pending{};
    DropDownGate gate;
    LowLevelKeyboardHook hook;
    SystemKeyboardLayout layout;
    std::unique_ptr<test::RecordingHost> host;
    HWND other = nullptr;
    std::unique_ptr<KeyCapturePanel> panel;
};

TEST_F(KeyCapturePanelTest, KeysTypedWhileCapturingBecomeTheCombination) {
    // The help text is painted over the picture's empty card.
    const int backgroundWhite = WhitePixels(test::PicturePixels(panel->Background(), kHelpBox));
    UpdateWindow(panel->Handle());
    EXPECT_TRUE(test::PumpUntil([&] {
        return WhitePixels(test::WindowPixels(panel->Handle()).Part(kHelpBox)) > backgroundWhite + 50;
    }));

    StartCapture();
    SendKey(VK_LSHIFT, false);
    SendKey(VK_LSHIFT, true);
    SendKey('A', false);
    SendKey('A', true);
    ASSERT_TRUE(test::PumpUntil([&] { return panel->Capture().Count() == 2; }));
    EXPECT_EQ(panel->Capture().Caption(), u"L_Shift+A");
    EXPECT_EQ(pending.keys[0], 225);
    EXPECT_EQ(pending.keys[1], 4);
    EXPECT_EQ(pending.count, 2);
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
    EXPECT_EQ(test::TextOf(other), L"");  // the keys reached no window
    UpdateWindow(panel->Handle());
    RECT area{};
    GetWindowRect(panel->Handle(), &area);
    EXPECT_TRUE(test::SaveScreenshot(area, L"key_capture_panel_capturing"));

    ClickBox();  // the second click ends the capture and keeps its keys
    ASSERT_TRUE(test::PumpUntil([&] { return !hook.IsInstalled(); }));
    EXPECT_FALSE(panel->Box().OnState());
    UpdateWindow(panel->Box().Handle());
    EXPECT_TRUE(test::SaveScreenshot(area, L"key_capture_panel"));
    EXPECT_EQ(pending.keys[1], 4);
    EXPECT_EQ(pending.count, 2);
}

TEST_F(KeyCapturePanelTest, EveryWayOutOfTheCaptureRemovesTheHook) {
    struct Case {
        const char* way;
        std::function<void(KeyCapturePanelTest&)> leave;
    };
    const Case cases[] = {
        {"second click", [](KeyCapturePanelTest& t) { t.ClickBox(); }},
        {"dialog closing", [](KeyCapturePanelTest& t) { t.panel->Close(); }},
        {"focus lost", [](KeyCapturePanelTest& t) { SetFocus(t.other); }},
        {"another kind shown", [](KeyCapturePanelTest& t) { ShowWindow(t.panel->Handle(), SW_HIDE); }},
        {"dialog destroyed", [](KeyCapturePanelTest& t) { DestroyWindow(t.host->Handle()); }},
        {"panel deleted", [](KeyCapturePanelTest& t) { t.panel.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        panel.reset();
        Open();
        StartCapture();
        c.leave(*this);
        EXPECT_TRUE(test::PumpUntil([&] { return !hook.IsInstalled(); }));
        if (panel && IsWindow(panel->Handle())) {
            EXPECT_FALSE(panel->Box().OnState());
        }
    }
}

}  // namespace
}  // namespace tavrin
