// The wind and kitchen-exhaust profiles: the register maps their pages rely on, values that
// move within their ranges, and the values the devices derive from others.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "crc16.h"
#include "device.h"
#include "profile.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

class WindEmissionsProfileTest : public testing::Test {
  protected:
    void Make(const char* profile) {
        const Profile* p = FindProfile(profile);
        ASSERT_NE(p, nullptr) << profile;
        device_ = std::make_unique<Device>(*p, DeviceSettings{}, t0_);
    }
    std::uint16_t At(std::uint16_t reg, std::chrono::seconds s = 0s) {
        return device_->Get(reg, t0_ + s);
    }
    std::int16_t Signed(std::uint16_t reg, std::chrono::seconds s = 0s) {
        return static_cast<std::int16_t>(At(reg, s));
    }
    float Float(std::uint16_t reg, std::chrono::seconds s = 0s) {
        return F32FromWords(At(reg, s), At(static_cast<std::uint16_t>(reg + 1), s));
    }
    // True when a one-register read there is answered with data (not exception 02).
    bool Answers(std::uint16_t reg) {
        Bytes f{1, 3, static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg), 0, 1};
        AppendCrc(f);
        return device_->Handle(f, 9600, t0_).bytes.size() == 7;
    }

    SteadyTime t0_ = std::chrono::steady_clock::now();
    std::unique_ptr<Device> device_;
};

TEST_F(WindEmissionsProfileTest, MapsAreExactlyWhatThePagesUse) {
    struct Case {
        const char* profile;
        int page;
        std::set<int> registers;  // every register that answers below 1024
    } const cases[] = {
        {"wind-vane-8", 156, {0, 1}},
        {"wind-vane-16", 156, {0, 1}},
        {"anemometer", 157, {0}},
        {"duct-air-speed", 253, {0, 2, 3, 512}},
        {"ultrasonic-wind", 278, {0, 1, 2, 3}},
        {"current-collector", 184, {0, 1, 2, 3, 85, 86, 91, 92}},
        {"oil-fume", 186, {0, 1, 2, 10, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        {"oil-fume-value", 144, {0, 7, 80, 512, 513}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        Make(c.profile);
        std::set<int> answering;
        for (int reg = 0; reg < 1024; ++reg) {
            if (Answers(static_cast<std::uint16_t>(reg)))
                answering.insert(reg);
        }
        EXPECT_EQ(answering, c.registers);
        const Profile* p = FindProfile(c.profile);
        EXPECT_NE(std::find(p->pages.begin(), p->pages.end(), c.page), p->pages.end());
    }
    EXPECT_EQ(FindProfileForPage(156)->name, "wind-vane-8");
    EXPECT_EQ(FindProfileForPage(144)->name, "oil-fume-value");
}

TEST_F(WindEmissionsProfileTest, FixedValuesAndCoefficients) {
    Make("oil-fume");
    EXPECT_EQ(At(10), 0x0103);
    EXPECT_EQ(At(16), 0x3F80) << "coefficient A 1.0";
    for (std::uint16_t a = 16; a <= 24; a += 4) {
        EXPECT_EQ(Float(a), 1.0f) << a;
        EXPECT_EQ(Float(static_cast<std::uint16_t>(a + 2)), 0.0f) << a + 2;
    }
    Make("oil-fume-value");
    EXPECT_EQ(Float(512), 1.0f);
    EXPECT_EQ(At(7), 103);
}

TEST_F(WindEmissionsProfileTest, MeasurementsMoveWithinTheirRanges) {
    struct Case {
        const char* profile;
        std::uint16_t reg;
        int low, high;
    } const cases[] = {
        {"wind-vane-8", 0, 0, 7},         {"wind-vane-16", 0, 0, 15},
        {"wind-vane-16", 1, 0, 359},      {"anemometer", 0, 0, 250},
        {"duct-air-speed", 0, 10, 200},   {"ultrasonic-wind", 0, 0, 1800},
        {"ultrasonic-wind", 1, 0, 359},   {"current-collector", 2, 0, 650},
        {"current-collector", 3, 0, 200}, {"oil-fume", 0, 0, 400},
        {"oil-fume", 1, 50, 600},         {"oil-fume", 2, 0, 300},
        {"oil-fume-value", 0, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile << " register " << c.reg);
        Make(c.profile);
        std::set<int> seen;
        for (int s = 0; s < 600; s += 5) {
            const int v = Signed(c.reg, std::chrono::seconds(s));
            EXPECT_GE(v, c.low);
            EXPECT_LE(v, c.high);
            seen.insert(v);
        }
        EXPECT_GT(seen.size(), 3u);
    }
}

TEST_F(WindEmissionsProfileTest, DerivedValuesAgreeWithTheirSources) {
    Make("duct-air-speed");
    for (int s = 0; s < 300; s += 10) {
        const auto t = std::chrono::seconds(s);
        EXPECT_NEAR(Float(2, t), Signed(0, t) / 10.0 * At(512, t) / 10000.0, 1e-4);
    }
    device_->Set(512, 20000, t0_ + 300s);  // a larger duct carries more air
    EXPECT_NEAR(Float(2, 300s), Signed(0, 300s) / 10.0 * 2.0, 1e-4);

    Make("ultrasonic-wind");
    int highest = 0;
    std::set<int> levels;
    for (int s = 0; s < 900; s += 3) {
        const auto t = std::chrono::seconds(s);
        const int speed = At(0, t);
        highest = std::max(highest, speed);
        EXPECT_EQ(At(2, t), highest) << "maximum so far";
        const int level = At(3, t);
        levels.insert(level);
        if (speed <= 20) {
            EXPECT_EQ(level, 0);
        } else if (speed > 3260) {
            EXPECT_EQ(level, 12);
        }
    }
    EXPECT_GT(levels.size(), 2u);
    device_->Set(0, 600, t0_ + 900s);  // 6 m/s, a moderate breeze: level 4
    EXPECT_EQ(At(3, 900s), 4);

    Make("current-collector");
    std::set<int> fanStates;
    for (int s = 0; s < 900; s += 3) {
        const auto t = std::chrono::seconds(s);
        EXPECT_EQ(At(0, t), Signed(2, t) >= Signed(91, t) ? 1 : 0);
        EXPECT_EQ(At(1, t), Signed(3, t) >= Signed(92, t) ? 1 : 0);
        fanStates.insert(At(0, t));
    }
    device_->Set(91, 0xFFFF, t0_ + 900s);  // a threshold of -0.01 A: always running
    device_->Set(2, 0, t0_ + 900s);
    EXPECT_EQ(At(0, 900s), 1);
}

}  // namespace
}  // namespace sim
