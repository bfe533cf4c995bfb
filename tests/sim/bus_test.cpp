// Awkward buses: an adapter that echoes, a noisy line, several devices on one line, a slow
// device, a device behind a USB port, a transceiver slow to listen again. What a master on the
// port sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <thread>

#include "network_server.h"
#include "simulator.h"
#include "test_master.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;

const Bytes kQuery{0xFD, 0xFD, 0xFD, 0x00, 0x00, 0xE9, 0x88};

// Register 48 of th-display holds 350 (0x015E) until written.
Bytes Read48(std::uint8_t address) {
    return WithCrc({address, 3, 0, 48, 0, 1});
}
Bytes Reply48(std::uint8_t address, std::uint16_t value) {
    return WithCrc({address, 3, 2, static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value & 0xFF)});
}
Bytes Write48(std::uint8_t address, std::uint16_t value) {
    return WithCrc({address, 6, 0, 48, static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value & 0xFF)});
}

bool CrcGood(const Bytes& frame) {
    return frame.size() > 2 && WithCrc(Bytes(frame.begin(), frame.end() - 2)) == frame;
}

Bytes Join(const Bytes& a, const Bytes& b) {
    Bytes all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

struct SimulatedBus {
    sim::Simulator device;
    std::unique_ptr<TestMaster> master;

    explicit SimulatedBus(sim::Options options) {
        options.profile = "th-display";
        options.liveValues = false;
        if (!device.Start(options).ok())
            return;
        master = std::make_unique<TestMaster>(device.DevicePath(), options.baudRate);
    }
    bool ok() const { return master && master->ok(); }
};

sim::Options EchoOptions() {
    sim::Options options;
    options.echo = true;
    return options;
}

// Every byte comes back whoever it is for and whatever the device makes of it: the echo is
// the adapter's, not the device's.
TEST(EchoingAdapter, EchoesEveryByteBeforeAnyReply) {
    SimulatedBus bus(EchoOptions());
    ASSERT_TRUE(bus.ok());
    struct Case {
        const char* what;
        Bytes request;
        Bytes reply;  // the device's, after the echo
        std::uint32_t masterBaud = 9600;
    } const cases[] = {
        {"read", Read48(1), Reply48(1, 350)},
        {"write", Write48(1, 351), Write48(1, 351)},
        {"discovery", kQuery, WithCrc({0xFD, 0xFD, 0xFD, 3, 1})},
        {"exception", WithCrc({1, 4, 0, 0, 0, 1}), WithCrc({1, 0x84, 1})},
        {"another address", Read48(9), {}},
        {"garbage", {0x55, 0xAA, 0x00, 0xFF}, {}},
        {"wrong speed", Read48(1), {}, 4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bus.master->SetBaudRate(c.masterBaud));
        EXPECT_EQ(bus.master->Exchange(c.request, 300ms, 100ms).Joined(), Join(c.request, c.reply));
        const sim::LogEntry entry = bus.device.Log().back();
        EXPECT_TRUE(entry.echoed);
        EXPECT_EQ(entry.reply, c.reply) << "the log keeps the device's reply, without the echo";
    }
}

TEST(EchoingAdapter, TheEchoIsThereLongBeforeASlowReply) {
    sim::Options options = EchoOptions();
    options.turnaround = 300ms;
    SimulatedBus bus(options);
    ASSERT_TRUE(bus.ok());
    const TestMaster::Reply r = bus.master->Exchange(Read48(1), 1s, 600ms);
    ASSERT_EQ(r.Joined(), Join(Read48(1), Reply48(1, 350)));
    // The chunk that completes the echo was read before the device let go of its first byte.
    std::size_t bytes = 0;
    auto chunk = r.chunks.begin();
    while ((bytes += chunk->bytes.size()) < Read48(1).size())
        ++chunk;
    EXPECT_EQ(bytes, Read48(1).size()) << "echo and reply came in one read";
    EXPECT_LT(chunk->at, bus.device.Log().at(0).replyStart);

    // Switched off while running: from the next frame on, only the reply comes.
    bus.device.SetEcho(false);
    EXPECT_EQ(bus.master->Exchange(Read48(1), 1s).Joined(), Reply48(1, 350));
}

// Which replies a noisy line damages, as the master sees them: true for a damaged one.
std::vector<bool> NoisyReads(std::uint32_t seed, double rate, int reads) {
    sim::Options options;
    options.baudRate = 115200;
    options.turnaround = 0us;
    options.seed = seed;
    options.noiseRate = rate;
    SimulatedBus bus(options);
    EXPECT_TRUE(bus.ok());
    std::vector<bool> damaged;
    if (!bus.ok())
        return damaged;
    const Bytes good = Reply48(1, 350);
    for (int i = 0; i < reads; ++i) {
        const Bytes got = bus.master->AskFor(Read48(1), good.size());
        EXPECT_EQ(got.size(), good.size()) << "read " << i;
        // Noise flips bits, it neither adds nor drops bytes, and only ever in one byte.
        const auto differing = std::inner_product(got.begin(), got.end(), good.begin(), 0,
                                                  std::plus<>(), std::not_equal_to<>());
        EXPECT_LE(differing, 1) << "read " << i;
        damaged.push_back(got != good);
        EXPECT_EQ(CrcGood(got), got == good) << "read " << i;
    }
    const std::vector<sim::LogEntry> log = bus.device.Log();
    EXPECT_EQ(log.size(), damaged.size());
    for (std::size_t i = 0; i < std::min(log.size(), damaged.size()); ++i) {
        EXPECT_EQ(log[i].note.find("damaged by noise") != std::string::npos, damaged[i])
            << log[i].note;
    }
    return damaged;
}

TEST(NoisyLine, DamagesAboutTheRateAskedAndTheSameOnesForASeed) {
    const std::vector<bool> first = NoisyReads(7, 0.25, 200);
    const auto hits = std::count(first.begin(), first.end(), true);
    // 50 expected; the bounds are four standard deviations away.
    EXPECT_GE(hits, 25);
    EXPECT_LE(hits, 75);
    EXPECT_EQ(NoisyReads(7, 0.25, 200), first) << "the same seed damages the same replies";
    EXPECT_NE(NoisyReads(8, 0.25, 200), first);

    const std::vector<bool> none = NoisyReads(7, 0, 20);
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
    const std::vector<bool> all = NoisyReads(7, 1, 20);
    EXPECT_EQ(std::count(all.begin(), all.end(), true), 20);
}

TEST(NoisyLine, RateChangesWhileRunning) {
    sim::Options options;
    options.noiseRate = 1;
    SimulatedBus bus(options);
    ASSERT_TRUE(bus.ok());
    EXPECT_FALSE(CrcGood(bus.master->AskFor(Read48(1), 7)));
    EXPECT_FALSE(bus.device.SetNoiseRate(1.5).ok());
    EXPECT_FALSE(bus.device.SetNoiseRate(-0.1).ok());
    ASSERT_TRUE(bus.device.SetNoiseRate(0).ok());
    EXPECT_EQ(bus.master->AskFor(Read48(1), 7), Reply48(1, 350));
}

TEST(SeveralDevices, EachAnswersAtItsAddressWithItsOwnRegisters) {
    sim::Options options;
    options.addresses = {3, 17, 200};
    SimulatedBus bus(options);
    ASSERT_TRUE(bus.ok());
    EXPECT_EQ(bus.device.Address(), 3);

    EXPECT_EQ(bus.master->Ask(Write48(3, 111)), Write48(3, 111));
    EXPECT_EQ(bus.master->Ask(Write48(200, 222)), Write48(200, 222));
    EXPECT_EQ(bus.master->Ask(Read48(3)), Reply48(3, 111));
    EXPECT_EQ(bus.master->Ask(Read48(17)), Reply48(17, 350));
    EXPECT_EQ(bus.master->Ask(Read48(200)), Reply48(200, 222));
    // The steering calls reach the first device.
    EXPECT_EQ(bus.device.GetRegister(48), 111);
    bus.device.SetRegister(48, 333);
    EXPECT_EQ(bus.master->Ask(Read48(3)), Reply48(3, 333));
    EXPECT_EQ(bus.master->Ask(Read48(17)), Reply48(17, 350));

    for (std::uint8_t nobody : std::initializer_list<std::uint8_t>{1, 4, 16, 247}) {
        SCOPED_TRACE(int{nobody});
        EXPECT_TRUE(bus.master->Ask(Read48(nobody)).empty());
        EXPECT_NE(bus.device.Log().back().note.find("ignored: for address"), std::string::npos);
    }
}

// The discovery broadcast reaches every device and all answer at once: the master gets one
// damaged frame. A new address given that way is taken by all of them, so that from then on
// every request to it collides too.
TEST(SeveralDevices, AnsweringTogetherCollides) {
    sim::Options options;
    options.addresses = {3, 17};
    SimulatedBus bus(options);
    ASSERT_TRUE(bus.ok());

    const Bytes collided = bus.master->Ask(kQuery);
    EXPECT_EQ(collided.size(), 7u);
    EXPECT_FALSE(CrcGood(collided));
    EXPECT_NE(bus.device.Log().back().note.find("collision"), std::string::npos);

    EXPECT_FALSE(CrcGood(bus.master->Ask(WithCrc({0xFD, 0xFD, 0xFD, 0, 9}))));
    EXPECT_EQ(bus.device.Address(), 9);
    EXPECT_TRUE(bus.master->Ask(Read48(3)).empty());
    EXPECT_TRUE(bus.master->Ask(Read48(17)).empty());
    const Bytes both = bus.master->Ask(Read48(9));
    EXPECT_EQ(both.size(), 7u);
    EXPECT_FALSE(CrcGood(both));
}

TEST(SlowDevice, AnswersAfterItsTurnaroundWhichChangesWhileRunning) {
    sim::Options options;
    options.turnaround = 700ms;
    SimulatedBus bus(options);
    ASSERT_TRUE(bus.ok());
    TestMaster::Reply r = bus.master->Exchange(Read48(1), 2s);
    ASSERT_EQ(r.Joined(), Reply48(1, 350));
    EXPECT_GE(r.chunks.front().at - r.sent, 700ms);

    // A master that gave up after 500 ms and asked again gets the late reply first.
    r = bus.master->Exchange(Read48(1), 500ms);
    EXPECT_TRUE(r.chunks.empty());
    r = bus.master->Exchange(Write48(1, 7), 2s, 100ms);
    EXPECT_EQ(r.Joined(), Reply48(1, 350));
    ASSERT_TRUE(bus.device.WaitForLog(3, 3s));  // the write's reply has gone by too

    bus.device.SetTurnaround(5ms);
    r = bus.master->Exchange(Read48(1), 2s);
    ASSERT_EQ(r.Joined(), Reply48(1, 7));
    EXPECT_LT(r.chunks.front().at - r.sent, 500ms);
}

// Behind a USB port the device understands whatever speed the master set and the whole reply
// comes at once, through a raw TCP server too. At the device's 1200 baud, 8 request and 255
// reply characters would take 2.2 s on the line.
TEST(UsbPort, AnswersAtAnySpeedWithoutPacing) {
    sim::Options options;
    options.profile = "generic";
    options.baudRate = 1200;
    options.usb = true;
    options.turnaround = 1ms;
    options.liveValues = false;
    sim::Simulator device;
    ASSERT_TRUE(device.Start(options).ok());
    sim::NetworkServer server;
    ASSERT_TRUE(server.Start(device.DevicePath(), {}).ok());
    const Bytes read125 = WithCrc({1, 3, 0, 0, 0, 125});
    struct Case {
        std::string port;
        std::uint32_t baud;
    } const cases[] = {{device.DevicePath(), 1200},
                       {device.DevicePath(), 9600},
                       {device.DevicePath(), 115200},
                       {"tcp://127.0.0.1:" + std::to_string(server.Port()), 9600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port + " at " + std::to_string(c.baud));
        TestMaster master(c.port, c.baud);
        ASSERT_TRUE(master.ok());
        const TestMaster::Reply r = master.Exchange(read125, 3s, 100ms);
        const Bytes got = r.Joined();
        ASSERT_EQ(got.size(), 255u);
        EXPECT_TRUE(CrcGood(got));
        // Loose: a busy machine only makes it later, and paced it would take 2.2 s.
        EXPECT_LT(r.chunks.back().at - r.sent, 1s);
    }
    const std::vector<sim::LogEntry> log = device.Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].lineBaudRate, 9600u) << "the speed the master set, understood all the same";
    EXPECT_EQ(log[2].lineBaudRate, 115200u);
}

