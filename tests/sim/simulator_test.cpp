// The simulator as a program under test sees it: a serial port with a device behind it.

#include "simulator.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "test_master.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;

const Bytes kQuery{0xFD, 0xFD, 0xFD, 0x00, 0x00, 0xE9, 0x88};
const Bytes kReadTemperature = WithCrc({1, 3, 0, 1, 0, 1});

class SimulatorTest : public testing::Test {
  protected:
    void SetUp() override { Start(9600); }

    void Start(std::uint32_t baud, const char* profile = "th-display") {
        sim::Options options;
        options.profile = profile;
        options.baudRate = baud;
        options.liveValues = false;
        ASSERT_TRUE(device_.Start(options).ok());
        master_ = std::make_unique<TestMaster>(device_.DevicePath(), baud);
        ASSERT_TRUE(master_->ok());
    }

    double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

    sim::Simulator device_;
    std::unique_ptr<TestMaster> master_;
};

TEST_F(SimulatorTest, AnswersModbusAndKeepsALog) {
    device_.SetRegister(1, 0xFF38);  // -20.0 ℃
    EXPECT_EQ(master_->Ask(kReadTemperature), WithCrc({1, 3, 2, 0xFF, 0x38}));
    EXPECT_EQ(master_->Ask(WithCrc({1, 6, 0, 48, 0x01, 0x63})), WithCrc({1, 6, 0, 48, 0x01, 0x63}));
    EXPECT_EQ(device_.GetRegister(48), 355);

    ASSERT_TRUE(device_.WaitForLog(2, 1s));
    const std::vector<sim::LogEntry> log = device_.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].request, kReadTemperature);
    EXPECT_EQ(log[0].reply, WithCrc({1, 3, 2, 0xFF, 0x38}));
    EXPECT_EQ(log[0].lineBaudRate, 9600u);
    EXPECT_LE(log[0].firstByte, log[0].received);
    EXPECT_GE(log[0].replyStart - log[0].received, 5ms) << "turnaround";
    EXPECT_LE(log[0].replyStart, log[0].replyEnd);
    EXPECT_LE(log[0].replyEnd, log[1].firstByte);
    device_.ClearLog();
    EXPECT_TRUE(device_.Log().empty());
}

// The master holds the whole reply a moment before the device has logged the frame: the log
// read then must already show that exchange, and clearing it must forget it for good.
TEST_F(SimulatorTest, AnExchangeTheMasterFinishedIsInTheLogAtOnce) {
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(master_->Ask(kReadTemperature).size(), 7u);
        EXPECT_EQ(device_.Log().size(), 1u) << "exchange " << i;
        device_.ClearLog();
        EXPECT_FALSE(device_.WaitForLog(1, 30ms)) << "exchange " << i;
    }
}

TEST_F(SimulatorTest, DiscoveryOnlyAtTheDeviceSpeed) {
    EXPECT_EQ(master_->Ask(kQuery), WithCrc({0xFD, 0xFD, 0xFD, 3, 1}));
    for (std::uint32_t other : {2400u, 4800u, 19200u}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(master_->SetBaudRate(other));
        EXPECT_TRUE(master_->Ask(kQuery).empty());
        EXPECT_TRUE(master_->Ask(kReadTemperature).empty());
    }
    // Move the device to 115200 (the reply still comes at 9600), then talk there.
    ASSERT_TRUE(master_->SetBaudRate(9600));
    EXPECT_EQ(master_->Ask(WithCrc({0xFD, 0xFD, 0xFD, 7, 0})), WithCrc({0xFD, 0xFD, 0xFD, 7, 1}));
    EXPECT_EQ(device_.BaudRate(), 115200u);
    EXPECT_TRUE(master_->Ask(kQuery).empty());
    ASSERT_TRUE(master_->SetBaudRate(115200));
    EXPECT_EQ(master_->Ask(WithCrc({0xFD, 0xFD, 0xFD, 0, 42})), WithCrc({0xFD, 0xFD, 0xFD, 7, 42}));
    EXPECT_EQ(device_.Address(), 42);
    EXPECT_EQ(master_->Ask(WithCrc({42, 3, 0, 48, 0, 1})), WithCrc({42, 3, 2, 1, 0x5E}));
}

TEST_F(SimulatorTest, RepliesArePacedAtTheBaudRate) {
    // 8 request and 7 reply characters at 9600 baud plus the 5 ms turnaround: 20.6 ms at least.
    TestMaster::Reply r = master_->Exchange(kReadTemperature);
    ASSERT_EQ(r.Joined().size(), 7u);
    EXPECT_GE(Ms(r.chunks.back().at - r.sent), 20.0);

    device_.SetTurnaround(30ms);
    r = master_->Exchange(kReadTemperature);
    ASSERT_EQ(r.Joined().size(), 7u);
    EXPECT_GE(Ms(r.chunks.back().at - r.sent), 45.0);

    // 125 registers at 1200 baud: 255 characters take 2.125 s on the line; the first byte
    // comes long before the last, as on a real line. (Bounds a busy machine only widens: a
    // late read of the first bytes moves the first chunk later, never the last one earlier.)
    device_.Stop();
    Start(1200, "generic");
    r = master_->Exchange(WithCrc({1, 3, 0, 0, 0, 125}), 1s, 100ms);
    ASSERT_EQ(r.Joined().size(), 255u);
    EXPECT_GE(Ms(r.chunks.back().at - r.sent), 2125.0);
    EXPECT_LT(Ms(r.chunks.front().at - r.sent), 1000.0);
}

