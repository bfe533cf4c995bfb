// The device's answers without any I/O: frames in, replies out, time passed in.

#include "device.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "crc16.h"
#include "frame.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Takes the frame by value, so a caller's vector keeps its CRC-less form and the case tables can
// list frames without CRC bytes.
Bytes WithCrc(Bytes frame) {
    AppendCrc(frame);
    return frame;
}

// Runs one device in memory for each test. Tests call Make first, then Send frames or reach
// device_ directly; address 1 and 9600 baud are the starting point for them all.
class DeviceTest : public testing::Test {
  protected:
    // Replaces the device outright, so faults, register writes and changed settings from an
    // earlier case are gone. The profile name has to be one FindProfile knows, because the result
    // is dereferenced at once.
    void Make(const char* profile, bool live = false) {
        DeviceSettings settings;
        settings.address = 1;
        settings.baudRate = 9600;
        settings.liveValues = live;
        device_ = std::make_unique<Device>(*FindProfile(profile), settings, t0_);
    }
    // The offset counts from t0_, not from the previous call, so two sends without it happen at
    // the same instant. lineBaud is the speed the frame arrives at, which may differ from the
    // device's own.
    Response Send(const Bytes& frame, std::chrono::seconds later = 0s,
                  std::uint32_t lineBaud = 9600) {
        return device_->Handle(frame, lineBaud, t0_ + later);
    }

    // Read once per test; later moments are offsets from it, so hours of device time pass without
    // waiting.
    SteadyTime t0_ = std::chrono::steady_clock::now();
    std::unique_ptr<Device> device_;
};

