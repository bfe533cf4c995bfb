// Wide register values and the behaviours that profiles build devices from, on small devices
// made up for each test and reached through Modbus frames.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <set>

#include "crc16.h"
#include "device.h"
#include "profile.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint16_t>;

// A read's words, or the exception code when the device refused.
struct ReadResult {
    Words words;
    int exception = 0;
};

class BehaviourTest : public testing::Test {
  protected:
    void Make(std::vector<RegisterSpec> registers, std::vector<BehaviourFactory> behaviours,
              bool live = true) {
        Profile p{.name = "test",
                  .strictMap = false,
                  .registers = std::move(registers),
                  .behaviours = std::move(behaviours)};
        DeviceSettings settings;
        settings.liveValues = live;
        device_ = std::make_unique<Device>(p, settings, t0_);
    }
    Bytes Exchange(Bytes frame, std::chrono::seconds at) {
        AppendCrc(frame);
        return device_->Handle(frame, 9600, t0_ + at).bytes;
    }
    ReadResult Read(std::uint16_t first, std::uint16_t count, std::chrono::seconds at = 0s) {
        const Bytes r = Exchange({1, 3, Hi(first), Lo(first), 0, Lo(count)}, at);
        if (r.size() == 5)
            return {{}, r[2]};
        Words words;
        for (std::size_t i = 0; i < count && 4 + 2 * i < r.size(); ++i)
            words.push_back(static_cast<std::uint16_t>(r[3 + 2 * i] << 8 | r[4 + 2 * i]));
        return {words, 0};
    }
    // 0 when accepted, else the exception code.
    int Write(std::uint16_t first, const Words& values, std::chrono::seconds at = 0s) {
        Bytes f{1, 16, Hi(first), Lo(first), 0, Lo(values.size()), Lo(2 * values.size())};
        for (std::uint16_t v : values)
            f.insert(f.end(), {Hi(v), Lo(v)});
        const Bytes r = Exchange(f, at);
        return r.size() == 5 ? r[2] : 0;
    }
    int WriteOne(std::uint16_t reg, std::uint16_t value, std::chrono::seconds at = 0s) {
        const Bytes r = Exchange({1, 6, Hi(reg), Lo(reg), Hi(value), Lo(value)}, at);
        return r.size() == 5 ? r[2] : 0;
    }
    std::uint16_t Get(std::uint16_t reg, std::chrono::seconds at = 0s) {
        return device_->Get(reg, t0_ + at);
    }
    std::uint32_t GetU32(std::uint16_t reg, std::chrono::seconds at = 0s) {
        return U32FromWords(Get(reg, at), Get(static_cast<std::uint16_t>(reg + 1), at));
    }
    float GetF32(std::uint16_t reg, std::chrono::seconds at = 0s) {
        return F32FromWords(Get(reg, at), Get(static_cast<std::uint16_t>(reg + 1), at));
    }