TEST_F(SimulatorTest, FaultsOnTheLine) {
    device_.SetFault(sim::Fault::Split(3, 80ms).Times(1));
    TestMaster::Reply r = master_->Exchange(kReadTemperature, 300ms, 200ms);
    ASSERT_EQ(r.Joined(), WithCrc({1, 3, 2, 0, 0xEB}));
    // The largest gap between chunks is the split.
    Clock::duration gap{};
    std::size_t before = 0, bytes = 0;
    for (std::size_t i = 1; i < r.chunks.size(); ++i) {
        bytes += r.chunks[i - 1].bytes.size();
        if (r.chunks[i].at - r.chunks[i - 1].at > gap) {
            gap = r.chunks[i].at - r.chunks[i - 1].at;
            before = bytes;
        }
    }
    EXPECT_GE(Ms(gap), 75.0);
    EXPECT_EQ(before, 3u);

    device_.SetRegisterFault(1, sim::Fault::SlowTurnaround(250ms));
    r = master_->Exchange(kReadTemperature, 1s);
    EXPECT_EQ(r.Joined().size(), 7u);
    EXPECT_GE(Ms(r.chunks.front().at - r.sent), 250.0);

    device_.SetRegisterFault(1, sim::Fault::Garbage({0x00, 0xFF, 0x13}));
    Bytes withGarbage = WithCrc({1, 3, 2, 0, 0xEB});
    withGarbage.insert(withGarbage.end(), {0x00, 0xFF, 0x13});
    EXPECT_EQ(master_->Ask(kReadTemperature), withGarbage);
    device_.ClearFaults();
    EXPECT_EQ(master_->Ask(kReadTemperature), WithCrc({1, 3, 2, 0, 0xEB}));
}

TEST_F(SimulatorTest, GarbageNeverWedgesTheDevice) {
    const Bytes good = WithCrc({1, 3, 0, 48, 0, 1});
    const Bytes answer = WithCrc({1, 3, 2, 1, 0x5E});
    Bytes badCrc = good;
    badCrc[7] ^= 0x40;
    std::mt19937 random(3);
    Bytes noise(2000);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    const Bytes bursts[] = {
        badCrc,
        {0x01},
        {0xFD, 0xFD, 0xFD},
        {0x01, 0x10, 0x00, 0x60, 0x00, 0x7B, 0xF6},  // announces 255 data bytes, sends none
        WithCrc({1, 0x2B, 0x0E, 0x01, 0x00}),        // unknown function: exception 01, then on
        WithCrc({9, 3, 0, 1, 0, 1}),                 // another device's request
        noise,
    };
    for (const Bytes& burst : bursts) {
        SCOPED_TRACE(testing::PrintToString(
            Bytes(burst.begin(), burst.begin() + std::min<std::size_t>(burst.size(), 8))));
        master_->Exchange(burst, 50ms);
        EXPECT_EQ(master_->Ask(good), answer);
    }
    // Garbage glued to a request without a pause spoils it, as on a real line; the next
    // request after a pause is answered.
    Bytes glued = good;
    glued.insert(glued.begin(), {0x55, 0xAA});
    EXPECT_TRUE(master_->Ask(glued).empty());
    EXPECT_EQ(master_->Ask(good), answer);
}

TEST_F(SimulatorTest, SurvivesThePortClosingAndStopsPromptly) {
    master_->Close();
    std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(master_->Reopen(device_.DevicePath(), 9600));
    EXPECT_EQ(master_->Ask(kReadTemperature).size(), 7u);

    // Stop interrupts a reply that is still waiting out a long turnaround.
    device_.SetTurnaround(10s);
    master_->Exchange(kReadTemperature, 20ms);
    const auto before = Clock::now();
    device_.Stop();
    EXPECT_LT(Ms(Clock::now() - before), 2000.0);
    EXPECT_FALSE(device_.Running());
    device_.Stop();
}

TEST(SimulatorStart, RefusesWhatNoDeviceCouldBe) {
    struct Case {
        const char* profile;
        std::uint8_t address;
        std::uint32_t baud;
    } const cases[] = {
        {"no-such-device", 1, 9600}, {"temp-humidity", 0, 9600}, {"temp-humidity", 1, 14400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        sim::Simulator device;
        sim::Options options;
        options.profile = c.profile;
        options.address = c.address;
        options.baudRate = c.baud;
        serial::Status s = device.Start(options);
        EXPECT_FALSE(s.ok());
        EXPECT_FALSE(s.reason().empty());
        EXPECT_FALSE(device.Running());
    }
}

}  // namespace
}  // namespace simtest
