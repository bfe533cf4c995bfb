// The indoor environment profiles move as their devices do: detectors raise their alarm now
// and then, and every register that reports the light agrees with the others.

#include <gtest/gtest.h>

#include <set>

#include "device.h"
#include "profile.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

// Keeps live values on for every device it makes, since movement over time is what these tests
// look at.
class EnvironmentProfileTest : public testing::Test {
  protected:
    // Returns void because gtest's ASSERT macros can only be used in functions that do.
    void Make(const char* profile) {
        const Profile* p = FindProfile(profile);
        ASSERT_NE(p, nullptr) << profile;
        DeviceSettings settings;
        settings.address = 1;
        settings.baudRate = 9600;
        settings.liveValues = true;
        device_ = std::make_unique<Device>(*p, settings, t0_);
    }
    std::uint16_t At(std::uint16_t reg, std::chrono::seconds s) {
        return device_->Get(reg, t0_ + s);
    }

    SteadyTime t0_ = std::chrono::steady_clock::now();
    std::unique_ptr<Device> device_;
};

// Each detector has to start in its normal state, show both states within 120 one-second samples
// and never a third value.
TEST_F(EnvironmentProfileTest, DetectorsAlarmNowAndThenUnlessPinned) {
    struct Case {
        const char* profile;
        std::uint16_t reg, normal, alarm;
    } const cases[] = {{"leak", 2, 1, 2}, {"smoke", 3, 0, 1}, {"intrusion", 3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        Make(c.profile);
        EXPECT_EQ(At(c.reg, 0s), c.normal);
        std::set<std::uint16_t> seen;
        for (int s = 0; s < 120; ++s)
            seen.insert(At(c.reg, std::chrono::seconds(s)));
        EXPECT_EQ(seen, (std::set<std::uint16_t>{c.normal, c.alarm}));

        // Writing the normal value pins the register, so no alarm may appear in the next two
        // minutes.
        device_->Set(c.reg, c.normal, t0_ + 120s);
        for (int s = 120; s < 240; ++s)
            EXPECT_EQ(At(c.reg, std::chrono::seconds(s)), c.normal);
    }
}

TEST_F(EnvironmentProfileTest, IlluminanceRegistersAgreeAndMove) {
    struct Case {
        const char* profile;
        std::uint16_t wideReg;  // 0: none
        std::uint16_t narrowReg;
        // Tells how the narrow register relates to the full value: 1 repeats it, 100 gives it in
        // hundreds of lux. With 0 the narrowReg entry is ignored.
        std::uint32_t narrowDivisor;  // 0: no narrow register
        std::uint32_t max;
    } const cases[] = {
        {"lux-6w", 0, 6, 1, 65535},        {"lux-20w", 2, 6, 100, 200000},
        {"lux-th-6w", 0, 6, 1, 65535},     {"lux-th-20w", 2, 6, 100, 200000},
        {"lux-co2-th-6w", 0, 3, 1, 65535}, {"lux-co2-th-20w", 3, 0, 0, 200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        Make(c.profile);
        std::set<std::uint32_t> seen;
        for (int s = 0; s < 600; s += 10) {
            const auto t = std::chrono::seconds(s);
            std::uint32_t lux = 0;
            if (c.wideReg != 0) {
                // The high word comes first, because 200000 does not fit into 16 bits. With words
                // 1 and 0x86A0 the value is 100000, and a divisor of 100 makes the narrow register
                // 1000, rounded down. The registers are read at the same t, as the light moves
                // between samples.
                lux = std::uint32_t{At(c.wideReg, t)} << 16 |
                      At(static_cast<std::uint16_t>(c.wideReg + 1), t);
                if (c.narrowDivisor != 0) {
                    EXPECT_EQ(At(c.narrowReg, t), lux / c.narrowDivisor);
                }
            } else {
                lux = At(c.narrowReg, t);
            }
            EXPECT_GT(lux, 0u);
            EXPECT_LE(lux, c.max);
            seen.insert(lux);
        }
        // More than 10 different values among 60 samples rules out a light level that stands
        // still.
        EXPECT_GT(seen.size(), 10u);
    }
}

}  // namespace
}  // namespace sim
