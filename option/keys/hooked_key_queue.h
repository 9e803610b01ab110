#pragma once
// The keys the hook procedure saw and the target has not had yet, in their order. The hook
// window's message only says "a key is waiting": its parameters are not read, because any
// process can post that message to the window and would otherwise type into a running capture
// or recording. A fixed ring, since the hook procedure must not allocate or throw.
#include <array>
#include <cstddef>
#include <optional>

#include "option/keys/keyboard_hook.h"

namespace tavrin {

class HookedKeyQueue {
public:
    // Far more than a thread that handles its messages ever leaves waiting; keys beyond it are
    // dropped (and still kept from the other programs).
    static constexpr std::size_t kCapacity = 64;

    // False, keeping nothing, when the queue is full or the key is no key: virtual keys run
    // 1..254, and only the flags a hooked key carries are kept.
    bool Push(HookedKey key) noexcept {
        if (key.virtualKey < 1 || key.virtualKey > 254 || count_ == kCapacity) return false;
        keys_[(first_ + count_) % kCapacity] = {key.virtualKey, key.flags & kHookedKeyFlagMask};
        ++count_;
        return true;
    }
    std::optional<HookedKey> Pop() noexcept {
        if (count_ == 0) return std::nullopt;
        const HookedKey key = keys_[first_];
        first_ = (first_ + 1) % kCapacity;
        --count_;
        return key;
    }
    void Clear() noexcept { first_ = count_ = 0; }
    std::size_t Size() const noexcept { return count_; }

private:
    std::array<HookedKey, kCapacity> keys_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

}  // namespace tavrin