// A transceiver slow to turn back to receive after a reply loses a request that begins 1 ms
// after it: not answered, not carried out. Without the deaf time it is answered; once the
// transceiver listens again, so is the next one.
TEST(DeafTransceiver, ARequestRightAfterTheReplyIsLost) {
    for (const auto deaf : {0ms, 250ms}) {
        SCOPED_TRACE(deaf.count());
        sim::Options options;
        options.baudRate = 115200;
        options.deafAfterReply = deaf;
        SimulatedBus bus(options);
        ASSERT_TRUE(bus.ok());
        ASSERT_EQ(bus.master->AskFor(Read48(1), 7), Reply48(1, 350));
        std::this_thread::sleep_for(1ms);
        const Bytes second = bus.master->AskFor(Write48(1, 7), 8, 300ms);
        ASSERT_TRUE(bus.device.WaitForLog(2, 2s));
        const sim::LogEntry entry = bus.device.Log()[1];
        if (deaf == 0ms) {
            EXPECT_EQ(second, Write48(1, 7));
            EXPECT_EQ(bus.device.GetRegister(48), 7);
            continue;
        }
        EXPECT_TRUE(second.empty());
        EXPECT_EQ(bus.device.GetRegister(48), 350);
        EXPECT_TRUE(entry.reply.empty());
        EXPECT_EQ(entry.note.rfind("lost: ", 0), 0u) << entry.note;
        // 300 ms have passed since the reply, and the lost request sent none.
        EXPECT_EQ(bus.master->AskFor(Write48(1, 8), 8), Write48(1, 8));
    }
}

TEST(SimulatorStart, RefusesABadBus) {
    struct Case {
        const char* what;
        double noise = 0;
        std::vector<std::uint8_t> addresses;
        std::chrono::milliseconds deaf{0};
        std::chrono::milliseconds masterTimeout{500};
    } const cases[] = {
        {"noise above 1", 1.01},
        {"negative noise", -0.5},
        {"noise not a number", std::nan("")},
        {"address 0", 0, {3, 0}},
        {"address 248", 0, {248}},
        {"duplicate", 0, {3, 17, 3}},
        {"deaf for a negative time", 0, {}, -1ms},
        {"a negative master's timeout", 0, {}, 0ms, -1ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Simulator device;
        sim::Options options;
        options.noiseRate = c.noise;
        options.addresses = c.addresses;
        options.deafAfterReply = c.deaf;
        options.chaos = sim::ChaosOptions{.masterTimeout = c.masterTimeout};
        const serial::Status s = device.Start(options);
        EXPECT_FALSE(s.ok());
        EXPECT_FALSE(s.reason().empty());
        EXPECT_FALSE(device.Running());
    }
}

}  // namespace
}  // namespace simtest
