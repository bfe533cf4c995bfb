// Temperature and humidity transmitters. Every value is a signed 16-bit register in tenths.

#include "profile.h"

namespace sim {

std::vector<Profile> EnvironmentProfiles() {
    // clang-format off
    return {
        {
            .name = "temperature",
            .description = "temperature probe (temperature in register 1)",
            .strictMap = true,
            .registers = {
                {1, 235, "temperature, 0.1 ℃"},
            },
            .behaviours = {Wander(1, 150, 320, 1)},
        },
        {
            .name = "temp-humidity",
            .description = "temperature and humidity transmitter (humidity 0, temperature 1)",
            .strictMap = true,
            .registers = {
                {0, 552, "relative humidity, 0.1 %RH"},
                {1, 235, "temperature, 0.1 ℃"},
            },
            .behaviours = {Wander(1, 150, 320, 1), Wander(0, 300, 850, 3)},
        },
        {
            .name = "th-display",
            .description = "temperature and humidity display board with alarm limits, "
                           "calibration offsets and a clock at 96-102",
            .strictMap = true,
            .registers = {
                {0, 552, "relative humidity, 0.1 %RH"},
                {1, 235, "temperature, 0.1 ℃"},
                {48, 350, "temperature upper limit, 0.1 ℃"},
                {49, 50, "temperature lower limit, 0.1 ℃"},
                {50, 10, "temperature hysteresis, 0.1 ℃"},
                {53, 800, "humidity upper limit, 0.1 %RH"},
                {54, 200, "humidity lower limit, 0.1 %RH"},
                {55, 30, "humidity hysteresis, 0.1 %RH"},
                {80, 0, "temperature calibration offset, 0.1 ℃"},
                {81, 0, "humidity calibration offset, 0.1 %RH"},
                {96, 0, "clock: year, month, day, hour, minute, second, day of week", 7},
            },
            .behaviours = {Wander(1, 150, 320, 1), Wander(0, 300, 850, 3), CalendarClock(96)},
        },
        {
            .name = "dew-point",
            .description = "dew-point transmitter (humidity 0, dew point 1, temperature 2)",
            .strictMap = true,
            .registers = {
                {0, 552, "relative humidity, 0.1 %RH"},
                {1, 0, "dew-point temperature, 0.1 ℃"},
                {2, 235, "temperature, 0.1 ℃"},
            },
            .behaviours = {Wander(2, 150, 320, 1), Wander(0, 300, 850, 3), DewPoint(1, 2, 0)},
        },
    };
    // clang-format on
}

}  // namespace sim
