// The Telnet and RFC 2217 codec: what the network may deliver, split anywhere, and what goes
// out.

#include "serial/telnet_codec.h"

#include <gtest/gtest.h>

#include "serial/rfc2217.h"

namespace serial::telnet {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Decoded {
    Bytes data;
    std::vector<Event> events;
};

Decoded DecodeInPieces(const Bytes& in, std::size_t piece) {
    Decoded out;
    Decoder decoder;
    for (std::size_t at = 0; at < in.size(); at += piece) {
        const std::size_t n = std::min(piece, in.size() - at);
        decoder.Feed(std::span<const std::uint8_t>(in.data() + at, n), out.data, out.events);
    }
    return out;
}

Event Sub(std::uint8_t option, Bytes payload) {
    return Event{Event::Kind::Subnegotiation, option, std::move(payload)};
}

TEST(TelnetDecoder, SeparatesDataFromCommandsHoweverTheStreamIsCut) {
    struct Case {
        const char* name;
        Bytes in;
        Bytes data;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"plain data", {0x01, 0x03, 0x02}, {0x01, 0x03, 0x02}, {}},
        {"doubled IAC is one 0xFF of data", {0x01, kIac, kIac, 0x02}, {0x01, 0xFF, 0x02}, {}},
        {"option requests",
         {0x10, kIac, kWill, kComPortOption, kIac, kDo, kBinary, 0x11},
         {0x10, 0x11},
         {Event{Event::Kind::Will, kComPortOption, {}}, Event{Event::Kind::Do, kBinary, {}}}},
        {"a subnegotiation with an escaped 0xFF in its value",
         {0x05, kIac, kSb, kComPortOption, 101, 0, 0, kIac, kIac, kIac, kSe, 0x06},
         {0x05, 0x06},
         {Sub(kComPortOption, {101, 0, 0, 0xFF})}},
        {"bare commands (NOP, go-ahead) carry no data",
         {kIac, 241, 0x07, kIac, 249},
         {0x07},
         {Event{Event::Kind::Command, 241, {}}, Event{Event::Kind::Command, 249, {}}}},
        {"a subnegotiation left without SE ends at the next command",
         {kIac, kSb, kComPortOption, 107, 0x30, kIac, kWill, kBinary, 0x42},
         {0x42},
         {Sub(kComPortOption, {107, 0x30}), Event{Event::Kind::Will, kBinary, {}}}},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, c.in.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const Decoded got = DecodeInPieces(c.in, piece);
            EXPECT_EQ(got.data, c.data);
            EXPECT_EQ(got.events, c.events);
        }
    }
}

TEST(TelnetDecoder, AnEndlessSubnegotiationKeepsOnlyItsStart) {
    Bytes in{kIac, kSb, kComPortOption};
    in.insert(in.end(), 10000, 0x55);
    in.insert(in.end(), {kIac, kSe, 0x01});
    const Decoded got = DecodeInPieces(in, 7);
    EXPECT_EQ(got.data, Bytes{0x01});
    ASSERT_EQ(got.events.size(), 1u);
    EXPECT_EQ(got.events[0].payload.size(), Decoder::kMaxSubnegotiation);
}

TEST(TelnetEscaping, DataRoundTripsThroughTheDecoder) {
    Bytes all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<std::uint8_t>(b));
    all.insert(all.end(), {0xFF, 0xFF, 0xFF});
    Bytes wire;
    AppendEscaped(all, wire);
    EXPECT_EQ(wire.size(), all.size() + 4);  // every 0xFF doubled
    const Decoded got = DecodeInPieces(wire, 5);
    EXPECT_EQ(got.data, all);
    EXPECT_TRUE(got.events.empty());
}

// Two ends that answer each other until nothing is left to say.
void Converse(Negotiator& a, Negotiator& b, Bytes fromA, Bytes fromB, int& messages) {
    Decoder toA;
    Decoder toB;
    while (!fromA.empty() || !fromB.empty()) {
        ASSERT_LT(++messages, 50) << "the negotiation does not end";
        Bytes data;
        std::vector<Event> events;
        toB.Feed(fromA, data, events);
        fromA.clear();
        for (const Event& e : events) {
            const Bytes answer = b.Answer(e);
            fromB.insert(fromB.end(), answer.begin(), answer.end());
        }
        events.clear();
        toA.Feed(fromB, data, events);
        fromB.clear();
        for (const Event& e : events) {
            const Bytes answer = a.Answer(e);
            fromA.insert(fromA.end(), answer.begin(), answer.end());
        }
        EXPECT_TRUE(data.empty());
    }
}

