// Kitchen exhaust devices: the current collector that watches a fan and an air purifier, the
// RS-485 oil-fume monitor with linear coefficients per channel, and the oil-fume value sensor.
// Concentrations and currents are signed hundredths; coefficients are floats, high word first.

#include "profile.h"

namespace sim {

// Each entry pairs a register map with behaviours that refer to it by address, so moving a
// register means changing both, and the description as well. strictMap is set throughout: an
// address that is not listed is answered with exception 02. Each F32 entry takes two registers,
// which is why the coefficients step by two and the last one, at 26, ends at 27. Raw values carry
// their scale in the text: a fan current of 420 is 4.20 A, and an oil fume of 85 is 0.85 mg/m3.
std::vector<Profile> EmissionsProfiles() {
    // clang-format off
    return {
        {
            .name = "current-collector",
            .description = "fan and purifier current collector (states 0-1, currents 2-3, "
                           "calibrations 85-86, thresholds 91-92)",
            .strictMap = true,
            .registers = {
                {0, 0, "fan state: 1 while the fan current reaches its threshold, else 0"},
                {1, 0, "purifier state: 1 while its current reaches its threshold, else 0"},
                {2, 420, "fan current, 0.01 A"},
                {3, 85, "purifier current, 0.01 A"},
                {85, 0, "fan current calibration, 0.01 A"},
                {86, 0, "purifier current calibration, 0.01 A"},
                {91, 50, "fan current threshold, 0.01 A"},
                {92, 30, "purifier current threshold, 0.01 A"},
            },
            .behaviours = {
                Wander(2, 0, 650, 40),
                Wander(3, 0, 200, 15),
                Derived(0, [](const RegisterBank& b) {
                    // Compares with the threshold register, not a constant, so a changed threshold
                    // moves the switching point. At 50 (0.50 A) a current of 50 already gives 1
                    // and 49 gives 0.
                    return b.GetSigned(2) >= b.GetSigned(91) ? 1 : 0;
                }),
                Derived(1, [](const RegisterBank& b) {
                    // The same test for the purifier: the initial 85 against 30 gives 1, and 29
                    // would give 0.
                    return b.GetSigned(3) >= b.GetSigned(92) ? 1 : 0;
                }),
            },
            .pages = {184},
        },
        {
            .name = "oil-fume",
            .description = "RS-485 oil-fume monitor (oil fume 0, hydrocarbons 1, particulates 2, "
                           "version 10, float coefficients A/B 16-27)",
            .strictMap = true,
            .registers = {
                {0, 85, "oil fume, 0.01 mg/m3"},
                {1, 240, "non-methane hydrocarbons, 0.01 mg/m3"},
                {2, 60, "particulates, 0.01 mg/m3"},
                {10, 0x0103, "firmware version, high byte . low byte (1.3)"},
                F32(16, 1.0f, "oil-fume coefficient A"),
                F32(18, 0.0f, "oil-fume coefficient B"),
                F32(20, 1.0f, "hydrocarbon coefficient A"),
                F32(22, 0.0f, "hydrocarbon coefficient B"),
                F32(24, 1.0f, "particulate coefficient A"),
                F32(26, 0.0f, "particulate coefficient B"),
            },
            .behaviours = {Wander(0, 0, 400, 8), Wander(1, 50, 600, 10), Wander(2, 0, 300, 6)},
            .pages = {186},
        },
        {
            .name = "oil-fume-value",
            .description = "oil-fume value sensor (value 0, version 7, calibration 80, "
                           "float coefficient 512-513)",
            .strictMap = true,
            .registers = {
                {0, 85, "oil-fume value, 0.01 mg/m3"},
                {7, 103, "version"},
                {80, 0, "calibration, 0.01 mg/m3"},
                F32(512, 1.0f, "coefficient"),
            },
            .behaviours = {Wander(0, 0, 400, 8)},
            .pages = {144},
        },
    };
    // clang-format on
}

}  // namespace sim
