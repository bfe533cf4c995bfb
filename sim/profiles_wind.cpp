// Wind sensors: direction vanes on an 8- and a 16-point rose, the cup anemometer, the duct
// air-speed sensor whose air volume follows its speed and cross-section, and the ultrasonic
// sensor with its maximum speed and wind force level.

#include <algorithm>
#include <array>

#include "profile.h"

namespace sim {
namespace {

// Beaufort level of a speed in hundredths of a metre per second: the upper speed of levels
// 0 to 11, above the last is level 12.
int BeaufortLevel(int centimetresPerSecond) {
    // Each limit belongs to the level of its index and is inclusive: 330 is still level 2, 331 is
    // level 3. The limits are in the unit of the ultrasonic sensor's register 0, so that register
    // needs no scaling, while a speed in 0.1 m/s would first have to be multiplied by 10.
    constexpr std::array<int, 12> upper{20,   150,  330,  540,  790,  1070,
                                        1380, 1710, 2070, 2440, 2840, 3260};
    // The level is the number of limits the speed exceeds. For 356 those are 20, 150 and 330, so
    // level 3; 0 exceeds none and gives 0, and anything above 3260 exceeds all twelve and gives
    // 12.
    return static_cast<int>(std::count_if(upper.begin(), upper.end(),
                                          [&](int limit) { return centimetresPerSecond > limit; }));
}

}  // namespace

// Builds the table afresh on each call. The derived registers are computed from the bank alone,
// and the lambdas keep no state: the ultrasonic maximum lives in register 2 itself, which starts
// at 0 and is replaced by the larger of itself and the present speed, so a falling speed leaves it
// as it is.
std::vector<Profile> WindProfiles() {
    // clang-format off
    return {
        {
            .name = "wind-vane-8",
            .description = "wind direction vane, 8 points (direction code 0-7 in 0, "
                           "degrees in 1)",
            .strictMap = true,
            .registers = {
                {0, 0, "wind direction code: 0 north, clockwise in steps of 45°"},
                {1, 0, "wind direction, degrees 0-359"},
            },
            .behaviours = {WindVane({.codeReg = 0, .degreesReg = 1, .points = 8})},
            .pages = {156},
        },
        {
            .name = "wind-vane-16",
            .description = "wind direction vane, 16 points (direction code 0-15 in 0, "
                           "degrees in 1)",
            .strictMap = true,
            .registers = {
                {0, 0, "wind direction code: 0 north, clockwise in steps of 22.5°"},
                {1, 0, "wind direction, degrees 0-359"},
            },
            .behaviours = {WindVane({.codeReg = 0, .degreesReg = 1, .points = 16})},
            .pages = {156},
        },
        {
            .name = "anemometer",
            .description = "cup anemometer (wind speed in 0, 0.1 m/s)",
            .strictMap = true,
            .registers = {
                {0, 34, "wind speed, 0.1 m/s"},
            },
            .behaviours = {Wander(0, 0, 250, 4)},
            .pages = {157},
        },
        {
            .name = "duct-air-speed",
            .description = "duct air-speed sensor (speed 0, air volume float 2-3 = speed × "
                           "cross-section, cross-section 512)",
            .strictMap = true,
            .registers = {
                {0, 52, "air speed, 0.1 m/s"},
                F32(2, 0.0f, "air volume, m3/s, float, high word first"),
                {512, 5000, "duct cross-section, cm2"},
            },
            .behaviours = {
                Wander(0, 10, 200, 3),
                DerivedFloat(2, [](const RegisterBank& b) {
                    // Tenths of m/s and cm2 become m/s and m2 in float, because integer division
                    // would drop the fraction: 52 and 5000 give 5.2 × 0.5 = 2.6 m3/s. The speed is
                    // read as signed, so a negative one gives a negative volume; the cross-section
                    // is unsigned, and 0 simply gives 0.
                    return static_cast<float>(b.GetSigned(0)) / 10.0f *
                           static_cast<float>(b.Get(512)) / 10000.0f;
                }),
            },
            .pages = {253},
        },
        {
            .name = "ultrasonic-wind",
            .description = "ultrasonic wind speed and direction (speed 0, direction 1, "
                           "maximum speed 2, wind force level 3)",
            .strictMap = true,
            .registers = {
                {0, 356, "instantaneous wind speed, 0.01 m/s"},
                {1, 0, "wind direction, degrees 0-359"},
                {2, 0, "maximum wind speed since power-on, 0.01 m/s"},
                {3, 0, "wind force level (Beaufort 0-12)"},
            },
            .behaviours = {
                Wander(0, 0, 1800, 40),
                WindVane({.degreesReg = 1, .maxStep = 8}),
                Derived(2, [](const RegisterBank& b) { return std::max(b.Get(2), b.Get(0)); }),
                Derived(3, [](const RegisterBank& b) { return BeaufortLevel(b.Get(0)); }),
            },
            .pages = {278},
        },
    };
    // clang-format on
}

}  // namespace sim