TEST(TelnetNegotiator, TwoEndsAgreeOnWhatBothAcceptAndStop) {
    Negotiator client({kBinary, kComPortOption}, {kBinary});
    Negotiator server({kBinary}, {kBinary, kComPortOption, kSuppressGoAhead});
    int messages = 0;
    Converse(client, server, client.Start(), server.Start(), messages);
    EXPECT_TRUE(client.Local(kComPortOption));
    EXPECT_TRUE(server.Remote(kComPortOption));
    EXPECT_TRUE(client.Local(kBinary));
    EXPECT_TRUE(client.Remote(kBinary));
    EXPECT_FALSE(client.Local(kSuppressGoAhead));  // asked for, refused
    EXPECT_FALSE(server.Remote(kSuppressGoAhead));
}

TEST(TelnetNegotiator, RefusesWhatItDoesNotKnowAndAnswersOnce) {
    Negotiator n({kComPortOption}, {});
    EXPECT_EQ(n.Answer(Event{Event::Kind::Do, 24, {}}), (Bytes{kIac, kWont, 24}));
    EXPECT_EQ(n.Answer(Event{Event::Kind::Will, 1, {}}), (Bytes{kIac, kDont, 1}));
    EXPECT_EQ(n.Answer(Event{Event::Kind::Do, kComPortOption, {}}),
              (Bytes{kIac, kWill, kComPortOption}));
    EXPECT_TRUE(n.Answer(Event{Event::Kind::Do, kComPortOption, {}}).empty());
    EXPECT_EQ(n.Answer(Event{Event::Kind::Dont, kComPortOption, {}}),
              (Bytes{kIac, kWont, kComPortOption}));
    EXPECT_FALSE(n.Local(kComPortOption));
}

TEST(Rfc2217, LineRequestsAreTheFiveCommandsWithTheirCodes) {
    LineSettings s;
    s.baudRate = 19200;  // 0x00004B00
    s.dataBits = 7;
    s.parity = Parity::Even;
    s.stopBits = StopBits::Two;
    const Bytes expected{kIac, kSb, 44, 1, 0x00, 0x00, 0x4B, 0x00, kIac, kSe,  //
                         kIac, kSb, 44, 2, 7,    kIac, kSe,                    //
                         kIac, kSb, 44, 3, 3,    kIac, kSe,                    //
                         kIac, kSb, 44, 4, 2,    kIac, kSe,                    //
                         kIac, kSb, 44, 5, 1,    kIac, kSe};
    EXPECT_EQ(rfc2217::LineRequests(s), expected);
}

TEST(Rfc2217, ABaudRateHoldingAnIacByteIsEscaped) {
    const Bytes wire = rfc2217::Request(rfc2217::kSetBaudRate, rfc2217::BigEndian32(0x0001C2FF));
    const Decoded got = DecodeInPieces(wire, 1);
    ASSERT_EQ(got.events.size(), 1u);
    EXPECT_EQ(got.events[0].payload, (Bytes{1, 0x00, 0x01, 0xC2, 0xFF}));
    EXPECT_EQ(rfc2217::ReadBigEndian32(std::span(got.events[0].payload).subspan(1)), 0x0001C2FFu);
}

TEST(Rfc2217, CodesGoBothWays) {
    for (Parity p : {Parity::None, Parity::Odd, Parity::Even, Parity::Mark, Parity::Space})
        EXPECT_EQ(rfc2217::ParityOfCode(rfc2217::ParityCode(p)), p);
    for (StopBits s : {StopBits::One, StopBits::OnePointFive, StopBits::Two})
        EXPECT_EQ(rfc2217::StopBitsOfCode(rfc2217::StopSizeCode(s)), s);
    EXPECT_FALSE(rfc2217::ParityOfCode(0));
    EXPECT_FALSE(rfc2217::StopBitsOfCode(4));
    ModemLines lines;
    lines.cts = lines.dcd = true;
    EXPECT_EQ(rfc2217::ModemStateOf(lines), 0x90);
    EXPECT_EQ(rfc2217::ModemLinesOfState(0x90), lines);
}

}  // namespace
}  // namespace serial::telnet