// An exception reply repeats the function code with 0x80 added, followed by a reason: function 4
// comes back as 0x84 with code 1 for an unknown function, while 2 stands for a bad address and 3
// for a bad value. The gap case reads 48 to 53, which crosses register 51, shown off the map by
// the case before it. Count 126 is one above the Modbus read limit of 125.
TEST_F(DeviceTest, ModbusRequestsAndReplies) {
    struct Case {
        const char* name;
        const char* profile;
        Bytes request;  // without CRC
        Bytes reply;    // without CRC; empty: silent
        std::uint16_t checkReg = 0;
        // An int rather than a register type, so -1 lies outside 0 to 65535 and cannot be mistaken
        // for a value. Refused writes use 0 here to show that the register kept its old content.
        int checkValue = -1;  // register value afterwards, when not -1
    } const cases[] = {
        {"read humidity and temperature",
         "th-display",
         {1, 3, 0, 0, 0, 2},
         {1, 3, 4, 0x02, 0x28, 0x00, 0xEB}},
        {"read alarm limits",
         "th-display",
         {1, 3, 0, 48, 0, 3},
         {1, 3, 6, 0x01, 0x5E, 0, 50, 0, 10}},
        {"write one register",
         "th-display",
         {1, 6, 0, 48, 0xFF, 0xCC},
         {1, 6, 0, 48, 0xFF, 0xCC},
         48,
         0xFFCC},
        {"write two registers",
         "th-display",
         {1, 16, 0, 80, 0, 2, 4, 0, 5, 0xFF, 0xFB},
         {1, 16, 0, 80, 0, 2},
         81,
         0xFFFB},
        {"unknown function", "th-display", {1, 4, 0, 0, 0, 1}, {1, 0x84, 1}},
        {"register off the map", "th-display", {1, 3, 0, 51, 0, 1}, {1, 0x83, 2}},
        {"range across a gap", "th-display", {1, 3, 0, 48, 0, 6}, {1, 0x83, 2}},
        {"write off the map", "temperature", {1, 6, 0, 0, 0, 1}, {1, 0x86, 2}, 0, 0},
        {"count 0", "th-display", {1, 3, 0, 0, 0, 0}, {1, 0x83, 3}},
        {"count 126", "generic", {1, 3, 0, 0, 0, 126}, {1, 0x83, 3}},
        {"byte count disagrees", "th-display", {1, 16, 0, 80, 0, 2, 2, 0, 5}, {1, 0x90, 3}, 80, 0},
        {"invalid clock month", "th-display", {1, 6, 0, 97, 0, 13}, {1, 0x86, 3}},
        {"generic, any register", "generic", {1, 3, 0x12, 0x34, 0, 1}, {1, 3, 2, 0, 0}},
        {"generic, last register",
         "generic",
         {1, 6, 0xFF, 0xFF, 0x12, 0x34},
         {1, 6, 0xFF, 0xFF, 0x12, 0x34},
         0xFFFF,
         0x1234},
        {"past the last register", "generic", {1, 3, 0xFF, 0xFF, 0, 2}, {1, 0x83, 2}},
        {"other address", "th-display", {2, 3, 0, 0, 0, 1}, {}},
        {"broadcast", "generic", {0, 6, 0, 5, 0, 1}, {}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device per case keeps one case's write from changing what the next one reads.
        Make(c.profile);
        Response r = Send(WithCrc(c.request));
        // Silence must bypass WithCrc: the CRC of no data is 0xFFFF, so an empty vector would
        // become the two bytes FF FF and never equal an empty reply.
        EXPECT_EQ(r.bytes, c.reply.empty() ? Bytes{} : WithCrc(c.reply)) << r.note;
        if (!r.bytes.empty()) {
            EXPECT_EQ(r.baudRate, 9600u);
            EXPECT_EQ(r.turnaround, 5ms);
        }
        if (c.checkValue >= 0) {
            // Read at t0_ with live values off, so the number is what the request left behind. The
            // broadcast case expects 0 in register 5 although its frame carried 1.
            EXPECT_EQ(device_->Get(c.checkReg, t0_), c.checkValue);
        }
    }
}

TEST_F(DeviceTest, IgnoresWhatARealDeviceCannotUnderstand) {
    Make("th-display");
    Bytes good = WithCrc({1, 3, 0, 1, 0, 1});
    Bytes badCrc = good;
    // One flipped bit in the last CRC byte is enough to make the frame invalid.
    badCrc.back() ^= 1;
    // The CRC is correct here, so only the length is wrong: a read request has 8 bytes including
    // CRC, this one has 9.
    Bytes tooLong = WithCrc({1, 3, 0, 1, 0, 1, 0});
    const Bytes cases[] = {badCrc, tooLong, {1}, {1, 3, 0}, Bytes(300, 0xFF), {}};
    for (const Bytes& frame : cases) {
        SCOPED_TRACE(testing::PrintToString(frame));
        EXPECT_TRUE(Send(frame).bytes.empty());
    }
    EXPECT_TRUE(Send(good, 0s, 4800).bytes.empty()) << "wrong line speed";
    // The same frame is answered at the right speed, which shows that the silences above come from
    // the frames and the line speed, not from a device that never answers.
    EXPECT_FALSE(Send(good, 0s, 9600).bytes.empty());
}

// The replies to the random frames are not inspected; the test is that handling them does not
// crash and that the device still answers afterwards.
TEST_F(DeviceTest, SurvivesRandomFrames) {
    Make("th-display", true);
    // The fixed seed repeats the same frames on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        Bytes frame(random() % 40);
        for (auto& b : frame)
            b = static_cast<std::uint8_t>(random());
        // Purely random bytes would rarely get past the address and CRC checks, so every third
        // frame, if long enough, is steered further in. Four bytes are the minimum because two are
        // cut off below and frame[1] must still exist.
        if (i % 3 == 0 && frame.size() >= 4) {
            frame[0] = 1;  // aim at the device, with a valid CRC half the time
            frame.erase(frame.end() - 2, frame.end());
            frame[1] = std::array<std::uint8_t, 4>{3, 6, 16, 0x2B}[random() % 4];
            if (random() % 2)
                AppendCrc(frame);
        }
        // Time advances by a second per frame, up to 19999 s, so live values and the clock are
        // also exercised at changing times.
        Send(frame, std::chrono::seconds(i));
    }
    // Only the size is checked, since random writes may have changed register 48: address,
    // function, byte count, two data bytes and two CRC bytes make 7.
    EXPECT_EQ(Send(WithCrc({1, 3, 0, 48, 0, 1})).bytes.size(), 7u);
}

