#include "testing/fake_keyboard_hook.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin::testing {
namespace {

class Taker final : public KeyHookTarget {
public:
    bool OnHookedKey(HookedKey key) override {
        keys.push_back(key);
        return true;
    }
    std::vector<HookedKey> keys;
};

// The capture panel and the recorder rely on these: keys reach the one installed target with
// only the two flag bits, nothing arrives before an install or after a removal, and a refused
// install delivers nothing.
TEST(FakeKeyboardHookTest, DeliversToTheInstalledTargetOnly) {
    FakeKeyboardHook hook;
    Taker panel, recorder;
    EXPECT_FALSE(hook.Press(0x41));
    ASSERT_TRUE(hook.InstallKeyHook(panel));
    hook.Deliver({0x0D, 0xFFFFFFFFu});
    ASSERT_TRUE(hook.InstallKeyHook(recorder));
    hook.Tap(0x41);
    hook.RemoveKeyHook();
    EXPECT_FALSE(hook.Release(0x41));

    ASSERT_EQ(panel.keys.size(), 1u);
    EXPECT_EQ(panel.keys[0].flags, kHookedKeyFlagMask);
    ASSERT_EQ(recorder.keys.size(), 2u);
    EXPECT_EQ(recorder.keys[0].flags, 0u);
    EXPECT_EQ(recorder.keys[1].flags, kHookedKeyReleased);
    EXPECT_EQ(hook.installs, 2);
    EXPECT_EQ(hook.removals, 1);

    hook.refuseInstall = true;
    EXPECT_FALSE(hook.InstallKeyHook(panel));
    EXPECT_FALSE(hook.Press(0x42));
    EXPECT_EQ(panel.keys.size(), 1u);
}

}  // namespace
}  // namespace tavrin::testing
