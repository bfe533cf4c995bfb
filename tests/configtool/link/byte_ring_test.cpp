#include "link/byte_ring.h"

#include <gtest/gtest.h>

TEST(ByteRing, HoldsAtMost4095AndDropsTheNextByte) {
    CByteRing ring;
    for (int i = 0; i < 4095; ++i)
        ring.Push(static_cast<std::uint8_t>(i));
    EXPECT_EQ(ring.Count(), 4095);
    const std::uint16_t head = ring.Push(0xEE);
    EXPECT_EQ(ring.Count(), 4095);
    EXPECT_EQ(head, 4095);
    for (int i = 0; i < 4095; ++i)
        ASSERT_EQ(ring.Pop(), static_cast<std::uint8_t>(i));
    EXPECT_EQ(ring.Count(), 0);
}

TEST(ByteRing, IndexesWrapAround) {
    CByteRing ring;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i)
            ring.Push(static_cast<std::uint8_t>(i * 7));
        ASSERT_EQ(ring.Count(), 3000);
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(ring.Pop(), static_cast<std::uint8_t>(i * 7));
    }
}
