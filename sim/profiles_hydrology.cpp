// Rain and snow, the Doppler open-channel flow meter and the radar gauges: rainfall totals
// that grow and reset on command, a BCD station clock, a heated rain/snow detector, a snow
// depth sensor with its commands, the flow meter's floats, section and coordinates, and the
// radar flow meter's volume, flagged clock and record start time.

#include <algorithm>
#include <chrono>
#include <cmath>

#include "profile.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

// A float total that grows by a float rate (units per second) read from the bank, as a flow
// meter adds up its flow; a write or a pinned total sets where it goes on from.
class FloatTotalBehaviour : public Behaviour {
  public:
    // Both arguments are the first register of a two-register float, so FloatTotal(8, 6) adds the
    // flow in 6-7 to the total in 8-9. The object keeps the addresses and a time; the total itself
    // lives in the bank and is read afresh at each step.
    FloatTotalBehaviour(std::uint16_t total, std::uint16_t rate) : total_(total), rate_(rate) {}

    // Sets the time base, so that the first Refresh counts from here and not from the zero point
    // of the clock that last_ is initialised to. It must run before Refresh.
    void Start(RegisterBank&, const Moment& at) override { last_ = at.now; }

    // Adds rate × time since the previous call. The rate found now is applied to the whole
    // interval, so a flow that changed between two calls is counted at its latest value.
    void Refresh(RegisterBank& bank, const Moment& at) override {
        const double elapsed = std::chrono::duration<double>(at.now - last_).count();
        // Moved on before the early return below: time spent pinned or not live is thereby
        // dropped. Were it set after the return, the total would jump by the whole pause at once
        // when it resumes.
        last_ = at.now;
        // The 2 covers both words of the float, so pinning either one holds the total. A second
        // refresh at the same moment has elapsed 0 and leaves the bank untouched.
        if (!at.live || bank.AnyPinned(total_, 2) || elapsed <= 0)
            return;
        // A negative rate counts as 0, so reverse flow does not lower the total. With 0.0f as the
        // first argument a NaN rate also gives 0, because the comparison with NaN is false and
        // std::max then returns its first argument.
        const double rate = std::max(0.0f, bank.GetF32(rate_));
        // Worked out in double and rounded to float once, on storing: a total of 1520.0 with a
        // rate of 2.1 over 0.5 s becomes 1521.05.
        bank.SetF32(total_, static_cast<float>(bank.GetF32(total_) + rate * elapsed));
    }

  private:
    std::uint16_t total_, rate_;
    // Moment of Start or of the latest Refresh, whether or not that refresh added anything.
    SteadyTime last_{};
};

BehaviourFactory FloatTotal(std::uint16_t total, std::uint16_t rate) {
    // The addresses are captured by value because the factory is called after this function has
    // returned. Its integer argument is ignored, as the growth has no random part, and each call
    // makes a separate object with its own time base.
    return [=](std::uint32_t) { return std::make_unique<FloatTotalBehaviour>(total, rate); };
}

// The irregular section: left bank, bottom, right bank, ten points (X, Y) each, as floats from
// 528 on; a channel 10 m wide and 3 m deep.
std::vector<RegisterSpec> SectionCoordinates() {
    // Gives 60 specs of two registers each, which fill 528-647 without a gap, the range the
    // profile's description names for the coordinates.
    std::vector<RegisterSpec> specs;
    for (int line = 0; line < 3; ++line) {
        for (int k = 0; k < 10; ++k) {
            float x = 0, y = 0;
            if (line == 0) {  // down the left bank
                // Runs from (0, 3.0) at k = 0 down to (1.8, 0.3) at k = 9, one step short of the
                // bottom's first X of 2.0, so no X is repeated where the lines meet.
                x = 0.2f * static_cast<float>(k);
                y = 3.0f - 0.3f * static_cast<float>(k);
            } else if (line == 1) {  // across the bottom
                x = 2.0f + 0.6f * static_cast<float>(k);
                // Reduces to 0.1 × |k - 5|, a shallow V: 0.5 m at k = 0, 0 at k = 5 and 0.4 m at k
                // = 9. The lowest point is therefore at X = 5.0, the middle of the channel.
                y = 0.1f * static_cast<float>(std::abs(k - 5) - 5) + 0.5f;
            } else {  // up the right bank
                x = 8.0f + 0.2f * static_cast<float>(k);
                // k + 1 makes the bank start at 0.3 m and reach 3.0 m at k = 9, the same height at
                // which the left bank begins.
                y = 0.3f * static_cast<float>(k + 1);
            }
            const auto reg = static_cast<std::uint16_t>(528 + 40 * line + 4 * k);
            specs.push_back(F32(reg, x, "section point X, m"));
            specs.push_back(F32(static_cast<std::uint16_t>(reg + 2), y, "section point Y, m"));
        }
    }
    return specs;
}