    static std::uint8_t Hi(std::size_t v) { return static_cast<std::uint8_t>(v >> 8 & 0xFF); }
    static std::uint8_t Lo(std::size_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

    SteadyTime t0_ = std::chrono::steady_clock::now();
    std::unique_ptr<Device> device_;
};

TEST(WideValue, WordsOnTheWire) {
    EXPECT_EQ(F32Words(1.25f), (std::array<std::uint16_t, 2>{0x3FA0, 0x0000}));
    EXPECT_EQ(F32Words(-2.5f), (std::array<std::uint16_t, 2>{0xC020, 0x0000}));
    EXPECT_EQ(U32Words(1704067200), (std::array<std::uint16_t, 2>{0x6592, 0x0080}));
    EXPECT_EQ(S32Words(-2), (std::array<std::uint16_t, 2>{0xFFFF, 0xFFFE}));
    EXPECT_EQ(F64Words(1.5), (std::array<std::uint16_t, 4>{0x3FF8, 0, 0, 0}));
    EXPECT_EQ(F64Words(-0.1), (std::array<std::uint16_t, 4>{0xBFB9, 0x9999, 0x9999, 0x999A}));
    for (float f : {0.0f, 1e-30f, -123456.75f, std::numeric_limits<float>::max()}) {
        const auto w = F32Words(f);
        EXPECT_EQ(F32FromWords(w[0], w[1]), f);
    }
    EXPECT_EQ(S32FromWords(0x8000, 0x0000), std::numeric_limits<std::int32_t>::min());
    const auto d = F64Words(3.141592653589793);
    EXPECT_EQ(F64FromWords(d), 3.141592653589793);
}

TEST_F(BehaviourTest, WideValuesInTheTableAndThroughTheApi) {
    Make({F32(16, 1.25f, "coefficient"),
          U32(20, 0x12345678),
          S32(22, -2),
          F64(30, 1.5),
          {40, -1, "plain", 2}},
         {});
    EXPECT_EQ(Read(16, 2).words, (Words{0x3FA0, 0x0000}));
    EXPECT_EQ(Read(20, 4).words, (Words{0x1234, 0x5678, 0xFFFF, 0xFFFE}));
    EXPECT_EQ(Read(30, 4).words, (Words{0x3FF8, 0, 0, 0}));
    EXPECT_EQ(Read(40, 2).words, (Words{0xFFFF, 0xFFFF}));

    const auto w = F32Words(-7.75f);
    device_->Set(16, Words{w[0], w[1]}, t0_);
    EXPECT_EQ(GetF32(16), -7.75f);
}

TEST_F(BehaviourTest, FloatWandersWithinBoundsUnlessPinned) {
    Make({F32(2, 5.0f)}, {WanderFloat(2, 4.0f, 6.0f, 0.3f)});
    std::set<float> seen;
    for (int s = 0; s < 600; s += 5) {
        const float v = GetF32(2, std::chrono::seconds(s));
        EXPECT_TRUE(v >= 4.0f && v <= 6.0f) << v;
        seen.insert(v);
    }
    EXPECT_GT(seen.size(), 50u);

    const auto w = F32Words(9.5f);  // outside the bounds: a test may put anything there
    device_->Set(2, Words{w[0], w[1]}, t0_ + 600s);
    EXPECT_EQ(GetF32(2, 900s), 9.5f);
}

TEST_F(BehaviourTest, DerivedValuesFollowTheirInputs) {
    Make({{0, 0}, {2, 120}, {91, 50}},
         {Derived(0, [](const RegisterBank& b) { return b.Get(2) >= b.Get(91) ? 1 : 0; }),
          DerivedFloat(4, [](const RegisterBank& b) { return b.GetSigned(2) / 4.0f; })});
    EXPECT_EQ(Get(0), 1);
    EXPECT_EQ(GetF32(4), 30.0f);
    ASSERT_EQ(WriteOne(2, 40), 0);
    EXPECT_EQ(Read(0, 1).words, Words{0});
    EXPECT_EQ(GetF32(4), 10.0f);
    device_->Set(0, 7, t0_);
    ASSERT_EQ(WriteOne(2, 90), 0);
    EXPECT_EQ(Get(0), 7) << "pinned";
}

TEST_F(BehaviourTest, CommandsActOnTheirMagicValueOnly) {
    struct Case {
        const char* name;
        Words write;  // from register 55 by function 16; one word goes by function 06
        Words after;  // registers 0, 1, 16, 17, 55 afterwards
    } const cases[] = {
        {"magic value by 06", {3}, {0, 0, 0x3F80, 0, 3}},
        {"other value", {4}, {11, 22, 0x4000, 0, 4}},
        {"magic value by 16, with a neighbour", {3, 9}, {0, 0, 0x3F80, 0, 3}},
        {"restore factory, command reads 0", {7}, {100, 200, 0x3F80, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make({{0, 11}, {1, 22}, F32(16, 2.0f), {55, 0}, {56, 0}},
             {OnCommand({55, 3}, {{0, 0, "", 2}, F32(16, 1.0f)}),
              OnCommand({55, 7}, {{0, 100}, {1, 200}, F32(16, 1.0f), {55, 0}})});
        if (c.write.size() == 1) {
            ASSERT_EQ(WriteOne(55, c.write[0]), 0);
        } else {
            ASSERT_EQ(Write(55, c.write), 0);
        }
        EXPECT_EQ((Words{Get(0), Get(1), Get(16), Get(17), Get(55)}), c.after);
    }
}

TEST_F(BehaviourTest, AccumulatorsGrowAndClearOnTheirCommand) {
    // Wide, cleared by a magic value written into its own low word.
    Make({U32(1000, 65530)},
         {Accumulator({.reg = 1000, .maxStep = 3, .clearOn = {{1001, 0x5A5A}}})});
    std::uint32_t last = 65530;
    for (int s = 1; s <= 60; ++s) {
        const std::uint32_t now = GetU32(1000, std::chrono::seconds(s));
        EXPECT_GE(now, last);
        EXPECT_LE(now - last, 3u);
        last = now;
    }
    EXPECT_GT(last, 65535u) << "carried into the high word";
    ASSERT_EQ(WriteOne(1001, 0x5A5A, 60s), 0);
    EXPECT_EQ(Read(1000, 2, 60s).words, (Words{0, 0}));
    EXPECT_LE(GetU32(1000, 70s), 30u);
    ASSERT_EQ(WriteOne(1001, 500, 70s), 0);
    EXPECT_GE(Get(1001, 70s), 500) << "an ordinary value is where it goes on from";

    // Narrow, cleared through a separate command register, wrapping at 16 bits.
    Make({{0, 65534}, {55, 0}},
         {Accumulator({.reg = 0, .wide = false, .maxStep = 1, .clearOn = {{55, 3}}})});
    std::set<std::uint16_t> seen;
    for (int s = 0; s <= 400; ++s)
        seen.insert(Get(0, std::chrono::seconds(s)));
    EXPECT_TRUE(seen.count(0) || seen.count(1)) << "wrapped";
    ASSERT_EQ(WriteOne(55, 2, 400s), 0);
    EXPECT_NE(Get(0, 400s), 0);
    ASSERT_EQ(WriteOne(55, 3, 400s), 0);
    EXPECT_EQ(Get(0, 400s), 0);

    // Pinned or frozen: it holds.
    Make({U32(10, 7)}, {Accumulator({.reg = 10, .maxStep = 5})}, false);
    EXPECT_EQ(GetU32(10, 100s), 7u);
    Make({U32(10, 7)}, {Accumulator({.reg = 10, .maxStep = 5})});
    device_->Set(11, 9, t0_);
    EXPECT_EQ(GetU32(10, 100s), 9u);
}

TEST_F(BehaviourTest, WindVaneCodeNamesTheNearestPoint) {
    for (int points : {8, 16}) {
        SCOPED_TRACE(points);
        Make({}, {WindVane({.codeReg = 0, .degreesReg = 1, .points = points, .maxStep = 20})});
        std::set<int> codes;
        for (int s = 0; s < 1200; ++s) {
            const int code = Get(0, std::chrono::seconds(s));
            const int degrees = Get(1, std::chrono::seconds(s));
            ASSERT_LT(degrees, 360);
            ASSERT_LT(code, points);
            // The code's centre lies within half a step of the direction, across north too.
            const double step = 360.0 / points;
            double off = std::fmod(std::abs(degrees - code * step), 360.0);
            off = std::min(off, 360.0 - off);
            ASSERT_LE(off, step / 2 + 0.5) << degrees << " named " << code;
            codes.insert(code);
        }
        EXPECT_GT(codes.size(), 2u);
    }
}

// Local date and time now, as the device clocks start.
std::array<int, 6> LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::int64_t Seconds(const std::array<int, 6>& c) {
    using namespace std::chrono;
    const sys_days d{year{c[0]} / month{static_cast<unsigned>(c[1])} /
                     day{static_cast<unsigned>(c[2])}};
    return (d + hours(c[3]) + minutes(c[4]) + seconds(c[5])).time_since_epoch().count();
}

int Bcd(int b) {
    return (b >> 4) * 10 + (b & 15);
}

TEST_F(BehaviourTest, BcdClockTicksAndTakesAFunction16Set) {
    Make({}, {BcdClock(52)});
    const Words start = Read(52, 3).words;
    ASSERT_EQ(start.size(), 3u);
    const std::array<int, 6> shown{2000 + Bcd(start[0] >> 8), Bcd(start[0] & 0xFF),
                                   Bcd(start[1] >> 8),        Bcd(start[1] & 0xFF),
                                   Bcd(start[2] >> 8),        Bcd(start[2] & 0xFF)};
    EXPECT_LE(std::abs(Seconds(shown) - Seconds(LocalNow())), 2) << "starts at local time";

    struct Case {
        Words set;
        std::chrono::seconds later;
        Words expected;
    } const cases[] = {
        {{0x2403, 0x0509, 0x0700}, 3s, {0x2403, 0x0509, 0x0703}},
        {{0x2402, 0x2823, 0x5959}, 1s, {0x2402, 0x2900, 0x0000}},
        {{0x2312, 0x3123, 0x5959}, 2s, {0x2401, 0x0100, 0x0001}},
        {{0x9912, 0x3123, 0x5959}, 1s, {0x0001, 0x0100, 0x0000}},  // the layout ends at 2099
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.set));
        ASSERT_EQ(Write(52, c.set, 10s), 0);
        EXPECT_EQ(Read(52, 3, 10s + c.later).words, c.expected);
    }

    // Impossible dates and non-decimal digits are refused and change nothing.
    const Words refused[] = {{0x2413, 0x0100, 0},      {0x2400, 0x0100, 0},
                             {0x2402, 0x3000, 0},      {0x2401, 0x0124, 0},
                             {0x2401, 0x0100, 0x6000}, {0x2401, 0x0100, 0x0060},
                             {0x2A01, 0x0100, 0},      {0x240B, 0x0100, 0}};
    for (const Words& w : refused) {
        SCOPED_TRACE(testing::PrintToString(w));
        ASSERT_EQ(Write(52, {0x2403, 0x0509, 0x0700}, 20s), 0);
        EXPECT_EQ(Write(52, w, 20s), 3);
        EXPECT_EQ(Read(52, 3, 20s).words, (Words{0x2403, 0x0509, 0x0700}));
    }
    EXPECT_EQ(WriteOne(53, 0x1514, 20s), 0) << "one register alone";
    EXPECT_EQ(Read(52, 3, 20s).words, (Words{0x2403, 0x1514, 0x0700}));
}

TEST_F(BehaviourTest, FlaggedClockAppliesATimeOnlyWithItsFlag) {
    Make({}, {FlaggedClock(1059, 1060)});
    const Words now = Read(1060, 6).words;
    ASSERT_EQ(now.size(), 6u);
    const std::array<int, 6> shown{now[0], now[1], now[2], now[3], now[4], now[5]};
    EXPECT_LE(std::abs(Seconds(shown) - Seconds(LocalNow())), 2) << "starts at local time";

    ASSERT_EQ(Write(1059, {1, 2024, 3, 5, 9, 7, 0}), 0);
    EXPECT_EQ(Read(1060, 6, 2s).words, (Words{2024, 3, 5, 9, 7, 2}));
    EXPECT_EQ(Get(1059, 2s), 0) << "the flag reads 0";
    ASSERT_EQ(Write(1059, {1, 2024, 12, 31, 23, 59, 59}, 10s), 0);
    EXPECT_EQ(Read(1060, 6, 11s).words, (Words{2025, 1, 1, 0, 0, 0}));

    // Without the flag, or with another value in it, the time words are ignored.
    ASSERT_EQ(Write(1060, {2030, 1, 1, 0, 0, 0}, 11s), 0);
    ASSERT_EQ(Write(1059, {2, 2030, 1, 1, 0, 0, 0}, 11s), 0);
    EXPECT_EQ(Read(1060, 6, 11s).words, (Words{2025, 1, 1, 0, 0, 0}));

    const Words refused[] = {{1, 2024, 2, 30, 0, 0, 0},
                             {1, 2024, 13, 1, 0, 0, 0},
                             {1, 2024, 1, 1, 24, 0, 0},
                             {1, 1969, 1, 1, 0, 0, 0}};
    for (const Words& w : refused) {
        SCOPED_TRACE(testing::PrintToString(w));
        EXPECT_EQ(Write(1059, w, 11s), 3);
        EXPECT_EQ(Read(1060, 6, 11s).words, (Words{2025, 1, 1, 0, 0, 0}));
    }
}

TEST_F(BehaviourTest, EpochSecondsTickOrHoldAndCanBeWritten) {
    const std::int64_t local = Seconds(LocalNow());
    Make({}, {EpochSeconds(1072, false, 3600s), EpochSeconds(2000, true)});
    EXPECT_LE(std::abs(static_cast<std::int64_t>(GetU32(1072)) - (local - 3600)), 2);
    EXPECT_LE(std::abs(static_cast<std::int64_t>(GetU32(2000)) - local), 2);
    const std::uint32_t held = GetU32(1072);
    EXPECT_EQ(GetU32(1072, 100s), held);
    EXPECT_EQ(GetU32(2000, 100s) - GetU32(2000), 100u);

    ASSERT_EQ(Write(1072, {0x6592, 0x0080}, 100s), 0);
    ASSERT_EQ(Write(2000, {0x6592, 0x0080}, 100s), 0);
    EXPECT_EQ(GetU32(1072, 160s), 1704067200u);
    EXPECT_EQ(GetU32(2000, 160s), 1704067260u);
    ASSERT_EQ(WriteOne(2001, 0, 160s), 0);
    EXPECT_EQ(Read(2000, 2, 165s).words, (Words{0x6592, 5}));
}

}  // namespace
}  // namespace sim
