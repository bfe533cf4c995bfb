// Register operations against a scripted peer: the request bytes on the wire, the reply
// checks and their outcomes.

#include "modbus/register_client.h"

#include <gtest/gtest.h>

#include "support/register_result_print.h"
#include "support/scripted_peer.h"

namespace {

using namespace std::chrono_literals;

// Each test scripts the peer's next answer, calls one client operation and compares the outcome.
// Read tests also check the caller's variable, which must change only on success, and several
// tests compare the request bytes the peer received. A test that scripts no answer gets a silent
// device. The link and the peer come from a base class, so they exist before the client is given
// the link and are still there when the client is destroyed.
class RegisterClientTest : public ::testing::Test, public LinkTest {
  protected:
    RegisterClientTest() { client.SetLink(&link); }
    CRegisterClient client;
};

TEST_F(RegisterClientTest, ReadRequestBytesAndValue) {
    // Address 1, function 3, two data bytes, then the value high byte first: 0x00EB is 235.
    // WithCrc appends the two CRC bytes.
    peer.AnswerNext(WithCrc({1, 3, 2, 0, 0xEB}));
    std::uint16_t value = 0;
    ASSERT_EQ(client.ReadReg16(0x0001, value), RegisterOutcome::Ok);
    EXPECT_EQ(value, 235);
    // The CRC bytes D5 CA are written out here, so the request is checked without relying on
    // WithCrc.
    EXPECT_EQ(peer.Requests().at(0), (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0xD5, 0xCA}));
}

