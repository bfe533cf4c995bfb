// Signal modules and pressure and level transmitters: analog-input modules with four, eight
// and two channels (12-bit AD counts), the four-channel analog output slave, the vibrating-wire
// sensor reader (floats and doubles), the general and the 2088 pressure and level
// transmitters, the capacitive level gauge and the osmometer.

#include <memory>

#include "profile.h"

namespace sim {
namespace {

// First of the two registers of the measured frequency. The register list, the wander, the derived
// physical value and the record command share this constant, so they stay on the same address.
constexpr std::uint16_t kWireFrequency = 4;
// First of the two registers of f0 (104-105). It sits between the tension coefficient, a double in
// 100-103, and the temperature coefficient, a double in 106-109, so it cannot grow or move without
// touching them.
constexpr std::uint16_t kWireInitialFrequency = 104;

// "记录初始频率": 0x5A5A written to register 83 makes the measured frequency the initial one.
class RecordInitialFrequency : public Behaviour {
  public:
    // Reacts to the range that was written and takes the command from the bank, which relies on
    // the new values being stored by the time it runs. The frequency is copied as it stands at
    // that moment. Register 83 is not cleared here; writing 0x5A5A again records again, while
    // writes elsewhere do nothing even if 83 still holds the command.
    void AfterWrite(RegisterBank& bank, std::uint16_t first, std::size_t count,
                    const Moment&) override {
        constexpr std::uint16_t kCommand = 83;
        // Tests for 83 in the half-open range [first, first + count), so the command also works
        // inside a longer write: two registers from 82 match (83 < 84), two from 81 do not (83 <
        // 83 is false), and a count of 0 matches nothing. The sum is formed in size_t, so it does
        // not wrap at 65536.
        if (first <= kCommand && kCommand < first + count && bank.Get(kCommand) == 0x5A5A)
            bank.SetF32(kWireInitialFrequency, bank.GetF32(kWireFrequency));
    }
};

BehaviourFactory RecordInitialFrequencyOn83() {
    // The behaviour has no state and no random part, so nothing is captured and the integer
    // argument is ignored.
    return [](std::uint32_t) { return std::make_unique<RecordInitialFrequency>(); };
}

}  // namespace

// Start values are chosen to lie within the bounds given to the matching wander. In analog-in-2,
// 491 is the midpoint of 163 and 819, which stands for 12 mA. In analog-in-8, channel N has its
// count in N - 1 but its type in 16 × N, so channel 3 uses 2 and 48. analog-out-4 lists no
// behaviours, because its registers hold what a master sets. A float takes two registers and a
// double four, which fixes the spacing: K1 at 96 fills 96-99 and the next one starts at 100.
std::vector<Profile> ModuleProfiles() {
    // clang-format off
    return {
        {
            .name = "analog-in-4",
            .description = "4-channel analog input module (AD 0-3, input type 16: 0 4-20mA, "
                           "1 0-5V, 2 0-10V)",
            .strictMap = true,
            .registers = {
                {0, 2048, "channel 1 AD count"},
                {1, 1024, "channel 2 AD count"},
                {2, 3072, "channel 3 AD count"},
                {3, 512, "channel 4 AD count"},
                {16, 0, "input type: 0 4-20mA, 1 0-5V, 2 0-10V"},
            },
            .behaviours = {Wander(0, 0, 4095, 20), Wander(1, 0, 4095, 20),
                           Wander(2, 0, 4095, 20), Wander(3, 0, 4095, 20)},
            .pages = {215},
        },
        {
            .name = "analog-in-8",
            .description = "8-channel analog input module (AD 0-7, channel N type in 16 × N: "
                           "1 current, 2 voltage)",
            .strictMap = true,
            .registers = {
                {0, 2048, "channel 1 AD count"},
                {1, 3277, "channel 2 AD count"},
                {2, 1024, "channel 3 AD count"},
                {3, 2458, "channel 4 AD count"},
                {4, 4096, "channel 5 AD count"},
                {5, 819, "channel 6 AD count"},
                {6, 3500, "channel 7 AD count"},
                {7, 1638, "channel 8 AD count"},
                {16, 1, "channel 1 type: 1 current, 2 voltage"},
                {32, 2, "channel 2 type"},
                {48, 1, "channel 3 type"},
                {64, 2, "channel 4 type"},
                {80, 1, "channel 5 type"},
                {96, 2, "channel 6 type"},
                {112, 1, "channel 7 type"},
                {128, 2, "channel 8 type"},
            },
            .behaviours = {Wander(0, 0, 4096, 30), Wander(1, 0, 4096, 30),
                           Wander(2, 0, 4096, 30), Wander(3, 0, 4096, 30),
                           Wander(4, 0, 4096, 30), Wander(5, 0, 4096, 30),
                           Wander(6, 0, 4096, 30), Wander(7, 0, 4096, 30)},
            .pages = {214},
        },
        {
            .name = "analog-out-4",
            .description = "4-channel RS-485 to analog output slave (set values 0-3, 0-4095; "
                           "output types 2100, 2116, 2132, 2148: 1 4-20mA, 2 0-5V, 3 0-10V)",
            .strictMap = true,
            .registers = {
                {0, 2048, "channel 1 set value, 0-4095"},
                {1, 1024, "channel 2 set value"},
                {2, 4095, "channel 3 set value"},
                {3, 0, "channel 4 set value"},
                {2100, 1, "channel 1 output type: 1 4-20mA, 2 0-5V, 3 0-10V"},
                {2116, 2, "channel 2 output type"},
                {2132, 3, "channel 3 output type"},
                {2148, 1, "channel 4 output type"},
            },
            .pages = {216},
        },
        {
            .name = "analog-in-2",
            .description = "2-channel analog input module, standard 4-20 mA (AD 0-1, "
                           "163 at 4 mA, 819 at 20 mA)",
            .strictMap = true,
            .registers = {
                {0, 491, "channel 1 AD count"},
                {1, 300, "channel 2 AD count"},
            },
            .behaviours = {Wander(0, 163, 819, 5), Wander(1, 163, 819, 5)},
            .pages = {229},
        },
        {
            .name = "vibrating-wire",
            .description = "vibrating-wire sensor reader (floats: temperature 0, physical value "
                           "2, frequency 4, initial frequency 104, initial temperature 110; "
                           "doubles: K1 96, 100, temperature coefficient 106; sensor 128; "
                           "83 := 0x5A5A records the initial frequency)",
            .strictMap = true,
            .registers = {
                F32(0, 21.5f, "temperature, ℃"),
                F32(2, 0.0f, "physical value = K1 × (f0² − f²) / 1000 + k × (T − T0)"),
                F32(kWireFrequency, 1850.0f, "measured frequency, Hz"),
                {83, 0, "command: 0x5A5A records the initial frequency"},
                F64(96, 0.000123456789012, "pressure coefficient K1"),
                F64(100, 0.000234567890123, "tension coefficient K1"),
                F32(kWireInitialFrequency, 2000.0f, "initial frequency, Hz"),
                F64(106, 0.05, "temperature correction coefficient"),
                F32(110, 20.0f, "initial temperature, ℃"),
                {128, 0, "temperature sensor in use"},
            },
            .behaviours = {
                WanderFloat(0, 15.0f, 30.0f, 0.2f),
                WanderFloat(kWireFrequency, 1700.0f, 2100.0f, 5.0f),
                RecordInitialFrequencyOn83(),
                DerivedFloat(2, [](const RegisterBank& b) {
                    // The floats are widened to double before they are squared. The squares are in
                    // the millions and lie close together, so in float their difference would lose
                    // digits that matter after the small coefficient is applied.
                    const double f = b.GetF32(kWireFrequency);
                    // 2000 Hz at the start, or whatever the command on 83 last recorded. Right
                    // after recording, f equals f0 and the frequency term is 0, so just the
                    // temperature term is left until the frequency wanders on.
                    const double f0 = b.GetF32(kWireInitialFrequency);
                    const double t = b.GetF32(0);
                    // The reference temperature is a plain setting: recording the initial
                    // frequency does not change it.
                    const double t0 = b.GetF32(110);
                    // With the start values: 2000² - 1850² = 577500, times 0.000123456789 and
                    // divided by 1000 gives about 0.0713; the temperature adds 0.05 × (21.5 -
                    // 20.0) = 0.075, in total about 0.146. A frequency below f0 makes the first
                    // term positive. The K1 used is the pressure coefficient at 96.
                    return static_cast<float>(b.GetF64(96) * (f0 * f0 - f * f) / 1000.0 +
                                              b.GetF64(106) * (t - t0));
                }),
            },
            .pages = {251},
        },
        {
            .name = "pressure-general",
            .description = "general pressure/level transmitter (unit 2, decimals 3, output 4, "
                           "zero 5, full scale 6, deviation 12 signed)",
            .strictMap = true,
            .registers = {
                {2, 1, "unit: 0 MPa, 1 KPa, 2 Pa, 3 Bar ... 11 mm"},
                {3, 2, "decimal places of the output"},
                {4, 5000, "measured output, in units of the decimal places"},
                {5, 0, "zero of the range"},
                {6, 10000, "full scale of the range"},
                {7, 0, "reserved", 5},
                {12, -5, "deviation, signed"},
            },
            .behaviours = {Wander(4, 0, 10000, 25)},
            .pages = {270},
        },
        {
            .name = "pressure-2088",
            .description = "2088 pressure transmitter (pressure float 0, unit 2, alarm limits "
                           "33/35, deviation 37, range 40/42, floats)",
            .strictMap = true,
            .registers = {
                F32(0, 350.0f, "pressure"),
                {2, 1, "unit: 0 Pa, 1 KPa, 2 MPa, 3 Kg/cm2 ... 9 mmh2o"},
                F32(33, 800.0f, "alarm upper limit"),
                F32(35, 50.0f, "alarm lower limit"),
                F32(37, 0.0f, "deviation"),
                F32(40, 1000.0f, "range upper limit"),
                F32(42, 0.0f, "range lower limit"),
            },
            .behaviours = {WanderFloat(0, 0.0f, 1000.0f, 3.0f)},
            .pages = {272},
        },
        {
            .name = "level-2088",
            .description = "2088 level transmitter (level float 0, unit 2: 0 m, 1 cm, 2 mm, "
                           "alarm limits 33/35, deviation 37, range 40/42, floats)",
            .strictMap = true,
            .registers = {
                F32(0, 240.0f, "level"),
                {2, 1, "unit: 0 m, 1 cm, 2 mm"},
                F32(33, 450.0f, "alarm upper limit"),
                F32(35, 20.0f, "alarm lower limit"),
                F32(37, 0.0f, "deviation"),
                F32(40, 500.0f, "range upper limit"),
                F32(42, 0.0f, "range lower limit"),
            },
            .behaviours = {WanderFloat(0, 0.0f, 500.0f, 2.0f)},
            .pages = {274},
        },
        {
            .name = "capacitive-level",
            .description = "capacitive level gauge (capacitance float 0, level float 2 = A × C "
                           "+ B, ratio 4 in 0.01 %, range 80, A 84, B 86, offset 90, maximum "
                           "92; 1280/1281 := 0x5A calibrate zero/full scale)",
            .strictMap = true,
            .registers = {
                F32(0, 120.0f, "capacitance, pF"),
                F32(2, 0.0f, "level, mm"),
                {4, 0, "level ratio, 0.01 %"},
                F32(80, 2.0f, "range, m"),
                F32(84, 10.0f, "coefficient A"),
                F32(86, -500.0f, "coefficient B"),
                {90, 10, "low-end offset constant, mm"},
                F32(92, 2.0f, "maximum level, m"),
                {1280, 0, "command: 0x5A calibrates the zero"},
                {1281, 0, "command: 0x5A calibrates the full scale"},
            },
            .behaviours = {
                WanderFloat(0, 60.0f, 240.0f, 1.5f),
                DerivedFloat(2, [](const RegisterBank& b) {
                    // At the start 10.0 × 120.0 - 500.0 = 700 mm. The wander of 60 to 240 pF thus
                    // moves the level between 100 and 1900 mm, inside the 2 m range. New A or B
                    // values written by a master can take it outside, even below zero.
                    return b.GetF32(84) * b.GetF32(0) + b.GetF32(86);
                }),
                Derived(4, [](const RegisterBank& b) {
                    // The range is in metres and the level in millimetres, so both are brought to
                    // millimetres before dividing.
                    const double range = b.GetF32(80) * 1000.0;
                    // The factor 10000 gives hundredths of a percent: 700 / 2000 × 10000 = 3500,
                    // read as 35.00 %. A range of zero, below zero or NaN fails the test and gives
                    // 0 instead of a division by it. The level comes from register 2, the value
                    // derived just above.
                    const double ratio = range > 0.0 ? b.GetF32(2) / range * 10000.0 : 0.0;
                    // Limited to 0-10000 while still a double, because converting a double that
                    // does not fit an int is undefined. A level of -100 mm gives 0 and one of 2500
                    // mm gives 10000, full scale; in between the fraction is cut off, not rounded.
                    return static_cast<int>(ratio < 0.0 ? 0.0 : ratio > 10000.0 ? 10000.0 : ratio);
                }),
            },
            .pages = {298},
        },
        {
            .name = "osmometer",
            .description = "silicon piezoresistive osmometer (pressure 2 in 0.1 KPa, signed; "
                           "zero range float 5, full range float 7)",
            .strictMap = true,
            .registers = {
                {2, 356, "pore pressure, 0.1 KPa"},
                F32(5, 0.0f, "zero range, KPa"),
                F32(7, 200.0f, "full range, KPa"),
            },
            .behaviours = {Wander(2, -50, 2000, 4)},
            .pages = {300},
        },
    };
    // clang-format on
}

}  // namespace sim
