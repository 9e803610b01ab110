#pragma once
// The program's one system-wide keyboard hook, as the key capture panel and the macro recorder
// see it. While it is installed every key press and release of the desktop goes to its target
// instead of to any application; the Win32 shell does that with a low-level keyboard hook that
// posts each key to the target's window, whose handler hands it on here. Tests deliver keys
// through a fake.
#include <cstdint>

namespace tavrin {

// Flag bits of a hooked key, as the platform's low-level hook reports them; nothing else of
// the platform's flag word is delivered.
inline constexpr std::uint32_t kHookedKeyExtended = 0x01;
inline constexpr std::uint32_t kHookedKeyReleased = 0x80;
inline constexpr std::uint32_t kHookedKeyFlagMask = kHookedKeyExtended | kHookedKeyReleased;

struct HookedKey {
    std::uint32_t virtualKey = 0;
    std::uint32_t flags = 0;  // kHookedKeyExtended, kHookedKeyReleased
};

// Whoever installed the hook: the key capture panel or the macro manager.
class KeyHookTarget {
public:
    virtual ~KeyHookTarget() = default;
    // One key of the desktop; true when the target took it, false when it dropped it.
    virtual bool OnHookedKey(HookedKey key) = 0;
};

class KeyboardHook {
public:
    virtual ~KeyboardHook() = default;
    // Installs the hook for `target`, which then receives every key until RemoveKeyHook; a
    // second install moves the keys to the new target. False when the platform refused the hook:
    // then no key arrives at all.
    virtual bool InstallKeyHook(KeyHookTarget& target) = 0;
    // Ends the delivery; harmless when nothing is installed.
    virtual void RemoveKeyHook() = 0;
    virtual bool IsInstalled() const = 0;
};

}  // namespace tavrin
