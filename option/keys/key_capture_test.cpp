#include "option/keys/key_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "option/keys/assignment_entry.h"
#include "testing/fake_keyboard_hook.h"
#include "testing/fake_language.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

constexpr unsigned kVkLeftShift = 0xA0;
constexpr unsigned kVkEnter = 13;
constexpr unsigned kVkRight = 0x27;  // an extended key
constexpr KeyIndex kEditedKey = 45;  // A

class RecordingView final : public KeyCaptureView {
public:
    void SetBoxCaption(const std::u16string& text) override { caption = text; }
    void SetBoxOn(bool on) override { boxOn = on; }
    std::u16string caption = u"unset";
    bool boxOn = false;
};

class KeyCaptureTest : public ::testing::Test {
public:
    KeyCaptureTest() {
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, NoLanguage());
        state.keyIndex = kEditedKey;
        state.defaultCode = 4;
        state.resultCode = Profile().standardkey[kEditedKey];
        state.kind = static_cast<int>(AssignmentKind::KeyboardKey);
    }
    ProfileRecord& Profile() { return block->profiles[0]; }
    KeyCapture& Capture() {
        if (!capture)
            capture = std::make_unique<KeyCapture>(
                KeyCaptureSite{hook, layout, language, state, pending, Profile(), view});
        return *capture;
    }
    // A click on the toggle box: it turns itself on or off, then the command follows.
    void ClickBox(bool on) {
        view.boxOn = on;
        Capture().BoxCommand(on);
    }
    void StartCapture() { ClickBox(true); }
    // All 30 entries in use, by keys other than the edited one.
    void FillEveryEntry() {
        for (int n = 0; n < kEntryCount; ++n) Profile().standardkey[60 + n] = CodeOfEntry(n);
        Profile().TotalMacro = kEntryCount;
    }

    std::unique_ptr<SettingsBlock> block = std::make_unique<SettingsBlock>();
    KeyFunctionState state;
    KeyAssignment pending{};
    testing::FakeKeyboardHook hook;
    TableKeyboardLayout layout = UsLayout();
    FakeLanguage language;
    RecordingView view;
    std::unique_ptr<KeyCapture> capture;
};

TEST_F(KeyCaptureTest, LeftShiftThenAIsACombination) {
    StartCapture();
    ASSERT_TRUE(hook.IsInstalled());
    EXPECT_EQ(hook.Target(), &Capture());
    hook.Tap(kVkLeftShift);
    hook.Tap('A');

    EXPECT_EQ(pending.keys[0], 225);
    EXPECT_EQ(pending.keys[1], 4);
    EXPECT_EQ(pending.keys[2], 0);
    EXPECT_EQ(pending.count, 2);
    EXPECT_EQ(pending.action, kActionCombination);
    EXPECT_EQ(pending.kind, static_cast<std::uint8_t>(AssignmentKind::KeyboardKey));
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
    EXPECT_EQ(view.caption, u"L_Shift+A");
    EXPECT_TRUE(Capture().Capturing());
    EXPECT_TRUE(hook.IsInstalled());
}

TEST_F(KeyCaptureTest, HeldKeysAndReleasesOfExtendedKeysAreCapturedOnce) {
    StartCapture();
    for (int repeat = 0; repeat < 3; ++repeat) hook.Press('A');
    hook.Release('A');
    hook.Press(kVkRight, true);
    hook.Press(kVkRight, true);
    EXPECT_FALSE(hook.Release(kVkRight, true));  // 0x81: dropped as a key already in a slot
    EXPECT_EQ(pending.count, 2);
    EXPECT_EQ(pending.keys[0], 4);
    EXPECT_EQ(pending.keys[1], 79);
    EXPECT_EQ(pending.keys[2], 0);
    EXPECT_EQ(view.caption.find(u"A+"), 0u);
}

TEST_F(KeyCaptureTest, KeypadEnterIsToldApartFromEnter) {
    struct Case {
        bool extended;
        KeyCode code;
        std::u16string name;
    };
    const Case cases[] = {{true, 88, u"Num_Enter"}, {false, 40, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extended ? "keypad Enter" : "Enter");
        pending = KeyAssignment{};
        capture.reset();
        StartCapture();
        hook.Tap(kVkEnter, c.extended);
        ClickBox(false);
        EXPECT_EQ(pending.keys[0], c.code);
        EXPECT_EQ(pending.count, 1);
        EXPECT_EQ(pending.action, kActionPlainKey);
        EXPECT_EQ(state.resultCode, c.code);
        if (!c.name.empty()) {
            EXPECT_EQ(view.caption, c.name);
        }
    }
}

TEST_F(KeyCaptureTest, TheFourthKeyEndsTheCaptureAndAFifthIsNotCaptured) {
    StartCapture();
    for (const unsigned key : {unsigned{kVkLeftShift}, unsigned{'A'}, unsigned{'B'}, unsigned{'C'}}) hook.Tap(key);
    EXPECT_FALSE(hook.IsInstalled());
    EXPECT_FALSE(Capture().Capturing());
    EXPECT_FALSE(view.boxOn);
    EXPECT_FALSE(hook.Press('D'));
    EXPECT_FALSE(Capture().OnHookedKey({'D', 0}));  // posted before the hook went away
    EXPECT_EQ(pending.count, 4);
    EXPECT_EQ(pending.keys[3], 6);
    EXPECT_EQ(view.caption, u"L_Shift+A+B+C");
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
}