TEST_F(RegisterClientTest, ReadReplyChecksGiveTheirOutcomes) {
    const Bytes good = WithCrc({1, 3, 2, 0x12, 0x34});
    Bytes swapped = good;
    // In this seven-byte frame the CRC is at indexes 5 and 6, so everything before it stays
    // correct and only the CRC order is wrong.
    std::swap(swapped[5], swapped[6]);
    struct Case {
        const char* name;
        std::vector<Burst> answer;
        RegisterResult result;
    };
    // CheckFailed is kept for a reply that has the expected form and a wrong CRC. A foreign
    // address, a missing part, or an exception frame with a bad CRC counts as no reply at all.
    const Case cases[] = {
        {"good", {Burst{good}}, RegisterOutcome::Ok},
        {"in two bursts 5 ms apart",
         {Burst{{1, 3, 2}}, Burst{{0x12, 0x34, good[5], good[6]}, 5ms}},
         RegisterOutcome::Ok},
        {"exception reply", {Burst{{0x01, 0x83, 0x02, 0xC0, 0xF1}}}, RegisterResult::Refused(2)},
        {"exception reply with a bad CRC",
         {Burst{{0x01, 0x83, 0x02, 0xC0, 0xF2}}},
         RegisterOutcome::NoReply},
        // Codes 00 and 80..FF are no Modbus exception: such a frame is no valid reply.
        {"exception code 00", {Burst{WithCrc({1, 0x83, 0x00})}}, RegisterOutcome::NoReply},
        {"exception code 80", {Burst{WithCrc({1, 0x83, 0x80})}}, RegisterOutcome::NoReply},
        {"CRC bytes swapped", {Burst{swapped}}, RegisterOutcome::CheckFailed},
        {"foreign address", {Burst{WithCrc({2, 3, 2, 0x12, 0x34})}}, RegisterOutcome::NoReply},
        {"three bytes", {Burst{{1, 3, 2}}}, RegisterOutcome::NoReply},
        {"valid CRC but no data bytes", {Burst{WithCrc({1, 3, 0})}}, RegisterOutcome::NoReply},
        {"garbage", {Burst{{0x55, 0xAA, 0x55, 0xAA, 0x00, 0xFF}}}, RegisterOutcome::NoReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One client and one peer serve every row, so bytes left over from one row, such as the
        // garbage, must not spoil the next.
        peer.AnswerNext(c.answer);
        std::uint16_t value = 0;
        // A function 3 reply does not name the register, so the same scripted frames fit whatever
        // register is asked for.
        EXPECT_EQ(client.ReadReg16(0x0010, value), c.result);
        if (c.result.ok()) {
            EXPECT_EQ(value, 0x1234);
        }
    }
}

TEST_F(RegisterClientTest, SilentDeviceGivesNoReplyAfterThePollLimit) {
    std::uint16_t value = 0;
    const auto start = std::chrono::steady_clock::now();
    // Nothing was scripted, so the peer stays silent and the client has to run into its own time
    // limit.
    EXPECT_EQ(client.ReadReg16(1, value), RegisterOutcome::NoReply);
    // Only the lower bound is checked, because a busy machine may make the wait longer but never
    // shorter.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 500ms);
}

TEST_F(RegisterClientTest, LateFrameFromAnEarlierRequestIsDrained) {
    peer.AnswerNext({Burst{WithCrc({1, 3, 2, 0, 1}), 600ms}});  // after the poll limit
    std::uint16_t value = 0;
    EXPECT_EQ(client.ReadReg16(1, value), RegisterOutcome::NoReply);
    // The first read took at least 500 ms, so with this pause at least 700 ms have passed and the
    // frame sent after 600 ms is waiting in the port.
    std::this_thread::sleep_for(200ms);
    peer.AnswerNext(WithCrc({1, 3, 2, 0, 2}));
    EXPECT_EQ(client.ReadReg16(1, value), RegisterOutcome::Ok);
    // The stale frame is well formed and carries 1. Without discarding old input before sending,
    // the second read would accept it and return 1.
    EXPECT_EQ(value, 2);
}

TEST_F(RegisterClientTest, WriteSingleComparesTheWholeEcho) {
    const Bytes request = WithCrc({1, 6, 0, 0x30, 0x01, 0x63});
    Bytes crcDiffers = request;
    // Byte 7 is the last of the eight, so address, function, register and value still match the
    // request.
    crcDiffers[7] ^= 0xFF;
    struct Case {
        const char* name;
        Bytes reply;
        RegisterResult result;
    };
    // A function 6 reply repeats the request, so any difference fails the check. The exception is
    // as long as the short reply, five bytes with its CRC, and is told apart by its function byte:
    // 0x86 is 6 with the high bit set. Three bytes are too few to count as a reply.
    const Case cases[] = {
        {"exact echo", request, RegisterOutcome::Ok},
        {"echo differing only in its CRC", crcDiffers, RegisterOutcome::CheckFailed},
        {"short reply", Bytes(request.begin(), request.begin() + 5), RegisterOutcome::CheckFailed},
        {"exception", WithCrc({1, 0x86, 2}), RegisterResult::Refused(2)},
        {"three bytes", {1, 6, 0}, RegisterOutcome::NoReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.AnswerNext(c.reply);
        EXPECT_EQ(client.WriteReg16(0x0030, 0x0163), c.result);
    }
    // Index 0 is the request of the first row; later rows only append to the list.
    EXPECT_EQ(peer.Requests().at(0), request);
}

TEST_F(RegisterClientTest, WriteMultipleRequestBytesAndReplyChecks) {
    // The reply to function 0x10 holds the start register and the register count but none of the
    // data written.
    peer.AnswerNext(WithCrc({1, 0x10, 0, 0x10, 0, 2}));
    EXPECT_EQ(client.WriteReg32(0x0010, 0x12345678), RegisterOutcome::Ok);
    // After the count of 2 registers come the byte count 4 and the value, high word first.
    EXPECT_EQ(peer.Requests().at(0), WithCrc({1, 0x10, 0, 0x10, 0, 2, 4, 0x12, 0x34, 0x56, 0x78}));

    peer.AnswerNext(WithCrc({1, 0x10, 0, 0x11, 0, 2}));  // does not repeat the register
    // The CRC is right but the frame confirms register 0x11, so it is not taken as the answer to a
    // write at 0x10. With the right register and a wrong CRC, as in the next write, the outcome is
    // CheckFailed instead.
    EXPECT_EQ(client.WriteRegPair(0x0010, 0xAAAA, 0x5555), RegisterOutcome::NoReply);
    peer.AnswerNext({1, 0x10, 0, 0x10, 0, 2, 0, 0});  // bad CRC
    EXPECT_EQ(client.WriteRegPair(0x0010, 0xAAAA, 0x5555), RegisterOutcome::CheckFailed);

    const std::uint16_t values[3] = {1, 2, 0xFFFF};
    peer.AnswerNext(WithCrc({1, 0x10, 0, 0x60, 0, 3}));
    EXPECT_EQ(client.WriteRegs(0x0060, 3, values), RegisterOutcome::Ok);
    // Three writes came before this one, so its request is number 3. That also shows that neither
    // failed write was sent again, since a repeat would shift the index.
    EXPECT_EQ(peer.Requests().at(3), WithCrc({1, 0x10, 0, 0x60, 0, 3, 6, 0, 1, 0, 2, 0xFF, 0xFF}));
}

TEST_F(RegisterClientTest, BlockReadTakesOnlyAReplyOfExactlyTheWordsAsked) {
    struct Case {
        const char* name;
        Bytes reply;
        RegisterResult result;
        // The words the reply claims to carry, which is its byte count divided by two, reported
        // even when the reply is refused. A count byte of 4 gives 2 although only one word
        // follows. It is 0 for a bad CRC, an exception or silence.
        std::uint16_t carried;
    };
    const Case cases[] = {
        {"exact", WithCrc({1, 3, 4, 0, 1, 0, 2}), RegisterOutcome::Ok, 2},
        {"more than asked", WithCrc({1, 3, 6, 0, 7, 0, 8, 0, 9}), RegisterOutcome::NoReply, 3},
        {"fewer than asked", WithCrc({1, 3, 2, 0, 5}), RegisterOutcome::NoReply, 1},
        {"count claims more than the frame holds", WithCrc({1, 3, 4, 0, 5}),
         RegisterOutcome::NoReply, 2},
        {"count claims less than the frame holds", WithCrc({1, 3, 2, 0, 5, 0, 6}),
         RegisterOutcome::NoReply, 1},
        {"bad CRC", {1, 3, 4, 0, 1, 0, 2, 0, 0}, RegisterOutcome::CheckFailed, 0},
        {"exception", WithCrc({1, 0x83, 2}), RegisterResult::Refused(2), 0},
        {"silent", {}, RegisterOutcome::NoReply, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One element more than the two words asked for, so a store past the requested count shows
        // up in out[2].
        std::uint16_t out[3] = {0xAAAA, 0xAAAA, 0xAAAA};
        // 99 matches no row, so the client has to set the count even when it has nothing to
        // report.
        std::uint16_t carried = 99;
        // An empty reply is not scripted at all, which leaves the peer silent.
        if (!c.reply.empty())
            peer.AnswerNext(c.reply);
        EXPECT_EQ(client.ReadRegs(0x0060, 2, out, {}, &carried), c.result);
        EXPECT_EQ(carried, c.carried);
        if (c.result.ok()) {
            EXPECT_EQ(out[0], 1);
            EXPECT_EQ(out[1], 2);
        } else {
            EXPECT_EQ(out[0], 0xAAAA) << "nothing is stored from a refused reply";
        }
        EXPECT_EQ(out[2], 0xAAAA);
    }
}

TEST_F(RegisterClientTest, SingleReadsRefuseAReplyOfTheWrongLength) {
    // The replies below carry the words 1 and 2, so a 7 that survives proves nothing was stored.
    std::uint16_t v16 = 7;
    peer.AnswerNext(WithCrc({1, 3, 4, 0, 1, 0, 2}));  // two words for a one-word read
    EXPECT_EQ(client.ReadReg16(1, v16), RegisterOutcome::NoReply);
    EXPECT_EQ(v16, 7);
    std::uint32_t v32 = 7;
    peer.AnswerNext(WithCrc({1, 3, 2, 0, 1}));  // one word for a two-word read
    EXPECT_EQ(client.ReadReg32(1, v32), RegisterOutcome::NoReply);
    EXPECT_EQ(v32, 7u);
}

TEST_F(RegisterClientTest, ReadsOfTwoRegistersAssembleHighWordFirst) {
    // 0x3F800000 is 1.0 as an IEEE single. With the words the other way round the result would be
    // 0x00003F80, a tiny number close to zero.
    peer.AnswerNext(WithCrc({1, 3, 4, 0x3F, 0x80, 0, 0}));
    float f = 0;
    EXPECT_EQ(client.ReadRegFloat(0x0020, f), RegisterOutcome::Ok);
    EXPECT_EQ(f, 1.0f);
    peer.AnswerNext(WithCrc({1, 3, 4, 0x12, 0x34, 0x56, 0x78}));
    std::uint32_t v = 0;
    EXPECT_EQ(client.ReadReg32(0x0020, v), RegisterOutcome::Ok);
    EXPECT_EQ(v, 0x12345678u);
}

// The record of one operation: what its requests met and the words its reads carried, so that
// what a page's read or write did is known without the traffic log.
TEST_F(RegisterClientTest, ARecordNotesEveryRequestOfTheOperation) {
    // Four operations follow: two good reads, one refused write and one read without an answer.
    // Their outcomes add up to the request count, 2 + 1 + 1 = 4.
    client.BeginRecord();
    std::uint16_t value = 0;
    std::uint16_t words[2] = {};
    peer.AnswerNext(WithCrc({1, 3, 2, 0x12, 0x34}));
    client.ReadReg16(0x30, value);
    peer.AnswerNext(WithCrc({1, 3, 4, 0, 1, 0, 2}));
    client.ReadRegs(0x40, 2, words);
    // 0x86 refuses the function 6 write with code 2, the number expected in the record's exception
    // field.
    peer.AnswerNext(Bytes{0x01, 0x86, 0x02, 0xC3, 0xA1});
    client.WriteReg16(0x30, 7);
    client.ReadReg16(0x31, value);  // silence
    const OperationRecord record = client.TakeRecord();
    EXPECT_EQ(record.requests, 4u);
    EXPECT_EQ(record.good, 2u);
    EXPECT_EQ(record.refused, 1u);
    EXPECT_EQ(record.exception, 2);
    EXPECT_EQ(record.noReply, 1u);
    EXPECT_FALSE(record.AllGood());
    // Only reads that succeeded are listed, each under its start register. The write to 0x30 and
    // the silent read of 0x31 leave no entry.
    EXPECT_EQ(record.reads, (std::vector<RegisterWords>{{0x30, {0x1234}}, {0x40, {1, 2}}}));

    // No record kept: nothing noted; a closed port is noted as such, with no request.
    peer.AnswerNext(WithCrc({1, 3, 2, 0x12, 0x34}));
    // TakeRecord above ended the recording, so even this successful read must not be counted.
    client.ReadReg16(0x30, value);
    EXPECT_EQ(client.TakeRecord().requests, 0u);
    // A client without a link reports the same state as one whose port is closed.
    client.SetLink(nullptr);
    client.BeginRecord();
    client.WriteReg16(0x30, 7);
    const OperationRecord closed = client.TakeRecord();
    EXPECT_EQ(closed.requests, 0u);
    EXPECT_TRUE(closed.portClosed);
}

TEST(RegisterClientClosed, EveryOperationFindsThePortClosedAndSendsNothing) {
    ScriptedPeer peer;
    CLink link;
    // The path leads to a live peer, so an operation that opened the port by itself would reach it
    // and leave a request in the list checked at the end.
    link.Port().SetParams(peer.DevicePath(), 8, 0, 0, 9600);  // never opened
    CRegisterClient client;
    client.SetLink(&link);
    std::uint16_t v16 = 0;
    std::uint32_t v32 = 0;
    float f = 0;
    std::uint16_t words[2] = {};
    EXPECT_EQ(client.ReadReg16(1, v16), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.ReadReg16Busy(1, v16), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.ReadReg32(1, v32), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.ReadRegFloat(1, f), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.ReadRegs(1, 2, words), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.WriteReg16(1, 1), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.WriteReg16Busy(1, 1), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.WriteReg32(1, 1), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.WriteRegPair(1, 1, 2), RegisterOutcome::PortClosed);
    EXPECT_EQ(client.WriteRegs(1, 2, words), RegisterOutcome::PortClosed);
    EXPECT_TRUE(peer.Requests().empty());
}

}  // namespace
