// Single-gas detectors in their three kinds, and the SF6 detector with an oxygen channel.
// The gas register's unit and scale depend on the gas (ppm, hundredths of a ppm, %vol in
// tenths...); the values here are plausible raw numbers for a CO detector.

#include "profile.h"

namespace sim {

std::vector<Profile> GasProfiles() {
    // clang-format off
    return {
        {
            .name = "gas",
            .description = "bare single-gas sensor (gas concentration in 2)",
            .strictMap = true,
            .registers = {
                {2, 12, "gas concentration, raw (scale per gas)"},
            },
            .behaviours = {Wander(2, 0, 60, 2)},
            .pages = {252},  // phosphine starts on its bare sensor
        },
        {
            .name = "gas-th",
            .description = "single-gas sensor with temperature and humidity (humidity 0, "
                           "temperature 1, gas 2, temperature/humidity limits 48-53)",
            .strictMap = true,
            .registers = {
                {0, 552, "relative humidity, 0.1 %RH"},
                {1, 235, "temperature, 0.1 ℃"},
                {2, 12, "gas concentration, raw (scale per gas)"},
                {48, 500, "temperature upper limit, 0.1 ℃"},
                {49, -100, "temperature lower limit, 0.1 ℃"},
                {50, 0, "temperature calibration, 0.1 ℃"},
                {51, 900, "humidity upper limit, 0.1 %RH"},
                {52, 100, "humidity lower limit, 0.1 %RH"},
                {53, 0, "humidity calibration, 0.1 %RH"},
            },
            .behaviours = {Wander(1, 150, 320, 1), Wander(0, 300, 850, 3), Wander(2, 0, 60, 2)},
            // The detector pages that start on their temperature/humidity model.
            .pages = {145, 146, 148, 149, 150, 151, 152, 154, 201, 202, 236, 237, 247, 295},
        },
        {
            .name = "gas-display",
            .description = "gas display/alarm model (gas 2, also in 0 as phosphine and "
                           "refrigerant models report it; limits 52-56, hysteresis 57 and 68, "
                           "backlight 64, relay state 65, relay association 66)",
            .strictMap = true,
            .registers = {
                {0, 12, "gas concentration as phosphine/refrigerant models report it"},
                {2, 12, "gas concentration, raw (scale per gas)"},
                {52, 200, "gas upper-upper (second) alarm limit"},
                {53, 0, "gas lower-lower (second) alarm limit"},
                {54, 100, "gas upper alarm limit"},
                {55, 0, "gas lower alarm limit"},
                {56, 0, "gas calibration offset"},
                {57, 5, "gas alarm hysteresis (H2 model)"},
                {64, 30, "display backlight time"},
                {65, 0, "relay state: 0 open, 1 closed"},
                {66, 2, "relay association: 0 none, 1 upper-upper, 2 upper, 3 lower, "
                        "4 lower-lower, 5 all"},
                {68, 5, "gas alarm hysteresis"},
            },
            .behaviours = {Wander(2, 0, 60, 2), Wander(0, 0, 60, 2)},
            .pages = {147},  // the bare TVOC sensor reports in 0, as this model does
        },
        {
            .name = "sf6-o2-th",
            .description = "SF6 detector with oxygen, temperature and humidity (SF6 0, "
                           "O2 1, temperature 2, humidity 3)",
            .strictMap = true,
            .registers = {
                {0, 300, "SF6, ppm"},
                {1, 209, "oxygen, 0.1"},
                {2, 235, "temperature, 0.1 ℃"},
                {3, 552, "relative humidity, 0.1 %RH"},
            },
            .behaviours = {Wander(0, 0, 1000, 10), Wander(1, 195, 215, 1),
                           Wander(2, 150, 320, 1), Wander(3, 300, 850, 3)},
            .pages = {209},
        },
    };
    // clang-format on
}

}  // namespace sim
