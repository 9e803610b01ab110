#include "option/keys/hooked_key_queue.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(HookedKeyQueueTest, KeysComeOutInTheirOrderAcrossTheRingsEndAndNoKeyIsTakenIn) {
    HookedKeyQueue queue;
    EXPECT_FALSE(queue.Pop());
    for (const std::uint32_t refused : {0u, 255u, 0x10000u, 0xFFFFFFFFu}) EXPECT_FALSE(queue.Push({refused, 0}));
    // Round the ring twice: the order holds where the end wraps to the start.
    for (std::uint32_t round = 0; round < 2 * HookedKeyQueue::kCapacity; round += 40) {
        for (std::uint32_t k = 0; k < 40; ++k) ASSERT_TRUE(queue.Push({1 + (round + k) % 254, 0xFFu}));
        for (std::uint32_t k = 0; k < 40; ++k) {
            const auto key = queue.Pop();
            ASSERT_TRUE(key);
            EXPECT_EQ(key->virtualKey, 1 + (round + k) % 254);
            EXPECT_EQ(key->flags, kHookedKeyFlagMask) << "flags beyond the hooked key's";
        }
    }
    for (std::size_t k = 0; k < HookedKeyQueue::kCapacity; ++k) ASSERT_TRUE(queue.Push({65, 0}));
    EXPECT_FALSE(queue.Push({66, 0})) << "a full queue takes no more";
    EXPECT_EQ(queue.Size(), HookedKeyQueue::kCapacity);
    queue.Clear();
    EXPECT_FALSE(queue.Pop());
}

}  // namespace
}  // namespace tavrin