// The steps share one device and build on each other: the address becomes 7 first, and the baud
// rate replies further down already carry that 7. Reordering them changes the expected bytes.
TEST_F(DeviceTest, DiscoveryProtocol) {
    Make("th-display");
    // The CRC is spelled out as E9 88 instead of being computed, so the query does not depend on
    // AppendCrc.
    const Bytes query{0xFD, 0xFD, 0xFD, 0x00, 0x00, 0xE9, 0x88};
    // The reply holds the baud rate code and then the address: code 3 is 9600, address 1.
    EXPECT_EQ(Send(query).bytes, WithCrc({0xFD, 0xFD, 0xFD, 3, 1}));
    EXPECT_TRUE(Send(query, 0s, 4800).bytes.empty()) << "another speed";
    EXPECT_TRUE(Send(WithCrc({0xFD, 0xFD, 0xFD, 3, 5})).bytes.empty()) << "code and address";

    // Set address: answered with the new address, which is then the device's.
    EXPECT_EQ(Send(WithCrc({0xFD, 0xFD, 0xFD, 0, 7})).bytes, WithCrc({0xFD, 0xFD, 0xFD, 3, 7}));
    // The old address falls silent as soon as the new one is set.
    EXPECT_TRUE(Send(WithCrc({1, 3, 0, 1, 0, 1})).bytes.empty());
    EXPECT_FALSE(Send(WithCrc({7, 3, 0, 1, 0, 1})).bytes.empty());

    // Codes without a rate are refused by silence and change nothing.
    for (std::uint8_t code : {std::uint8_t{9}, std::uint8_t{0x55}}) {
        EXPECT_TRUE(Send(WithCrc({0xFD, 0xFD, 0xFD, code, 0})).bytes.empty());
    }
    EXPECT_EQ(device_->settings().baudRate, 9600u);

    // Set baud: the reply leaves at the old speed with the new code; then the new speed rules.
    Response r = Send(WithCrc({0xFD, 0xFD, 0xFD, 7, 0}));
    // Code 7 is 115200, and the second 7 is the address set earlier.
    EXPECT_EQ(r.bytes, WithCrc({0xFD, 0xFD, 0xFD, 7, 7}));
    EXPECT_EQ(r.baudRate, 9600u);
    // Both directions are checked: the old speed no longer gets an answer, and the new one does.
    EXPECT_TRUE(Send(query, 0s, 9600).bytes.empty());
    EXPECT_EQ(Send(query, 0s, 115200).bytes, WithCrc({0xFD, 0xFD, 0xFD, 7, 7}));
}

