// What a bus still owes after a request went unanswered, and which requests must wait for it.

#include "link/owed_replies.h"

#include <gtest/gtest.h>

#include "support/scripted_peer.h"

namespace {

using namespace std::chrono_literals;
using Clock = OwedReplies::Clock;

const Bytes kRead48 = WithCrc({5, 3, 0, 48, 0, 1});
const Bytes kRead49 = WithCrc({5, 3, 0, 49, 0, 1});
const Bytes kRead48Two = WithCrc({5, 3, 0, 48, 0, 2});
const Bytes kWrite48 = WithCrc({5, 6, 0, 48, 0, 7});
const Bytes kRead48At6 = WithCrc({6, 3, 0, 48, 0, 1});
const Bytes kReplyOne = WithCrc({5, 3, 2, 0x04, 0x57});

TEST(OwedReplies, OnlyARequestWhoseReplyLooksTheSameWaits) {
    struct Case {
        const Bytes* next;
        bool waits;
    } cases[] = {
        {&kRead49, true},      // another register, a reply of the same shape
        {&kRead48, true},      // the same request again (a retry)
        {&kRead48Two, false},  // a reply of another length
        {&kWrite48, false},    // another function
        {&kRead48At6, false},  // another device
    };
    for (const Case& c : cases) {
        OwedReplies owed;
        const auto sent = Clock::now();
        owed.Owe(kRead48, sent, 500ms);
        EXPECT_EQ(owed.HoldUntil(*c.next, sent + 500ms).has_value(), c.waits)
            << testing::PrintToString(*c.next);
    }
}

TEST(OwedReplies, TheLateReplyPaysTheDebtAndTeachesHowLateTheDeviceIs) {
    OwedReplies owed;
    const auto sent = Clock::now();
    owed.Owe(kRead48, sent, 500ms);
    const auto until = owed.HoldUntil(kRead49, sent + 500ms);
    ASSERT_TRUE(until.has_value());
    EXPECT_GE(*until - sent, OwedReplies::kOwedTimeouts * 500ms);

    EXPECT_FALSE(owed.Pay(WithCrc({5, 3, 4, 0, 0, 0, 0}), sent + 900ms));  // not its shape
    EXPECT_TRUE(owed.IsOwed(kReplyOne));
    EXPECT_TRUE(owed.Pay(kReplyOne, sent + 1500ms));
    EXPECT_FALSE(owed.HoldUntil(kRead49, sent + 1500ms).has_value());
    EXPECT_EQ(owed.LatestSeen(5), 1500ms);

    // Having answered 1.5 s late once, the device's next owed reply is awaited for longer
    // than the timeouts alone would give it.
    const auto again = sent + 10s;
    owed.Owe(kRead48, again, 200ms);
    EXPECT_GE(*owed.HoldUntil(kRead49, again) - again, 3s);
}

TEST(OwedReplies, ADeviceThatNeverAnswersIsAwaitedOnlyOneTimeoutMoreAfterAFewTries) {
    OwedReplies owed;
    auto t = Clock::now();
    for (int i = 0; i < OwedReplies::kSilentAfter; ++i) {
        owed.Owe(kRead48, t, 100ms);
        const auto until = owed.HoldUntil(kRead49, t);
        ASSERT_TRUE(until.has_value());
        EXPECT_EQ(*until - t, OwedReplies::kOwedTimeouts * 100ms);
        t = *until;
        EXPECT_FALSE(owed.HoldUntil(kRead49, t).has_value());  // never came
    }
    const auto sent = t;
    owed.Owe(kRead48, sent, 100ms);
    EXPECT_EQ(*owed.HoldUntil(kRead49, sent) - sent, 200ms);
    // Heard again: it may be slow after all.
    owed.Heard(5);
    const auto later = sent + 1s;
    owed.Owe(kRead49, later, 100ms);
    EXPECT_EQ(*owed.HoldUntil(kRead48, later) - later, OwedReplies::kOwedTimeouts * 100ms);
}

TEST(OwedReplies, BroadcastsAndDiscoveryOweNothing) {
    OwedReplies owed;
    const auto sent = Clock::now();
    owed.Owe(WithCrc({0, 6, 0, 48, 0, 7}), sent, 500ms);
    owed.Owe(Bytes{0xFD, 0xFD, 0xFD, 0x01, 0x02}, sent, 500ms);
    EXPECT_FALSE(owed.HoldUntil(WithCrc({0, 6, 0, 48, 0, 7}), sent).has_value());
    EXPECT_FALSE(owed.HoldUntil(Bytes{0xFD, 0xFD, 0xFD, 0x01, 0x02}, sent).has_value());
}

}  // namespace
