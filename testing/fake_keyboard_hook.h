#pragma once
// The keyboard hook of the tests: keys are delivered by the test, to the installed target
// only, as the platform's hook would deliver what the user types. It also counts installs and
// removals, so a test sees that every way out of capturing or recording removed the hook.
#include <cstdint>
#include <vector>

#include "option/keys/keyboard_hook.h"

namespace tavrin::testing {

class FakeKeyboardHook final : public KeyboardHook {
public:
    bool InstallKeyHook(KeyHookTarget& target) override {
        ++installs;
        if (refuseInstall) return false;
        target_ = &target;
        return true;
    }
    void RemoveKeyHook() override {
        ++removals;
        target_ = nullptr;
    }
    bool IsInstalled() const override { return target_ != nullptr; }
    KeyHookTarget* Target() const { return target_; }

    // A key as the hook reports it. Returns what the target answered; false when no hook is
    // installed (the key went to the focused application instead).
    bool Deliver(HookedKey key) {
        delivered.push_back(key);
        if (target_ == nullptr) return false;
        return target_->OnHookedKey({key.virtualKey, key.flags & kHookedKeyFlagMask});
    }
    bool Press(std::uint32_t virtualKey, bool extended = false) {
        return Deliver({virtualKey, extended ? kHookedKeyExtended : 0u});
    }
    bool Release(std::uint32_t virtualKey, bool extended = false) {
        return Deliver({virtualKey, kHookedKeyReleased | (extended ? kHookedKeyExtended : 0u)});
    }
    // Press and release, as a tap of the key.
    void Tap(std::uint32_t virtualKey, bool extended = false) {
        Press(virtualKey, extended);
        Release(virtualKey, extended);
    }

    bool refuseInstall = false;  // the platform refused the hook
    int installs = 0;
    int removals = 0;
    std::vector<HookedKey> delivered;

private:
    KeyHookTarget* target_ = nullptr;
};

}  // namespace tavrin::testing
