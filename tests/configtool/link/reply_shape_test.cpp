/*
 * Runs IsCompleteReply over a table of requests and received bytes. It answers from the request as
 * well as the bytes: the expected address, function and length come from the request, so a frame
 * with a sound CRC can still be refused.
 */
#include "link/reply_shape.h"

#include <gtest/gtest.h>

#include "support/scripted_peer.h"

TEST(ReplyShape, KnowsWhenTheReplyToARequestIsComplete) {
    const Bytes read2 = WithCrc({1, 3, 0, 0x10, 0, 2});
    const Bytes write06 = WithCrc({1, 6, 0, 0x30, 1, 0x63});
    const Bytes write16 = WithCrc({1, 0x10, 0, 0x10, 0, 2, 4, 0x12, 0x34, 0x56, 0x78});
    const Bytes query = WithCrc({0xFD, 0xFD, 0xFD, 0, 0});
    struct Case {
        const char* name;
        const Bytes& request;
        Bytes staged;
        bool complete;
    };
    // Two registers make a byte count of 4, so the complete frame has 3 + 4 + 2 = 9 bytes. The
    // replies with byte counts 2 and 6 carry a valid CRC and are refused because read2 asked for
    // two registers.
    const Bytes readReply = WithCrc({1, 3, 4, 0, 1, 0, 2});
    const Case cases[] = {
        {"read reply", read2, readReply, true},
        {"read reply, one byte short", read2, Bytes(readReply.begin(), readReply.end() - 1), false},
        {"read reply, bad CRC", read2, {1, 3, 4, 0, 1, 0, 2, 0, 0}, false},
        {"read reply of another register count", read2, WithCrc({1, 3, 2, 0, 1}), false},
        {"read reply of another register count, longer", read2,
         WithCrc({1, 3, 6, 0, 1, 0, 2, 0, 3}), false},
        {"exception", read2, WithCrc({1, 0x83, 2}), true},
        {"foreign address", read2, WithCrc({2, 3, 4, 0, 1, 0, 2}), false},
        {"other function", read2, WithCrc({1, 4, 4, 0, 1, 0, 2}), false},
        {"write echo", write06, write06, true},
        {"function 16 reply", write16, WithCrc({1, 0x10, 0, 0x10, 0, 2}), true},
        {"discovery reply", query, WithCrc({0xFD, 0xFD, 0xFD, 3, 5}), true},
        {"discovery, garbage", query, WithCrc({0xFD, 0xFE, 0xFD, 3, 5}), false},
        {"nothing yet", read2, {}, false},
        {"just the address", read2, {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCompleteReply(c.request, c.staged), c.complete);
    }
}
