// The water devices: the water-quality probes (dissolved oxygen, turbidity, residual chlorine,
// ammonia, COD, the cleaning bracket, suspended solids, chlorophyll, blue-green algae, ions,
// four-electrode conductivity, ORP), and the water gauge, tilt sensor, PH and EC probes.
// Calibration points written to them are stored and read back; the zero and factory commands
// of register 128 act on the readings.

#include "profile.h"

namespace sim {

// Builds the water catalogue afresh on each call as one literal, pairing each device's register
// map with the behaviours that move it. Behaviours find registers by address alone, so renumbering
// a register means renumbering its behaviour too. Derived registers follow others: salinity is the
// low conductivity word over 200 (1413 gives 7), and the tilt angles in hundredths are the
// high-precision ones over 10, cut toward zero (1234 gives 123, -452 gives -45). For that reason
// the tilt zero command clears registers 3 and 4, the sources, and leaves 0 and 1 to follow.
// Starting values agree with these formulas; keep them so.
std::vector<Profile> WaterProfiles() {
    // clang-format off
    return {
        {
            .name = "dissolved-oxygen",
            .description = "dissolved oxygen (floats: 0 saturation %, 2 mg/L, 4 ℃; command 4112)",
            .strictMap = true,
            .registers = {
                F32(0, 95.3f, "dissolved oxygen, % saturation"),
                F32(2, 8.25f, "dissolved oxygen, mg/L"),
                F32(4, 23.5f, "temperature, ℃"),
                {4112, 0, "calibration command: 1 zero, 2 full scale"},
            },
            .behaviours = {WanderFloat(0, 80.0f, 110.0f, 0.5f), WanderFloat(2, 6.0f, 10.0f, 0.05f),
                           WanderFloat(4, 15.0f, 30.0f, 0.1f)},
            .pages = {207},
        },
        {
            .name = "turbidity",
            .description = "turbidity (0 raw, scaled by 7: 1 0.01 NTU, 2 and others 0.1 NTU; "
                           "1 ℃ 0.1; calibration 4112-4113)",
            .strictMap = true,
            .registers = {
                {0, 1234, "turbidity, raw: 0.01 NTU when 7 is 1, else 0.1 NTU"},
                {1, 235, "temperature, 0.1 ℃"},
                {7, 1, "scale code: 1 hundredths, 2 tenths shown whole, 0 tenths"},
                {4112, 0, "calibration: 0x0001 0x0000 zero, 0x0002 0x0001 full scale", 2},
            },
            .behaviours = {Wander(0, 800, 1800, 7), Wander(1, 150, 320, 1)},
            .pages = {208},
        },
        {
            .name = "residual-chlorine",
            .description = "residual chlorine (0 mg/L 0.01; calibration point and value 4096-4097)",
            .strictMap = true,
            .registers = {
                {0, 150, "residual chlorine, 0.01 mg/L"},
                {4096, 0, "calibration: point number (1 zero, 2, 3), then its value 0.01 mg/L", 2},
            },
            .behaviours = {Wander(0, 80, 250, 2)},
            .pages = {211},
        },
        {
            .name = "ammonia",
            .description = "ammonia nitrogen (0 raw, 0.01 ppm when 3 is 100 else 0.1; 1 PH 0.01; "
                           "2 ℃ 0.1; calibration 4608-4609; 128 zero 0x5A5A, factory 0x55AA)",
            .strictMap = true,
            .registers = {
                {0, 250, "ammonia nitrogen, raw: 0.01 ppm when 3 is 100, else 0.1 ppm"},
                {1, 712, "PH, 0.01"},
                {2, 235, "temperature, 0.1 ℃"},
                {3, 100, "scale: 100 hundredths, 10 tenths"},
                {4608, 0, "calibration: point number (1, 2), then its value × the scale", 2},
                {128, 0, "command: 0x5A5A zero, 0x55AA factory settings"},
            },
            .behaviours = {Wander(0, 0, 600, 3), Wander(1, 650, 800, 1), Wander(2, 150, 320, 1),
                           OnCommand({128, 0x5A5A}, {{0, 0}}),
                           OnCommand({128, 0x55AA}, {{3, 100}, {4608, 0, "", 2}})},
            .pages = {212},
        },
        {
            .name = "cod",
            .description = "COD and turbidity (0 COD, 1 ℃, 2 NTU, 0.1; offsets 80-82; slopes "
                           "floats 96, 98; cleaning 4608-4610)",
            .strictMap = true,
            .registers = {
                {0, 256, "COD, 0.1 mg/L"},
                {1, 235, "temperature, 0.1 ℃"},
                {2, 123, "turbidity, 0.1 NTU"},
                {80, 0, "COD offset, 0.1 mg/L"},
                {81, 0, "temperature offset, 0.1 ℃"},
                {82, 0, "turbidity offset, 0.1 NTU"},
                F32(96, 1.0f, "COD slope"),
                F32(98, 1.0f, "turbidity slope"),
                {4608, 30, "cleaning interval, min"},
                {4609, 1, "cleaning turns"},
                {4610, 0, "1 starts a cleaning"},
            },
            .behaviours = {Wander(0, 100, 500, 3), Wander(1, 150, 320, 1), Wander(2, 50, 300, 2)},
            .pages = {224},
        },
        {
            .name = "cleaning-bracket",
            .description = "cleaning bracket (0 interval min, 1 turns; 2 := 0 factory settings)",
            .strictMap = true,
            .registers = {
                {0, 30, "automatic cleaning interval, min"},
                {1, 2, "automatic cleaning turns"},
                {2, 1, "0 restores the factory settings"},
            },
            .behaviours = {OnCommand({2, 0}, {{0, 30}, {1, 1}, {2, 1}})},
            .pages = {227},
        },
        {
            .name = "suspended-solids",
            .description = "suspended solids (floats: 0 mg/L, 2 ℃; offsets 80-81; slope float 96; "
                           "cleaning 4608-4610)",
            .strictMap = true,
            .registers = {
                F32(0, 152.6f, "suspended solids, mg/L"),
                F32(2, 23.5f, "temperature, ℃"),
                {80, 0, "suspended solids offset, 0.1 mg/L"},
                {81, 0, "temperature offset, 0.1 ℃"},
                F32(96, 1.0f, "suspended solids slope"),
                {4608, 30, "cleaning interval, min"},
                {4609, 1, "cleaning turns"},
                {4610, 0, "1 starts a cleaning"},
            },
            .behaviours = {WanderFloat(0, 50.0f, 400.0f, 2.0f), WanderFloat(2, 15.0f, 30.0f, 0.1f)},
            .pages = {231},
        },
        {
            .name = "chlorophyll",
            .description = "chlorophyll (0 ug/L, 1 ℃, 2 RFU, 0.1; offsets 80-81; slope 96, 0.01)",
            .strictMap = true,
            .registers = {
                {0, 125, "chlorophyll, 0.1 ug/L"},
                {1, 235, "temperature, 0.1 ℃"},
                {2, 56, "RFU, 0.1"},
                {80, 0, "chlorophyll offset, 0.1"},
                {81, 0, "temperature offset, 0.1 ℃"},
                {96, 100, "chlorophyll slope, 0.01"},
            },
            .behaviours = {Wander(0, 20, 400, 2), Wander(1, 150, 320, 1), Wander(2, 10, 150, 1)},
            .pages = {232},
        },
        {
            .name = "blue-green-algae",
            .description = "blue-green algae (0 float cells/ml, 2 ℃ 0.1; offsets 80-81; slope 96)",
            .strictMap = true,
            .registers = {
                F32(0, 1200.0f, "blue-green algae, cells/ml"),
                {2, 235, "temperature, 0.1 ℃"},
                {80, 0, "algae offset, cells/ml"},
                {81, 0, "temperature offset, 0.1 ℃"},
                {96, 100, "algae slope, 0.01"},
            },
            .behaviours = {WanderFloat(0, 200.0f, 5000.0f, 40.0f), Wander(2, 150, 320, 1)},
            .pages = {233},
        },
        {
            .name = "ion",
            .description = "ion probe (0 raw: 0.01 mg/L on the 100 range, else 0.1; 1 ℃ 0.1; "
                           "calibration 4352-4353; 128 zero 0x5A5A, factory 0x55AA)",
            .strictMap = true,
            .registers = {
                {0, 1234, "ion concentration, raw (0.01 or 0.1 mg/L by range)"},
                {1, 235, "temperature, 0.1 ℃"},
                {4352, 0, "calibration: point number (3, 4), then its value × the range factor",
                 2},
                {128, 0, "command: 0x5A5A zero, 0x55AA factory settings"},
            },
            .behaviours = {Wander(0, 500, 3000, 11), Wander(1, 150, 320, 1),
                           OnCommand({128, 0x5A5A}, {{0, 0}}),
                           OnCommand({128, 0x55AA}, {{4352, 0, "", 2}})},
            .pages = {234},
        },
        {
            .name = "ec-salinity",
            .description = "four-electrode conductivity (0-1 u32 us/cm, 2 ℃ 0.1, 3 salinity 0.1 "
                           "PSU; 80 s16, 81-82 s32, 83-84 float; calibration 288-290)",
            .strictMap = true,
            .registers = {
                U32(0, 1413, "conductivity, us/cm"),
                {2, 235, "temperature, 0.1 ℃"},
                {3, 7, "salinity, 0.1 PSU"},
                {80, 0, "temperature deviation, 0.1 ℃"},
                S32(81, -12, "conductivity deviation, us/cm"),
                F32(83, 0.02f, "temperature compensation coefficient"),
                {288, 0, "calibration: point number (1, 2), then the standard, u32", 3},
            },
            // The conductivity stays below 65536: its low word wanders.
            .behaviours = {Wander(1, 1200, 1600, 5), Wander(2, 150, 320, 1),
                           Derived(3, [](const RegisterBank& b) { return b.Get(1) / 200; })},
            .pages = {279},
        },
        {
            .name = "orp",
            .description = "ORP (0 mV, 1 ℃ 0.1; calibration point and mV in 288-289)",
            .strictMap = true,
            .registers = {
                {0, 250, "ORP, mV"},
                {1, 235, "temperature, 0.1 ℃"},
                {288, 0, "calibration: point number (1, 2), then mV", 2},
            },
            .behaviours = {Wander(0, -400, 600, 4), Wander(1, 150, 320, 1)},
            .pages = {280},
        },
        {
            .name = "water-gauge",
            .description = "electronic water gauge (0 level cm, 1 ℃ 0.1, 2 water 0/1, 3 relay; "
                           "99-117 settings, 106-107 tilt float)",
            .strictMap = true,
            .registers = {
                {0, 135, "water level, cm"},
                {1, 185, "water temperature, 0.1 ℃"},
                {2, 1, "immersion: 0 no water, 1 water"},
                {3, 0, "relay: 0 open, 1 closed"},
                {99, 5, "gauge sections"},
                {100, 1, "operating scheme: 0 air gap, 1 water depth, 2 tilt"},
                {101, 300, "water level upper limit, cm"},
                {102, 50, "water level lower limit, cm"},
                {103, 5, "control hysteresis, cm"},
                {104, 500, "gauge length, cm"},
                {105, 0, "reference value, cm"},
                F32(106, 1.5f, "tilt angle, °"),
                {108, 1, "relay linked to the upper limit: 0 no, 1 yes"},
                {109, 0, "relay linked to the lower limit: 0 no, 1 yes"},
                {110, 3, "acquisition sensitivity"},
                {111, 0, "analog range lower limit, cm"},
                {112, 500, "analog range upper limit, cm"},
                {117, 1, "analog output: 1 4-20mA, 2 0-5V, 3 0-10V"},
            },
            // The level now and then drops to 0 and the gauge reads dry.
            .behaviours = {Wander(0, 0, 400, 12), Wander(1, 50, 300, 1),
                           Derived(2, [](const RegisterBank& b) { return b.Get(0) > 0 ? 1 : 0; })},
            .pages = {193},
        },
        {
            .name = "tilt",
            .description = "tilt sensor (0-2 X Y Z 0.01°, 3-4 X Y 0.001°; 82 mounting 101/102; "
                           "83 := 103 zero, 84 := 82 Z zero)",
            .strictMap = true,
            .registers = {
                {0, 123, "angle X, 0.01°"},
                {1, -45, "angle Y, 0.01°"},
                {2, 8990, "angle Z, 0.01°"},
                {3, 1234, "angle X, 0.001° (high precision)"},
                {4, -452, "angle Y, 0.001° (high precision)"},
                {82, 101, "mounting: 101 horizontal, 102 vertical"},
                {83, 0, "103: zero calibration"},
                {84, 0, "82: Z-axis zero calibration"},
            },
            .behaviours = {Wander(3, -3000, 3000, 15), Wander(4, -3000, 3000, 15),
                           Wander(2, 8900, 9100, 2),
                           // Standard precision is the same angle in hundredths.
                           Derived(0, [](const RegisterBank& b) { return b.GetSigned(3) / 10; }),
                           Derived(1, [](const RegisterBank& b) { return b.GetSigned(4) / 10; }),
                           OnCommand({83, 103}, {{3, 0}, {4, 0}}),
                           OnCommand({84, 82}, {{2, 0}})},
            .pages = {197},
        },
        {
            .name = "ph",
            .description = "PH probe (0 PH 0.01, 1 ℃ 0.1; calibration point and value 288-289)",
            .strictMap = true,
            .registers = {
                {0, 712, "PH, 0.01"},
                {1, 235, "temperature, 0.1 ℃"},
                {288, 0, "calibration: point number (1, 2), then PH × 100", 2},
            },
            .behaviours = {Wander(0, 600, 850, 2), Wander(1, 150, 320, 1)},
            .pages = {200},
        },
        {
            .name = "ec",
            .description = "EC probe (0 conductivity raw × resolution, 1 ℃ 0.1; 82-83 "
                           "coefficient float; calibration 272-273)",
            .strictMap = true,
            .registers = {
                {0, 1413, "conductivity, raw (us/cm × the resolution chosen)"},
                {1, 235, "temperature, 0.1 ℃"},
                F32(82, 0.02f, "temperature compensation coefficient"),
                {272, 0, "calibration: 4, then the standard in resolution units", 2},
            },
            .behaviours = {Wander(0, 1200, 1600, 5), Wander(1, 150, 320, 1)},
            .pages = {203},
        },
    };
    // clang-format on
}

}  // namespace sim
