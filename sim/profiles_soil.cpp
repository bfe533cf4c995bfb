// The soil probes (signed tenths of % moisture and ℃ from register 0, calibrations at 80-82)
// and the vibration-temperature transmitters (temperature and velocity signed, displacement
// and acceleration unsigned, all in tenths; calibration coefficients as floats, high word
// first).

#include "profile.h"

namespace sim {
namespace {

// The A (1.0) and B (0.0) coefficients of `pairs` quantities or axes from `first`, each a
// float in two registers.
std::vector<RegisterSpec> Coefficients(std::uint16_t first, int pairs, const char* meaning) {
    // The same meaning text goes on each A and B, so it has to fit them both. With pairs = 0 the
    // list is empty.
    std::vector<RegisterSpec> specs;
    for (int i = 0; i < pairs; ++i) {
        // A pair takes four registers, A in the first two and B in the next two. Coefficients(96,
        // 9) therefore fills 96-131, with the pair for i = 2 at 104-107 and the last one at
        // 128-131.
        const auto a = static_cast<std::uint16_t>(first + 4 * i);
        specs.push_back(F32(a, 1.0f, meaning));
        // a + 2 is computed as int, so it is cast back to the 16-bit address type.
        specs.push_back(F32(static_cast<std::uint16_t>(a + 2), 0.0f, meaning));
    }
    return specs;
}

// Nested calls build one list from several: the inner result is the second argument of the outer
// call and is copied behind the first. Order is kept and repeated addresses are not looked for, so
// the parts must not overlap.
std::vector<RegisterSpec> Joined(std::vector<RegisterSpec> a, const std::vector<RegisterSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Fifteen layers, moisture (even) and temperature (odd): wetter and warmer with depth, the top
// two layers below freezing.
std::vector<RegisterSpec> Layers() {
    // Two registers per layer, 30 in all at addresses 0-29. LayerWander must cover the same
    // layers.
    std::vector<RegisterSpec> specs;
    for (int layer = 0; layer < 15; ++layer) {
        const auto reg = static_cast<std::uint16_t>(2 * layer);
        // Moisture rises 1.2 % per layer, from 18.0 % at layer 0 to 34.8 % at layer 14 (180 + 168
        // = 348).
        specs.push_back({reg, 180 + 12 * layer, "moisture of this layer, 0.1 %"});
        // Temperature rises 1.8 ℃ per layer: -3.5, -1.7, then 0.1 at layer 2, up to 21.7 at layer
        // 14. The negative start gives a client signed readings to decode: -35 as a signed 16-bit
        // value is 0xFFDD.
        specs.push_back({static_cast<std::uint16_t>(reg + 1), -35 + 18 * layer,
                         "temperature of this layer, 0.1 ℃"});
    }
    return specs;
}

// Gives each layer two wanders whose bounds shift with depth by the same 12 and 18 as the start
// values in Layers, so that each start value sits in the middle of its band. If a slope or offset
// changes there, it must change here too, or a layer starts off centre or outside its bounds.
std::vector<BehaviourFactory> LayerWander() {
    std::vector<BehaviourFactory> b;
    // Must match the layer count in Layers; a larger number here would name registers that the
    // profile does not list.
    for (int layer = 0; layer < 15; ++layer) {
        const auto reg = static_cast<std::uint16_t>(2 * layer);
        // A band of 3.0 % either side of the start: 150-210 for layer 0, 318-378 for layer 14.
        // Bands of neighbouring layers overlap, so at a given moment a deeper layer may read drier
        // than the one above it.
        b.push_back(Wander(reg, 150 + 12 * layer, 210 + 12 * layer, 2));
        // A band of 2.5 ℃ either side of the start. Layer 0 moves between -6.0 and -1.0 and so
        // stays below freezing, while layer 1 has bounds of -4.2 and 0.8 and can cross zero, which
        // exercises the change of sign.
        b.push_back(
            Wander(static_cast<std::uint16_t>(reg + 1), -60 + 18 * layer, -10 + 18 * layer, 1));
    }
    return b;
}

}  // namespace

// The readings move independently of each other and of the settings: in soil-ec the conductivity,
// salinity and TDS each have their own wander, and no behaviour is given a coefficient or
// calibration address, so writing 34-36 or 80-82 does not shift a reading. Where a quantity is
// signed the bounds may go below zero: soil-heat-flux crosses it (-40 to 120) and
// soil-water-potential stays under it (-80.0 to -2.0 kPa). For soil-tube the registers and
// behaviours come from two functions that must be kept in step.
std::vector<Profile> SoilProfiles() {
    // clang-format off
    return {
        {
            .name = "soil-moisture-temp",
            .description = "soil moisture and temperature probe (moisture 0, temperature 1)",
            .strictMap = true,
            .registers = {
                {0, 325, "moisture, 0.1 %"},
                {1, 185, "temperature, 0.1 ℃"},
            },
            .behaviours = {Wander(0, 200, 450, 2), Wander(1, 120, 260, 1)},
            .pages = {170},
        },
        {
            .name = "soil-moisture",
            .description = "soil moisture probe (moisture 0, signed: 0xFFFF is -0.1)",
            .strictMap = true,
            .registers = {
                {0, 325, "moisture, 0.1 %"},
            },
            .behaviours = {Wander(0, 200, 450, 2)},
            .pages = {172},
        },
        {
            .name = "soil-ec",
            .description = "soil conductivity probe (moisture 0, temperature 1, conductivity 2, "
                           "salinity 3, TDS 4, coefficients 34-36, calibrations 80-82)",
            .strictMap = true,
            .registers = {
                {0, 325, "moisture, 0.1 %"},
                {1, 185, "temperature, 0.1 ℃"},
                {2, 1234, "conductivity, us/cm"},
                {3, 617, "salinity, mg/L"},
                {4, 617, "TDS, mg/L"},
                {34, 20, "conductivity temperature coefficient"},
                {35, 55, "salinity coefficient"},
                {36, 50, "TDS coefficient"},
                {80, 0, "temperature calibration, 0.1 ℃"},
                {81, 0, "moisture calibration, 0.1 %"},
                {82, -5, "conductivity calibration, us/cm"},
                {1003, 1413, "standard value"},
            },
            .behaviours = {Wander(0, 200, 450, 2), Wander(1, 120, 260, 1), Wander(2, 900, 1500, 8),
                           Wander(3, 450, 750, 4), Wander(4, 450, 750, 4)},
            .pages = {187},
        },
        {
            .name = "soil-ph",
            .description = "soil pH probe (pH 0, 0.1)",
            .strictMap = true,
            .registers = {
                {0, 68, "pH, 0.1"},
            },
            .behaviours = {Wander(0, 55, 80, 1)},
            .pages = {188},
        },
        {
            .name = "soil-tension",
            .description = "soil tensiometer (tension 0, 0.1 kPa)",
            .strictMap = true,
            .registers = {
                {0, 253, "soil tension, 0.1 kPa"},
            },
            .behaviours = {Wander(0, 100, 600, 3)},
            .pages = {199},
        },
        {
            .name = "soil-5pin",
            .description = "five-pin soil probe (moisture 0, temperature 1, conductivity 2, "
                           "pH 3, N 4, P 5, K 6)",
            .strictMap = true,
            .registers = {
                {0, 325, "moisture, 0.1 %"},
                {1, 185, "temperature, 0.1 ℃"},
                {2, 1234, "conductivity, us/cm"},
                {3, 68, "pH, 0.1"},
                {4, 42, "nitrogen, mg/L"},
                {5, 18, "phosphorus, mg/L"},
                {6, 96, "potassium, mg/L"},
            },
            .behaviours = {Wander(0, 200, 450, 2), Wander(1, 120, 260, 1), Wander(2, 900, 1500, 8),
                           Wander(3, 55, 80, 1), Wander(4, 30, 60, 1), Wander(5, 10, 30, 1),
                           Wander(6, 80, 120, 1)},
            .pages = {169},
        },
        {
            .name = "soil-tube",
            .description = "tubular soil profile probe (15 layers: moisture 0, 2 .. 28, "
                           "temperature 1, 3 .. 29, all signed 0.1)",
            .strictMap = true,
            .registers = Layers(),
            .behaviours = LayerWander(),
            .pages = {246},
        },
        {
            .name = "soil-heat-flux",
            .description = "soil heat-flux plate (heat flux 0, signed W/m2; offset 82)",
            .strictMap = true,
            .registers = {
                {0, 42, "heat flux, W/m2"},
                {82, -3, "offset, W/m2"},
            },
            .behaviours = {Wander(0, -40, 120, 3)},
            .pages = {259},
        },
        {
            .name = "soil-water-potential",
            .description = "soil water-potential probe (potential 0, 0.1 kPa; coefficient A "
                           "256-257 float, coefficient B 82, 0.1)",
            .strictMap = true,
            .registers = {
                {0, -153, "water potential, 0.1 kPa"},
                {82, 0, "coefficient B, 0.1"},
                F32(256, 1.0f, "coefficient A"),
            },
            .behaviours = {Wander(0, -800, -20, 3)},
            .pages = {297},
        },
    };
    // clang-format on
}

std::vector<Profile> VibrationProfiles() {
    // clang-format off
    return {
        {
            .name = "vibration-1axis",
            .description = "single-axis vibration-temperature sensor (temperature 0, velocity 1, "
                           "displacement 2, acceleration 3, temperature calibration 80, "
                           "coefficients A/B as floats at 104-107, 116-119, 128-131)",
            .strictMap = true,
            .registers = Joined(
                {
                    {0, 452, "temperature, 0.1 ℃"},
                    {1, 28, "velocity, 0.1 mm/s"},
                    {2, 153, "displacement, 0.1 um"},
                    {3, 64, "acceleration, 0.1 m/s2"},
                    {80, 0, "temperature calibration, 0.1 ℃"},
                },
                Joined(Coefficients(104, 1, "velocity coefficient A/B (float)"),
                       Joined(Coefficients(116, 1, "displacement coefficient A/B (float)"),
                              Coefficients(128, 1, "acceleration coefficient A/B (float)")))),
            .behaviours = {Wander(0, 350, 650, 2), Wander(1, 5, 80, 2), Wander(2, 50, 400, 6),
                           Wander(3, 10, 200, 4)},
            .pages = {220},
        },
        {
            .name = "vibration-3axis",
            .description = "three-axis vibration-temperature sensor (temperature 0, X/Y/Z "
                           "velocity 1-3, displacement 4-6, acceleration 10-12, temperature "
                           "calibration 80, coefficients 96-131 as floats)",
            .strictMap = true,
            .registers = Joined(
                {
                    {0, 452, "temperature, 0.1 ℃"},
                    {1, 28, "X velocity, 0.1 mm/s"},
                    {2, 31, "Y velocity, 0.1 mm/s"},
                    {3, 19, "Z velocity, 0.1 mm/s"},
                    {4, 153, "X displacement, 0.1 um"},
                    {5, 171, "Y displacement, 0.1 um"},
                    {6, 98, "Z displacement, 0.1 um"},
                    {10, 64, "X acceleration, 0.1 m/s2"},
                    {11, 72, "Y acceleration, 0.1 m/s2"},
                    {12, 41, "Z acceleration, 0.1 m/s2"},
                    {80, 0, "temperature calibration, 0.1 ℃"},
                },
                Coefficients(96, 9, "coefficient A/B (float): velocity, displacement, "
                                    "acceleration, X Y Z each")),
            .behaviours = {Wander(0, 350, 650, 2), Wander(1, -80, 80, 2), Wander(2, -80, 80, 2),
                           Wander(3, -80, 80, 2), Wander(4, 50, 400, 6), Wander(5, 50, 400, 6),
                           Wander(6, 50, 400, 6), Wander(10, 10, 200, 4), Wander(11, 10, 200, 4),
                           Wander(12, 10, 200, 4)},
            .pages = {223},
        },
        {
            .name = "vibration-spectrum",
            .description = "spectrum-type vibration-temperature sensor (temperature 0, X/Y/Z "
                           "velocity 1-3, displacement 4-6, acceleration 7-9)",
            .strictMap = true,
            .registers = {
                {0, 452, "temperature, 0.1 ℃"},
                {1, 28, "X velocity, 0.1 mm/s"},
                {2, 31, "Y velocity, 0.1 mm/s"},
                {3, 19, "Z velocity, 0.1 mm/s"},
                {4, 153, "X displacement, 0.1 um"},
                {5, 171, "Y displacement, 0.1 um"},
                {6, 98, "Z displacement, 0.1 um"},
                {7, 64, "X acceleration, 0.1 m/s2"},
                {8, 72, "Y acceleration, 0.1 m/s2"},
                {9, 41, "Z acceleration, 0.1 m/s2"},
            },
            .behaviours = {Wander(0, 350, 650, 2), Wander(1, -80, 80, 2), Wander(2, -80, 80, 2),
                           Wander(3, -80, 80, 2), Wander(4, 50, 400, 6), Wander(5, 50, 400, 6),
                           Wander(6, 50, 400, 6), Wander(7, 10, 200, 4), Wander(8, 10, 200, 4),
                           Wander(9, 10, 200, 4)},
            .pages = {225},
        },
    };
    // clang-format on
}

}  // namespace sim