// Each fault is applied to the same read of register 1, whose normal value is 0xEB (235), so the
// expected replies differ only in what the fault changes.
TEST_F(DeviceTest, FaultsShapeTheReply) {
    const Bytes request = WithCrc({1, 3, 0, 1, 0, 1});
    const Bytes normal = WithCrc({1, 3, 2, 0, 0xEB});
    struct Case {
        const char* name;
        Fault fault;
        Bytes reply;
    } const cases[] = {
        {"no reply", Fault::NoReply(), {}},
        {"foreign address", Fault::FromAddress(9), WithCrc({9, 3, 2, 0, 0xEB})},
        {"exception", Fault::Exception(4), WithCrc({1, 0x83, 4})},
        {"garbage", Fault::Garbage({0xAA, 0x55}),
         [&] {
             // The extra bytes come after the CRC, so the frame itself stays intact and is
             // followed by noise.
             Bytes b = normal;
             b.insert(b.end(), {0xAA, 0x55});
             return b;
         }()},
        {"split", Fault::Split(3, 20ms), normal},
        {"slow", Fault::SlowTurnaround(300ms), normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make("th-display");
        device_->SetFault(c.fault);
        Response r = Send(request);
        EXPECT_EQ(r.bytes, c.reply);
        // Without a reply there is no split or delay to compare.
        if (r.bytes.empty())
            continue;
        // Expected values are taken from the fault itself, so cases other than the split one also
        // check that no split appears where none was asked for. A fault without a turnaround
        // leaves the usual 5 ms.
        EXPECT_EQ(r.splitAt, c.fault.splitAt);
        EXPECT_EQ(r.splitGap, c.fault.splitGap);
        EXPECT_EQ(r.turnaround, c.fault.turnaround.value_or(5ms));
    }

    Make("th-display");
    device_->SetFault(Fault::BadCrc());
    Response r = Send(request);
    // The altered CRC bytes are not predicted, only that they no longer match. The size has to be
    // asserted first, because std::equal walks r.bytes for as long as normal lasts.
    ASSERT_EQ(r.bytes.size(), normal.size());
    EXPECT_TRUE(std::equal(normal.begin(), normal.end() - 2, r.bytes.begin()));
    EXPECT_FALSE(CrcMatches(r.bytes));
}

TEST_F(DeviceTest, ReshapedReadRepliesKeepAValidCrc) {
    // Registers 48-50 of th-display hold 350, 50, 10.
    const Bytes request = WithCrc({1, 3, 0, 48, 0, 3});
    const Bytes data{0x01, 0x5E, 0x00, 0x32, 0x00, 0x0A};
    // Byte count and data length are separate so that they can disagree; data beyond the six real
    // bytes is filled with zeros. The CRC is computed last, over the frame as sent, so a receiver
    // can detect the fault only from its length fields.
    auto reply = [&](std::uint8_t byteCount, std::size_t dataBytes) {
        Bytes b{1, 3, byteCount};
        for (std::size_t i = 0; i < dataBytes; ++i)
            b.push_back(i < data.size() ? data[i] : 0);
        return WithCrc(b);
    };
    // The normal reply has 6 data bytes. ShortReply lowers count and data together, by 2 unless
    // told otherwise and not below 0. WrongDataLength changes only the data and WrongByteCount
    // only the count, so 6 + 400 is held at 255, the most one byte can carry.
    struct Case {
        const char* name;
        Fault fault;
        Bytes reply;
    } const cases[] = {
        {"one register short", Fault::ShortReply(), reply(4, 4)},
        {"one byte short", Fault::ShortReply(1), reply(5, 5)},
        {"no data at all", Fault::ShortReply(6), reply(0, 0)},
        {"more missing than there is", Fault::ShortReply(40), reply(0, 0)},
        {"count right, data short", Fault::WrongDataLength(-2), reply(6, 4)},
        {"count right, data long", Fault::WrongDataLength(3), reply(6, 9)},
        {"data right, count high", Fault::WrongByteCount(2), reply(8, 6)},
        {"data right, count low", Fault::WrongByteCount(-1), reply(5, 6)},
        {"count clamped at 255", Fault::WrongByteCount(400), reply(255, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make("th-display");
        device_->SetFault(c.fault);
        EXPECT_EQ(Send(request).bytes, c.reply);
    }

    // Counted, and kept for reads: a write in between is answered normally and does not use
    // the fault up.
    Make("th-display");
    // The two faults cut different amounts so that the replies tell which one acted: the register
    // fault leaves 6 - 4 = 2 data bytes.
    device_->SetRegisterFault(50, Fault::ShortReply(4).Times(1));
    device_->SetFault(Fault::ShortReply().Times(1));
    EXPECT_EQ(Send(WithCrc({1, 6, 0, 50, 0, 10})).bytes, WithCrc({1, 6, 0, 50, 0, 10}));
    EXPECT_EQ(Send(request).bytes, reply(2, 2)) << "the register fault first";
    // The register fault is spent, so the global one takes this read and cuts its only register, 2
    // - 2 = 0 bytes.
    EXPECT_EQ(Send(WithCrc({1, 3, 0, 48, 0, 1})).bytes, WithCrc({1, 3, 0}));
    // Both counts are used up, so the full reply returns.
    EXPECT_EQ(Send(request).bytes, reply(6, 6));
    // Combined with another part it is an ordinary fault: the write takes it.
    Fault shortAndForeign = Fault::ShortReply();
    shortAndForeign.replyAddress = 9;
    device_->SetFault(std::move(shortAndForeign));
    EXPECT_EQ(Send(WithCrc({1, 3, 0, 48, 0, 1})).bytes, WithCrc({9, 3, 0}));
    // The write reply gets the foreign address but is not shortened.
    EXPECT_EQ(Send(WithCrc({1, 6, 0, 50, 0, 10})).bytes, WithCrc({9, 6, 0, 50, 0, 10}));
    device_->SetFault(Fault::ShortReply());
    EXPECT_EQ(Send(WithCrc({1, 3, 0, 48, 0, 0})).bytes, WithCrc({1, 0x83, 3}))
        << "an exception reply is not reshaped";
}

TEST_F(DeviceTest, RegisterFaultsCountsAndPrecedence) {
    Make("th-display");
    device_->SetFault(Fault::Exception(4));
    // Set alongside a global fault without a count, so the replies show both which one wins and
    // what remains once this one is spent.
    device_->SetRegisterFault(49, Fault::NoReply().Times(1));
    // The register fault wins for a request covering 49, once; then the global one applies.
    EXPECT_TRUE(Send(WithCrc({1, 6, 0, 49, 0, 99})).bytes.empty());
    EXPECT_EQ(device_->Get(49, t0_), 50) << "a request the device did not hear is not executed";
    EXPECT_EQ(Send(WithCrc({1, 3, 0, 48, 0, 3})).bytes, WithCrc({1, 0x83, 4}));
    device_->ClearFaults();
    device_->SetRegisterFault(49, Fault::BadCrc());
    // A register fault acts only when the requested range includes its register: 48 alone misses
    // 49, two registers from 48 reach it.
    EXPECT_TRUE(CrcMatches(Send(WithCrc({1, 3, 0, 48, 0, 1})).bytes)) << "48 alone is healthy";
    EXPECT_FALSE(CrcMatches(Send(WithCrc({1, 3, 0, 48, 0, 2})).bytes));
    // Discovery answers through global faults only.
    device_->SetFault(Fault::NoReply().Times(1));
    const Bytes query{0xFD, 0xFD, 0xFD, 0x00, 0x00, 0xE9, 0x88};
    EXPECT_TRUE(Send(query).bytes.empty());
    // The global fault was good for one reply. The fault on register 49 is still set, yet the
    // query is answered.
    EXPECT_FALSE(Send(query).bytes.empty());
}

// Registers 96 to 102 hold year, month, day, hour, minute, second and weekday. In the first case
// 23:59:58 plus 3 s passes midnight to 00:00:01; 2024 is a leap year, so the day becomes 29
// February, and weekday 3 becomes 4. Weekday 7 wraps to 1, while 9 is kept as written.
TEST_F(DeviceTest, ClockTicksAndRollsOver) {
    struct Case {
        std::array<std::uint16_t, 7> set;
        std::chrono::seconds later;
        std::array<std::uint16_t, 7> expected;
    } const cases[] = {
        {{2024, 2, 28, 23, 59, 58, 3}, 3s, {2024, 2, 29, 0, 0, 1, 4}},
        {{2023, 12, 31, 23, 59, 59, 7}, 1s, {2024, 1, 1, 0, 0, 0, 1}},
        {{2024, 6, 1, 12, 0, 0, 1}, 0s, {2024, 6, 1, 12, 0, 0, 1}},      // 1 = Sunday if set so
        {{2024, 6, 1, 12, 0, 0, 9}, 86400s, {2024, 6, 2, 12, 0, 0, 9}},  // no known weekday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.set));
        Make("th-display");
        // All seven registers go in one write, 14 data bytes, so the clock is set as a whole at
        // t0_ and the later read measures from there.
        Bytes write{1, 16, 0, 96, 0, 7, 14};
        for (std::uint16_t v : c.set)
            write.insert(write.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        ASSERT_EQ(Send(WithCrc(write)).bytes.size(), 8u);
        Response r = Send(WithCrc({1, 3, 0, 96, 0, 7}), c.later);
        Bytes expected{1, 3, 14};
        for (std::uint16_t v : c.expected)
            expected.insert(expected.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        EXPECT_EQ(r.bytes, WithCrc(expected));
    }
}

TEST_F(DeviceTest, ClockRefusesImpossibleTimes) {
    struct Case {
        std::uint16_t reg, value;
    } const cases[] = {{97, 13}, {97, 0}, {98, 32}, {99, 24}, {100, 60}, {101, 60}, {96, 1969}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reg);
        Make("th-display");
        // Taken at the same instant as the comparison below, so the running clock cannot account
        // for a difference.
        const std::uint16_t before = device_->Get(c.reg, t0_);
        EXPECT_EQ(Send(WithCrc({1, 6, 0, std::uint8_t(c.reg), std::uint8_t(c.value >> 8),
                                std::uint8_t(c.value)}))
                      .bytes,
                  WithCrc({1, 0x86, 3}));
        EXPECT_EQ(device_->Get(c.reg, t0_), before);
    }
    Make("th-display");
    // 30 February is refused even when written alone into a clock standing in February.
    ASSERT_EQ(Send(WithCrc({1, 16, 0, 96, 0, 3, 6, 0x07, 0xE7, 0, 1, 0, 30})).bytes.size(), 8u);
    EXPECT_EQ(Send(WithCrc({1, 6, 0, 97, 0, 2})).bytes, WithCrc({1, 0x86, 3}));
}

TEST_F(DeviceTest, LiveValuesWanderUnlessPinnedOrFrozen) {
    Make("dew-point", true);
    // Sixty samples over ten minutes have to stay in range and yield more than three different
    // temperatures, so a constant value fails.
    std::set<std::uint16_t> temperatures;
    for (int s = 0; s < 600; s += 10) {
        const auto t = device_->Get(2, t0_ + std::chrono::seconds(s));
        const auto h = device_->Get(0, t0_ + std::chrono::seconds(s));
        EXPECT_TRUE(t >= 150 && t <= 320) << t;
        EXPECT_TRUE(h >= 300 && h <= 850) << h;
        temperatures.insert(t);
    }
    EXPECT_GT(temperatures.size(), 3u);

    // Setting a register pins it even though live values are on: the reading is unchanged 300 s
    // later.
    device_->Set(2, 250, t0_ + 600s);
    device_->Set(0, 600, t0_ + 600s);
    EXPECT_EQ(device_->Get(2, t0_ + 900s), 250);
    // Values are in tenths: 25.0 °C at 60.0 % humidity gives a dew point of about 16.7 °C. It is
    // computed from the pinned pair, and read as signed because a dew point can be below zero.
    EXPECT_NEAR(static_cast<std::int16_t>(device_->Get(1, t0_ + 900s)), 167, 1) << "dew point";

    Make("temperature", true);
    // Settings can be changed on a running device; with live values off the temperature reads its
    // base value, 235, even an hour later.
    device_->settings().liveValues = false;
    EXPECT_EQ(device_->Get(1, t0_ + 3600s), 235);
}

}  // namespace
}  // namespace sim