// Lets a braced list be combined with a generated one inside a profile's initializer. The first
// list is taken by value and extended, the second is copied behind it, so order is kept.
// Overlapping addresses are not looked for: the two lists must be disjoint.
std::vector<RegisterSpec> Join(std::vector<RegisterSpec> a, const std::vector<RegisterSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Behaviours refer to registers by bare number, so moving a register means changing its spec, each
// behaviour and lambda that names it, and the description. A fourth value in a spec is a register
// count: {52, 0, ..., 3} spans 52-54. In rain-ten-element the zeroing list leaves out the reserved
// register 7. In radar-flow, a level of 820 mm and a velocity of 65 cm/s give 820 × 12 × 65 / 1000
// = 639, that is 0.639 m3/s, the integer division dropping the rest.
std::vector<Profile> HydrologyProfiles() {
    // clang-format off
    return {
        {
            .name = "rain-gauge",
            .description = "tipping-bucket rain gauge (rainfall 0.1 mm in 0; 90 written to 0 "
                           "resets it)",
            .strictMap = true,
            .registers = {
                {0, 125, "rainfall, 0.1 mm; write 90 (0x005A) to reset"},
            },
            .behaviours = {
                Accumulator({.reg = 0, .wide = false, .maxStep = 2, .clearOn = {{0, 90}}}),
            },
            .pages = {174},
        },
        {
            .name = "rain-ten-element",
            .description = "rainfall station (totals 0-6 and 8 in 0.1 mm, BCD clock 52-54, "
                           "3 written to 55 zeroes the totals)",
            .strictMap = true,
            .registers = {
                {0, 36, "today's rainfall, 0.1 mm"},
                {1, 4, "instantaneous rainfall, 0.1 mm"},
                {2, 152, "yesterday's rainfall, 0.1 mm"},
                {3, 8421, "total rainfall, 0.1 mm"},
                {4, 12, "this hour's rainfall, 0.1 mm"},
                {5, 20, "last hour's rainfall, 0.1 mm"},
                {6, 64, "24-hour maximum, 0.1 mm"},
                {7, 0, "reserved"},
                {8, 0, "24-hour minimum, 0.1 mm"},
                {52, 0, "clock: BCD year - 2000, month", 3},
                {55, 0, "command: 3 zeroes the rainfall totals"},
            },
            .behaviours = {
                Accumulator({.reg = 0, .wide = false, .maxStep = 1}),
                Wander(1, 0, 30, 2),
                Accumulator({.reg = 3, .wide = false, .maxStep = 1}),
                Accumulator({.reg = 4, .wide = false, .maxStep = 1}),
                OnCommand({55, 3}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0},
                                    {8, 0}}),
                BcdClock(52),
            },
            .pages = {242},
        },
        {
            .name = "rain-snow",
            .description = "rain/snow detector with heater (state 0, heating limits 48-50, "
                           "alarm reset delay 51, sensitivity 52)",
            .strictMap = true,
            .registers = {
                {0, 0, "rain/snow state: 0 dry, 1 rain or snow"},
                {48, 150, "heating upper limit, 0.1 ℃"},
                {49, 50, "heating lower limit, 0.1 ℃"},
                {50, 20, "heating hysteresis, 0.1 ℃"},
                {51, 30, "alarm reset delay, s"},
                {52, 5, "sensitivity"},
            },
            .behaviours = {AlarmCycle(0, 0, 1, 30, 10)},
            .pages = {179},
        },
        {
            .name = "snow-depth",
            .description = "laser snow depth (depth mm in 0; 4097 := 1 zero calibration, "
                           "4160 := 1/0 manual measurement on/off)",
            .strictMap = true,
            .registers = {
                {0, 312, "snow depth, mm"},
                {4097, 0, "command: 1 zero calibration"},
                {4160, 0, "manual measurement: 1 on, 0 off"},
            },
            .behaviours = {
                Wander(0, 280, 340, 2),
                OnCommand({4097, 1}, {{0, 0}, {4097, 0}}),
            },
            .pages = {238},
        },
        {
            .name = "doppler-flow",
            .description = "Doppler open-channel flow meter (live floats 0-9 with a growing "
                           "total, parameters 256-283, shape 36, section 513-524, coordinates "
                           "528-647, version 2005)",
            .strictMap = true,
            .registers = Join({
                F32(0, 1.25f, "water level, m"),
                F32(2, 0.84f, "velocity, m/s"),
                F32(4, 12.5f, "water temperature, ℃"),
                F32(6, 2.1f, "flow per second, m3/s"),
                F32(8, 1520.0f, "positive accumulated flow, m3"),
                {36, 4, "section shape: 0 rectangle, 1 circle, 2 trapezoid, 4 irregular"},
                {256, 5, "velocity measuring interval, s"},
                {257, 3, "velocity filter count"},
                F32(258, 5.0f, "maximum velocity, m/s"),
                F32(260, 0.02f, "low-velocity cut-off, m/s"),
                F32(262, 1.0f, "velocity coefficient A"),
                {272, 10, "level measuring interval, s"},
                {273, 5, "level filter count"},
                F32(274, 8.0f, "maximum level, m"),
                F32(276, 0.05f, "low-level cut-off, m"),
                F32(278, 1.0f, "level coefficient A"),
                F32(280, 0.0f, "level coefficient B"),
                F32(282, 4.5f, "sensor mounting height, m"),
                F32(513, 0.1f, "silt height, m"),
                F32(515, 10.0f, "rectangle width, m"),
                F32(517, 0.5f, "pipe radius, m"),
                F32(519, 6.0f, "trapezoid width, m"),
                F32(521, 45.0f, "trapezoid angle a1, °"),
                F32(523, 45.0f, "trapezoid angle a2, °"),
                {2005, 0x020A, "software version V2.10"},
            }, SectionCoordinates()),
            .behaviours = {
                WanderFloat(0, 0.5f, 2.5f, 0.02f),
                WanderFloat(2, 0.2f, 1.6f, 0.03f),
                WanderFloat(4, 8.0f, 16.0f, 0.1f),
                DerivedFloat(6, [](const RegisterBank& b) {
                    // A 2.5 m wide flow: level × width × velocity.
                    return b.GetF32(0) * 2.5f * b.GetF32(2);
                }),
                FloatTotal(8, 6),
            },
            .pages = {255, 256, 258},
        },
        {
            .name = "radar-level",
            .description = "radar level gauge (air gap cm/mm 0-1, level cm/mm 2-3, range "
                           "float 8196, distance offset float 8209)",
            .strictMap = true,
            .registers = {
                {0, 0, "air gap, cm"},
                {1, 0, "air gap, mm"},
                {2, 0, "level, cm"},
                {3, 2350, "level, mm"},
                F32(8196, 10.0f, "range, m"),
                F32(8209, 0.0f, "distance offset, m"),
            },
            .behaviours = {
                Wander(3, 1500, 3500, 12),
                Derived(2, [](const RegisterBank& b) { return b.Get(3) / 10; }),
                Derived(1, [](const RegisterBank& b) {
                    // The range is a writable float in metres while the level is in whole
                    // millimetres, so it is converted first: 10.0 becomes 10000. lround avoids
                    // losing a millimetre when the product falls just below a whole number.
                    const auto range = static_cast<int>(std::lround(b.GetF32(8196) * 1000));
                    // The gap is what the level leaves of the range: 10000 - 2350 = 7650 mm, from
                    // which register 0 gets 765 cm. A level above the range gives 0 instead of a
                    // negative gap, and the upper bound keeps a large range within one 16-bit
                    // register.
                    return std::clamp(range - b.Get(3), 0, 65535);
                }),
                Derived(0, [](const RegisterBank& b) { return b.Get(1) / 10; }),
            },
            .pages = {260},
        },
        {
            .name = "radar-flow",
            .description = "radar flow meter (volume u32 1000 cleared by 0x5A5A to 1001, flow "
                           "1002, level 1003, velocity 1004, channel 1042-1045, range 1058, "
                           "clock 1060-1065 set with flag 1059, record start 1072)",
            .strictMap = true,
            .registers = {
                U32(1000, 86500, "volume, m3; 0x5A5A written to 1001 clears it"),
                {1002, 0, "flow, 0.001 m3/s"},
                {1003, 820, "water level, mm"},
                {1004, 65, "velocity, cm/s"},
                {1042, 1, "channel type: 1 trapezoid, 2 rectangle"},
                {1043, 1200, "channel dimension 1 (AC)"},
                {1044, 600, "channel dimension 2 (AE)"},
                {1045, 1500, "channel dimension 3 (CD)"},
                {1058, 5000, "range (OC)"},
                {1059, 0, "clock set flag: 1 with the time"},
                {1060, 0, "clock: year, month, day, hour, minute, second", 6},
                U32(1072, 0, "record start, seconds since 1970"),
            },
            .behaviours = {
                Wander(1003, 300, 1800, 8),
                Wander(1004, 10, 250, 4),
                Derived(1002, [](const RegisterBank& b) {
                    // A 1.2 m wide channel: level (mm) × width × velocity (cm/s), in l/s.
                    return std::min(65535, b.Get(1003) * 12 * b.Get(1004) / 1000);
                }),
                Accumulator({.reg = 1000, .wide = true, .maxStep = 3,
                             .clearOn = {{1001, 0x5A5A}}}),
                FlaggedClock(1059, 1060),
                EpochSeconds(1072, false, std::chrono::hours(24 * 30)),
            },
            .pages = {276},
        },
    };
    // clang-format on
}

}  // namespace sim