TEST_F(KeyCaptureTest, WithEveryEntryInUseOnlyAKeyOwningAnEntryGetsACombination) {
    struct Case {
        const char* what;
        bool ownsEntry;
        std::uint16_t secondSlot;
        KeyCode result;
        std::uint8_t action;
        std::u16string caption;
    };
    const Case cases[] = {
        {"plain key", false, 0, 4, kActionPlainKey, u"A"},
        {"key owning an entry", true, 5, kResultInPendingEntry, kActionCombination, u"A+B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillEveryEntry();
        if (c.ownsEntry) Profile().standardkey[kEditedKey] = Profile().standardkey[60];
        if (c.ownsEntry) Profile().standardkey[60] = 30;
        pending = KeyAssignment{};
        capture.reset();
        StartCapture();
        hook.Tap('A');
        hook.Tap('B');
        EXPECT_EQ(pending.keys[0], 4);
        EXPECT_EQ(pending.keys[1], c.secondSlot);
        EXPECT_EQ(state.resultCode, c.result);
        EXPECT_EQ(pending.action, c.action);
        EXPECT_EQ(view.caption, c.caption);
        EXPECT_EQ(hook.IsInstalled(), c.ownsEntry);  // a plain key's capture ended with A
    }
}

TEST_F(KeyCaptureTest, ASecondClickKeepsWhatWasCapturedAndShowingAgainShowsIt) {
    StartCapture();
    hook.Tap('A');
    hook.Tap('B');
    ClickBox(false);
    EXPECT_FALSE(hook.IsInstalled());
    EXPECT_EQ(pending.keys[0], 4);
    EXPECT_EQ(pending.keys[1], 5);
    EXPECT_EQ(pending.count, 2);

    state.resultCode = 30;  // another kind was shown meanwhile
    Capture().Show();
    EXPECT_EQ(view.caption, u"A+B");
    EXPECT_EQ(state.resultCode, kResultInPendingEntry);
}

TEST_F(KeyCaptureTest, ShownAgainAfterOneKeyTheResultIsThatKey) {
    StartCapture();
    hook.Tap('Z');
    ClickBox(false);
    pending.events[0] = 0x99;  // what byte 76 of the entry happens to hold
    state.resultCode = 0;      // the disable kind was shown meanwhile
    Capture().Show();
    EXPECT_EQ(state.resultCode, 29);
    EXPECT_EQ(view.caption, u"Z");
    EXPECT_FALSE(view.boxOn);
}

TEST_F(KeyCaptureTest, ShownForAnotherKindItNamesTheResultAndKeepsIt) {
    pending.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
    state.resultCode = 5;
    view.boxOn = true;
    Capture().Show();
    EXPECT_EQ(view.caption, u"B");
    EXPECT_EQ(state.resultCode, 5);
    EXPECT_FALSE(view.boxOn);
    EXPECT_FALSE(hook.IsInstalled());
}

// F1's own code has no catalogue name; the box names the key as its cap does.
TEST_F(KeyCaptureTest, TheFunctionRowsOwnCodeIsNamedAsItsCap) {
    state.keyIndex = 1;
    state.defaultCode = 208;
    state.resultCode = 208;
    state.kind = static_cast<int>(AssignmentKind::DefaultKey);
    Capture().Show();
    EXPECT_EQ(view.caption, u"F1");
    EXPECT_EQ(state.resultCode, 208);

    pending.kind = static_cast<std::uint8_t>(AssignmentKind::KeyboardKey);
    pending.action = kActionCombination;
    pending.keys[0] = 225;
    pending.keys[1] = 219;  // from a profile file: the F12 position's own code
    pending.count = 2;
    Capture().Show();
    EXPECT_EQ(view.caption, u"L_Shift+F12");
}

// Every way out of a capture removes the hook; without a key captured the slots and the count
// are those the capture started from, not an empty combination.
TEST_F(KeyCaptureTest, EveryWayOutRemovesTheHookAndAnEmptyCaptureRestoresTheSlots) {
    struct Case {
        const char* way;
        std::function<void(KeyCaptureTest&)> leave;
    };
    const Case cases[] = {
        {"second click", [](KeyCaptureTest& t) { t.ClickBox(false); }},
        {"focus lost or dialog closing", [](KeyCaptureTest& t) { t.Capture().End(); }},
        {"shown again", [](KeyCaptureTest& t) { t.Capture().Show(); }},
        {"capture destroyed", [](KeyCaptureTest& t) { t.capture.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        pending = KeyAssignment{};
        pending.kind = static_cast<std::uint8_t>(AssignmentKind::KeyboardKey);
        pending.action = kActionCombination;
        pending.keys[0] = 225;
        pending.keys[1] = 4;
        pending.count = 2;
        state.resultCode = kResultInPendingEntry;
        capture.reset();
        Capture().Show();
        const int removals = hook.removals;
        StartCapture();
        EXPECT_EQ(pending.keys[0], 0);
        EXPECT_EQ(view.caption, u"");
        c.leave(*this);
        EXPECT_FALSE(hook.IsInstalled());
        EXPECT_GT(hook.removals, removals);
        EXPECT_EQ(pending.keys[0], 225);
        EXPECT_EQ(pending.keys[1], 4);
        EXPECT_EQ(pending.count, 2);
        if (capture) {
            EXPECT_FALSE(view.boxOn);
            EXPECT_EQ(view.caption, u"L_Shift+A");
        }
        EXPECT_FALSE(hook.Press('A'));
    }
}

}  // namespace
}  // namespace tavrin
