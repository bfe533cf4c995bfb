// The indoor environment devices: temperature and humidity transmitters (signed 16-bit
// registers in tenths), the leak, smoke and intrusion detectors, and the illuminance
// transmitters with and without temperature, humidity and CO2.

#include "profile.h"

namespace sim {

// Behaviours refer to registers by address, and the layouts differ: humidity is in 0 and
// temperature in 1 on most models, but dew-point has the dew point in 1 and temperature in 2. The
// leak detector reports 1 and 2 where smoke and intrusion report 0 and 1. A trailing number in a
// register entry is how many registers it spans, so the clock's 7 covers 96-102. Lux above 65535
// needs two registers, high word first: 200000 is 3 and 3392 (3 * 65536 + 3392), while register 6,
// in hundreds, holds 2000.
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
            .pages = {131},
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
            .pages = {132},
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
                // Day of week 1 = Monday .. 7 = Sunday, as the board shows it on its display.
                {96, 0, "clock: year, month, day, hour, minute, second, day of week", 7},
            },
            .behaviours = {Wander(1, 150, 320, 1), Wander(0, 300, 850, 3), CalendarClock(96)},
            .pages = {189},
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
            .pages = {205},
        },
        {
            .name = "leak",
            .description = "water-leak detector (state 2: 1 normal, 2 alarm; delay 51)",
            .strictMap = true,
            .registers = {
                {2, 1, "water-leak state: 1 normal, 2 alarm"},
                {51, 5, "alarm delay, s"},
            },
            .behaviours = {AlarmCycle(2, 1, 2, 60, 10)},
            .pages = {137},
        },
        {
            .name = "smoke",
            .description = "smoke detector (state 3: 0 normal, 1 alarm; delay 51)",
            .strictMap = true,
            .registers = {
                {3, 0, "smoke state: 0 normal, 1 alarm"},
                {51, 5, "alarm delay, s"},
            },
            .behaviours = {AlarmCycle(3, 0, 1, 60, 10)},
            .pages = {134},
        },
        {
            .name = "intrusion",
            .description = "infrared intrusion detector (state 3: 0 normal, 1 alarm; delay 51)",
            .strictMap = true,
            .registers = {
                {3, 0, "intrusion state: 0 normal, 1 alarm"},
                {51, 3, "alarm delay, s"},
            },
            .behaviours = {AlarmCycle(3, 0, 1, 45, 5)},
            .pages = {136},
        },
        {
            .name = "lux-6w",
            .description = "illuminance 0-65535 Lux (Lux in 6)",
            .strictMap = true,
            .registers = {
                {6, 0, "illuminance, Lux"},
            },
            .behaviours = {Illuminance(200, 65535, {{6}})},
            .pages = {141},
        },
        {
            .name = "lux-20w",
            .description = "illuminance 0-200000 Lux (32-bit Lux in 2-3, hundreds of Lux in 6)",
            .strictMap = true,
            .registers = {
                {2, 0, "illuminance, Lux, high word then low word", 2},
                {6, 0, "illuminance, 100 Lux"},
            },
            .behaviours = {Illuminance(500, 200000, {{2, true}, {6, false, 100}})},
            .pages = {142},
        },
        {
            .name = "lux-th-6w",
            .description = "illuminance 0-65535 Lux with temperature and humidity "
                           "(humidity 0, temperature 1, Lux 6)",
            .strictMap = true,
            .registers = {
                {0, 552, "relative humidity, 0.1 %RH"},
                {1, 235, "temperature, 0.1 ℃"},
                {6, 0, "illuminance, Lux"},
            },
            .behaviours = {Wander(1, 150, 320, 1), Wander(0, 300, 850, 3),
                           Illuminance(200, 65535, {{6}})},
            .pages = {139},
        },
        {
            .name = "lux-th-20w",
            .description = "illuminance 0-200000 Lux with temperature and humidity "
                           "(humidity 0, temperature 1, Lux 2-3, 100 Lux 6)",
            .strictMap = true,
            .registers = {
                {0, 552, "relative humidity, 0.1 %RH"},
                {1, 235, "temperature, 0.1 ℃"},
                {2, 0, "illuminance, Lux, high word then low word", 2},
                {6, 0, "illuminance, 100 Lux"},
            },
            .behaviours = {Wander(1, 150, 320, 1), Wander(0, 300, 850, 3),
                           Illuminance(500, 200000, {{2, true}, {6, false, 100}})},
            .pages = {140},
        },
        {
            .name = "lux-co2-th-6w",
            .description = "illuminance 0-65535 Lux with CO2, temperature and humidity "
                           "(humidity 0, temperature 1, CO2 2, Lux 3)",
            .strictMap = true,
            .registers = {
                {0, 552, "relative humidity, 0.1 %RH"},
                {1, 235, "temperature, 0.1 ℃"},
                {2, 650, "CO2, ppm"},
                {3, 0, "illuminance, Lux"},
            },
            .behaviours = {Wander(1, 150, 320, 1), Wander(0, 300, 850, 3),
                           Wander(2, 400, 2000, 15), Illuminance(200, 65535, {{3}})},
            .pages = {249},
        },
        {
            .name = "lux-co2-th-20w",
            .description = "illuminance 0-200000 Lux with CO2, temperature and humidity "
                           "(humidity 0, temperature 1, CO2 2, Lux 3-4)",
            .strictMap = true,
            .registers = {
                {0, 552, "relative humidity, 0.1 %RH"},
                {1, 235, "temperature, 0.1 ℃"},
                {2, 650, "CO2, ppm"},
                {3, 0, "illuminance, Lux, high word then low word", 2},
            },
            .behaviours = {Wander(1, 150, 320, 1), Wander(0, 300, 850, 3),
                           Wander(2, 400, 2000, 15), Illuminance(500, 200000, {{3, true}})},
            .pages = {248},
        },
    };
    // clang-format on
}

}  // namespace sim
