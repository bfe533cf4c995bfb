// The weather devices: louver-box and ultrasonic stations with PM or CO2, particle sensors,
// the dust meter, the single meteorological sensors (noise, pressure, radiation, UV,
// evaporation, visibility, fruit growth) and the multi-parameter air monitor.

#include <algorithm>
#include <cmath>
#include <random>

#include "profile.h"

namespace sim {
namespace {

using std::chrono::seconds;

// UltrasonicStation uses this address twice, once to declare the command register and once as the
// write that clears the rain counter. Both must name the same register, or writing 90 would no
// longer reach the counter.
constexpr std::uint16_t kRainReset = 24578;

// A visibility meter: the current visibility in metres wanders by up to 4 % a second within
// [low, high]; the 1-minute and 10-minute averages follow it with those time constants. Three
// unsigned 32-bit values, high word first, from `first`.
class VisibilityBehaviour : public Behaviour {
  public:
    // Mixing the seed with a constant gives this walk a different random sequence from a generator
    // started on the plain seed, while equal seeds still repeat the same walk. The three
    // visibilities stay at zero until Start fills them.
    VisibilityBehaviour(std::uint16_t first, double low, double high, std::uint32_t seed)
        : first_(first), low_(low), high_(high), random_(seed ^ 0x51ED270BU) {}

    // Sets the time baseline and all three values, then writes them at once, whether or not the
    // moment is live. No random number is drawn, so the starting values depend only on the range.
    // It has to run before Refresh, which would otherwise count its seconds from the clock's epoch
    // and average up from zero.
    void Start(RegisterBank& bank, const Moment& at) override {
        last_ = at.now;
        // Clearing up: the averages still remember the haze.
        current_ = low_ + (high_ - low_) * 0.66;
        // For the range 2000 to 120000 the current value starts at 2000 + 118000 × 0.66 = 79880 m,
        // this average at about 77484 m and the 10-minute one at 71892 m. The slower average
        // starts further behind, as it would after a steady rise.
        oneMinute_ = current_ * 0.97;
        tenMinutes_ = current_ * 0.9;
        Write(bank);
    }

    // Turns the time since the last call into whole one-second steps, runs the walk and both
    // averages once per step, and writes the result. The outcome thus depends on elapsed seconds
    // and not on how often the registers are polled. A call less than a second after the last step
    // changes no value and just writes the same ones again.
    void Refresh(RegisterBank& bank, const Moment& at) override {
        // A moment at or before the baseline is ignored. Without this, floor would turn half a
        // second backwards into -1 step and move the baseline back, so that second would be
        // counted twice.
        if (at.now <= last_)
            return;
        // Only the whole seconds are taken off; the fraction stays for the next call. After 2.7 s
        // two steps run and 0.7 s carries over. Setting the baseline to the current time instead
        // would lose the fractions, and a client polling faster than once a second would see the
        // values stand still.
        const auto steps = std::chrono::floor<seconds>(at.now - last_).count();
        last_ += seconds(steps);
        // The baseline has already moved on by this point, and that order matters: time spent
        // while not live is used up without changing the values, so the walk resumes where it
        // stopped instead of catching up on the pause.
        if (!at.live)
            return;
        // The step is a factor and not a fixed distance, so it scales with the visibility: at most
        // about 80 m at 2000 m, but up to 4000 m at 100000 m.
        std::uniform_real_distribution<double> factor(0.96, 1.04);
        // At most 900 steps run per call, which bounds the work after a long gap. The baseline has
        // moved by the full gap, so the surplus is dropped and not made up later: after an hour,
        // 900 of the 3600 steps run. The explicit long gives std::min one common type for the step
        // count and the literal.
        for (long i = 0; i < std::min<long>(steps, 900); ++i) {
            // The clamp is applied at every step, so the walk can linger at a bound but turns back
            // with the next draw in the other direction. The averages below use this new value.
            current_ = std::clamp(current_ * factor(random_), low_, high_);
            // An exponential average: each second closes a sixtieth of the gap to the current
            // value. With 79880 current and 77484 here, one step adds 2396 / 60, about 40 m. If
            // the current value held still, a minute would close roughly 63 % of the gap, so no
            // history of past samples is needed.
            oneMinute_ += (current_ - oneMinute_) / 60.0;
            // The same filter, ten times slower, fed from the current value and not from the
            // 1-minute average. A gap of 7988 m moves it by about 13 m in a second.
            tenMinutes_ += (current_ - tenMinutes_) / 600.0;
        }
        Write(bank);
    }

  private:
    // Rounds each value to whole metres and stores it as a pair of registers. It leaves the
    // internal values alone, so a pinned pair holds its registers while the walk goes on beneath;
    // once unpinned, the pair takes up the walk's present value at the next write, which may be a
    // visible jump.
    void Write(RegisterBank& bank) const {
        // The order here decides the register layout: current at the first address, 1-minute two
        // further on, 10-minute four further on. It must match the pairs declared in the
        // visibility profile.
        const double values[] = {current_, oneMinute_, tenMinutes_};
        for (std::uint16_t i = 0; i < 3; ++i) {
            const auto reg = static_cast<std::uint16_t>(first_ + 2 * i);
            // One pinned half is enough to skip the pair. Writing the other half alone would join
            // two unrelated numbers: with the high word pinned at 0, a visibility of 79880 m would
            // read as 14344.
            if (bank.Pinned(reg) || bank.Pinned(static_cast<std::uint16_t>(reg + 1)))
                continue;
            // Rounding comes before the split, so both words belong to the same integer. The upper
            // bound of 120000 m does not fit in 16 bits, which is why each value takes two
            // registers.
            const auto metres = static_cast<std::uint32_t>(std::lround(values[i]));
            // For 79880 the high word is 1, and the cast in the next statement keeps the low 16
            // bits, 14344: 1 × 65536 + 14344 = 79880.
            bank.Set(reg, static_cast<std::uint16_t>(metres >> 16));
            bank.Set(static_cast<std::uint16_t>(reg + 1), static_cast<std::uint16_t>(metres));
        }
    }

    std::uint16_t first_;
    // The bounds are enforced on the current value only. An average needs no clamp of its own:
    // each step places it between its old value and the current one, so once inside the range it
    // stays there.
    double low_, high_;
    // Drawn from once per simulated second, and only while live, so pauses and extra polls do not
    // shift the sequence.
    std::minstd_rand random_;
    // Kept as doubles between writes because the steps can be smaller than a metre. With a gap
    // under 300 m the 10-minute average moves by less than 0.5 m a second; if it were read back
    // from the rounded register, it would stop short of the current value.
    double current_ = 0, oneMinute_ = 0, tenMinutes_ = 0;
    // The moment up to which whole seconds have been consumed, not the moment of the last call; it
    // can lag that by up to a second.
    SteadyTime last_{};
};

// Returns a recipe and not a behaviour: each call with a seed makes a separate object with its own
// generator and state. The arguments are captured by value, so the recipe can outlive this call.
// The low bound must not exceed the high one, which std::clamp requires, and the registers from
// the first through the first plus 5 must belong to this behaviour.
BehaviourFactory Visibility(std::uint16_t first, double low, double high) {
    return [=](std::uint32_t seed) {
        return std::make_unique<VisibilityBehaviour>(first, low, high, seed);
    };
}

// The climate block of a station from `first`: humidity, temperature, noise, PM2.5 (or CO2),
// PM10 (absent on the CO2 stations), pressure, then the illuminance in two registers.
std::vector<RegisterSpec> Climate(std::uint16_t first, bool co2) {
    // Offset 3 holds either CO2 or PM2.5, with a starting value to suit. The casts are needed
    // because adding to a 16-bit address yields an int, which a braced initialiser refuses to
    // narrow.
    std::vector<RegisterSpec> regs = {
        {first, 552, "relative humidity, 0.1 %RH"},
        {static_cast<std::uint16_t>(first + 1), 235, "temperature, 0.1 ℃"},
        {static_cast<std::uint16_t>(first + 2), 456, "noise, 0.1 dB"},
        co2 ? RegisterSpec{static_cast<std::uint16_t>(first + 3), 450, "CO2, ppm"}
            : RegisterSpec{static_cast<std::uint16_t>(first + 3), 35, "PM2.5, ug/m3"},
    };
    // The CO2 stations leave this address out of the map and do not close the gap: 504 is missing
    // from a block at 500, and 508 from one at 504.
    if (!co2)
        regs.push_back({static_cast<std::uint16_t>(first + 4), 60, "PM10, ug/m3"});
    // Pressure stays at offset 5 in both variants, so a client can use the same addresses for
    // pressure and light whichever station it reads.
    regs.push_back({static_cast<std::uint16_t>(first + 5), 1013, "air pressure, 0.1 kPa"});
    // The count of 2 makes this entry cover offsets 6 and 7, so the block spans eight addresses:
    // 500-507 or 504-511. Anything placed after a block has to start beyond that.
    regs.push_back(
        {static_cast<std::uint16_t>(first + 6), 0, "illuminance, lux, high word first", 2});
    return regs;
}

// The moving half of Climate. It must be called with the same first address and the same flag,
// since the two are tied only by equal offsets: a mismatch would have temperature limits driving
// the humidity register, or CO2 limits driving PM2.5. The limits are in raw register units, so 300
// to 850 for humidity means 30.0 to 85.0 %RH, and the starting values in Climate lie within them.
std::vector<BehaviourFactory> ClimateBehaviours(std::uint16_t first, bool co2) {
    std::vector<BehaviourFactory> b = {
        Wander(first, 300, 850, 3),
        Wander(static_cast<std::uint16_t>(first + 1), 150, 320, 1),
        Wander(static_cast<std::uint16_t>(first + 2), 350, 700, 8),
        co2 ? Wander(static_cast<std::uint16_t>(first + 3), 400, 1200, 6)
            : Wander(static_cast<std::uint16_t>(first + 3), 5, 150, 2),
        Wander(static_cast<std::uint16_t>(first + 5), 990, 1030, 1),
        Illuminance(20000, 120000, {{static_cast<std::uint16_t>(first + 6), true, 1}}),
    };
    // Repeats the condition in Climate. Added without it, the PM10 walk of a CO2 station would
    // name an address that its map does not declare.
    if (!co2)
        b.push_back(Wander(static_cast<std::uint16_t>(first + 4), 10, 250, 3));
    return b;
}

// The climate block at 500 plus a few settings. The flag picks the name, the description, the gas
// or particle registers and the page together, so the variants can't drift apart in the parts they
// share.
Profile LouverStation(bool co2) {
    Profile p;
    p.name = co2 ? "station-louver-co2" : "station-louver-pm";
    p.description = co2 ? "louver-box station with CO2 (climate 500-507, 504 unused)"
                        : "louver-box station with PM2.5/PM10 (climate 500-507)";
    p.strictMap = true;
    // An assignment, so it has to come before the entries appended below; the same holds for the
    // behaviours.
    p.registers = Climate(500, co2);
    p.registers.push_back({96, 0, "virtual multi-address enable"});
    // The display position concerns the PM readings, so the CO2 variant does not declare it.
    if (!co2)
        p.registers.push_back({2100, 0, "PM2.5/PM10 display position"});
    p.behaviours = ClimateBehaviours(500, co2);
    p.pages = {co2 ? 182 : 178};
    return p;
}

// The wind takes 500-503 here, so the same climate block moves up to 504-511 and temperature, for
// one, is read from 505 and not 501. Rain and radiation follow at 513 and 515; 512 and 514 are not
// declared. The page numbers are the same as for the louver stations, so only the name tells the
// two kinds apart.
Profile UltrasonicStation(bool co2) {
    Profile p;
    p.name = co2 ? "station-ultrasonic-co2" : "station-ultrasonic-pm";
    p.description = co2 ? "ultrasonic weather station with CO2 (wind 500-503, climate "
                          "504-511, rain 513, radiation 515; 24578 := 90 zeroes the rain)"
                        : "ultrasonic weather station with PM2.5/PM10 (wind 500-503, climate "
                          "504-511, rain 513, radiation 515; 24578 := 90 zeroes the rain)";
    p.strictMap = true;
    // The starting wind direction agrees with itself: with eight sectors of 45°, 95° falls in
    // sector 2, east. Change the two registers together.
    p.registers = {
        {500, 35, "wind speed, 0.1 m/s"},
        {501, 3, "wind force, grade"},
        {502, 2, "wind direction, sector 0-7"},
        {503, 95, "wind direction, degrees"},
    };
    // Appends a copy of each climate entry after the wind, giving both station types one
    // definition of the block.
    for (const RegisterSpec& r : Climate(504, co2))
        p.registers.push_back(r);
    // Starts at 12.5 mm in a single register, which is what the non-wide setting of the
    // accumulator below relies on.
    p.registers.push_back({513, 125, "rainfall, 0.1 mm"});
    p.registers.push_back({515, 800, "total solar radiation, W/m2"});
    p.registers.push_back({96, 0, "virtual multi-address enable"});
    if (!co2)
        p.registers.push_back({2100, 0, "PM2.5/PM10 display position"});
    p.registers.push_back({kRainReset, 0, "command: 90 zeroes the rainfall"});
    // This assigns the whole list, so it must stay ahead of the wind, rain and radiation entries;
    // placed after them, it would discard them.
    p.behaviours = ClimateBehaviours(504, co2);
    p.behaviours.push_back(Wander(500, 0, 150, 4));
    // One behaviour drives both direction registers, so sector and degrees move together; two
    // separate walks would soon contradict each other. The 8 points match the sector range 0-7
    // declared above.
    p.behaviours.push_back(WindVane({.codeReg = 502, .degreesReg = 503, .points = 8}));
    // A light shower: up to 0.2 mm a second, until 90 is written to the command register.
    p.behaviours.push_back(Accumulator(
        {.reg = 513, .wide = false, .maxStep = 2, .clearOn = CommandWrite{kRainReset, 90}}));
    // The limits are in W/m2 and include 0, so the station can show darkness; the starting 800
    // lies between them.
    p.behaviours.push_back(Wander(515, 0, 1200, 25));
    p.pages = {co2 ? 182 : 178};
    return p;
}

}  // namespace

// Collects the weather catalogue, building the stations through their helpers and the other
// devices in place. A page number is no unique key: 177, 178, 180 and 182 each appear in two
// profiles, so tell devices apart by name.
std::vector<Profile> WeatherProfiles() {
    // In the air monitor that comes first, the offset registers mostly sit 80 above their
    // readings: PM2.5 at 0 has 80, TVOC at 7 has 87, TSP at 21 has 101. The light pair 5-6 has a
    // single offset at 86, which leaves 85 unused, and smoke breaks the pattern with 22 and 104.
    std::vector<Profile> all;
    // clang-format off
    all.push_back({
        .name = "air-monitor",
        .description = "multi-parameter air monitor: 23 values from 0 (light 5-6 as u32), "
                       "calibration offsets 80-104 (85, 102, 103 unused)",
        .strictMap = true,
        .registers = {
            {0, 35, "PM2.5, ug/m3"},
            {1, 60, "PM10, ug/m3"},
            {2, 552, "relative humidity, 0.1 %RH"},
            {3, -35, "temperature, 0.1 ℃ (signed)"},
            {4, 1013, "air pressure, 0.1 kPa"},
            {5, 0, "illuminance, lux, high word first", 2},
            {7, 120, "TVOC, ppb"},
            {8, 450, "CO2, ppm"},
            {9, 3, "formaldehyde, 0.01 ppm"},
            {10, 2, "O3, 0.01 ppm"},
            {11, 209, "O2, 0.1 %Vol"},
            {12, 5, "H2S (ppm on KX350, 0.001 ppm on PT520)"},
            {13, 0, "methane, %LEL"},
            {14, 1, "CO, ppm"},
            {15, 12, "NO2 (0.1 ppm on KX350, 0.001 ppm on PT520)"},
            {16, 8, "SO2 (0.1 ppm on KX350, 0.001 ppm on PT520)"},
            {17, 0, "H2, ppm"},
            {18, 3, "NH3 (ppm on KX350, 0.001 ppm on PT520)"},
            {19, 456, "noise, 0.1 dB"},
            {20, 150, "odour, 0.001 ppm"},
            {21, 80, "TSP"},
            {22, 0, "smoke, ppm"},
            {80, 0, "calibration offsets of PM2.5 .. pressure (signed)", 5},
            {86, 0, "calibration offsets of light .. TSP (signed)", 16},
            {104, 0, "smoke calibration offset (signed)"},
        },
        .behaviours = {
            Wander(0, 5, 150, 2), Wander(1, 10, 250, 3), Wander(2, 300, 850, 3),
            Wander(3, -150, 120, 2), Wander(4, 990, 1030, 1),
            Illuminance(60000, 150000, {{5, true, 1}}),
            Wander(7, 50, 600, 10), Wander(8, 400, 1200, 6), Wander(9, 0, 20, 1),
            Wander(12, 0, 20, 1), Wander(15, 0, 40, 1), Wander(16, 0, 30, 1),
            Wander(19, 350, 700, 8), Wander(20, 0, 400, 5), Wander(21, 20, 200, 3),
        },
        .pages = {195, 243},
    });
    // The flag means CO2, so these two are the PM2.5/PM10 variants and the two after them the CO2
    // ones.
    all.push_back(LouverStation(false));
    all.push_back(UltrasonicStation(false));
    all.push_back(LouverStation(true));
    all.push_back(UltrasonicStation(true));
    all.push_back({
        .name = "pm",
        .description = "PM sensor (PM2.5 0, PM10 1)",
        .strictMap = true,
        .registers = {{0, 35, "PM2.5, ug/m3"}, {1, 60, "PM10, ug/m3"}},
        .behaviours = {Wander(0, 5, 150, 2), Wander(1, 10, 250, 3)},
        .pages = {180},
    });
    // Shares a page with the plain PM sensor but not its layout: humidity and temperature come
    // first, so PM2.5 moves from 0 to 2 and PM10 from 1 to 3. A client that takes one for the
    // other reads humidity as PM2.5.
    all.push_back({
        .name = "pm-th",
        .description = "PM sensor with temperature and humidity (humidity 0, temperature 1, "
                       "PM2.5 2, PM10 3)",
        .strictMap = true,
        .registers = {
            {0, 552, "relative humidity, 0.1 %RH"},
            {1, 235, "temperature, 0.1 ℃"},
            {2, 35, "PM2.5, ug/m3"},
            {3, 60, "PM10, ug/m3"},
        },
        .behaviours = {Wander(0, 300, 850, 3), Wander(1, 150, 320, 1), Wander(2, 5, 150, 2),
                       Wander(3, 10, 250, 3)},
        .pages = {180},
    });
    // Each float coefficient fills two registers, hence B two addresses after A: 96 and 98, 112
    // and 114, 128 and 130. The walks act on the three readings alone and take no account of the
    // coefficients.
    all.push_back({
        .name = "dust-meter",
        .description = "dust meter (TSP 0, PM2.5 1, PM10 2; float coefficients A and B at "
                       "96, 112, 128)",
        .strictMap = true,
        .registers = {
            {0, 120, "TSP, ug/m3"},
            {1, 35, "PM2.5, ug/m3"},
            {2, 60, "PM10, ug/m3"},
            F32(96, 1.0f, "TSP coefficient A"),
            F32(98, 0.0f, "TSP coefficient B"),
            F32(112, 1.0f, "PM2.5 coefficient A"),
            F32(114, 0.0f, "PM2.5 coefficient B"),
            F32(128, 1.0f, "PM10 coefficient A"),
            F32(130, 0.0f, "PM10 coefficient B"),
        },
        .behaviours = {Wander(0, 20, 400, 4), Wander(1, 5, 150, 2), Wander(2, 10, 250, 3)},
        .pages = {190},
    });
    all.push_back({
        .name = "noise-meter",
        .description = "sound-level sensor (noise 0, 0.1 dB)",
        .strictMap = true,
        .registers = {{0, 456, "noise, 0.1 dB"}},
        .behaviours = {Wander(0, 350, 850, 10)},
        .pages = {171},
    });
    // Raw units are 0.1 kPa, so the walk from 990 to 1030 covers 99.0 to 103.0 kPa around a start
    // of 101.3.
    all.push_back({
        .name = "barometer",
        .description = "barometric pressure sensor with temperature (pressure 0, temperature 1)",
        .strictMap = true,
        .registers = {{0, 1013, "air pressure, 0.1 kPa"}, {1, 235, "temperature, 0.1 ℃"}},
        .behaviours = {Wander(0, 990, 1030, 1), Wander(1, 150, 320, 1)},
        .pages = {173},
    });
    all.push_back({
        .name = "pyranometer",
        .description = "solar radiation sensor (radiation 0, W/m2; offset 82)",
        .strictMap = true,
        .registers = {{0, 650, "total radiation, W/m2"}, {82, 0, "offset, W/m2"}},
        .behaviours = {Wander(0, 0, 1400, 20)},
        .pages = {176},
    });
    all.push_back({
        .name = "uv-th",
        .description = "UV sensor with temperature and humidity (humidity 0, temperature 1, "
                       "UV 2, index 3; offsets 80, 81)",
        .strictMap = true,
        .registers = {
            {0, 552, "relative humidity, 0.1 %RH"},
            {1, 235, "temperature, 0.1 ℃"},
            {2, 150, "UV intensity, 0.01 mW/cm2"},
            {3, 4, "UV index"},
            {80, 0, "humidity offset, 0.1 %RH (signed)"},
            {81, 0, "temperature offset, 0.1 ℃ (signed)"},
        },
        .behaviours = {Wander(0, 300, 850, 3), Wander(1, 150, 320, 1), Wander(2, 0, 800, 5)},
        .pages = {177},
    });
    // Without temperature and humidity in front, the UV intensity is at 0 here and at 2 in the
    // profile above, though both carry the same page number.
    all.push_back({
        .name = "uv",
        .description = "UV sensor (UV intensity 0, 0.01 mW/cm2; index 1)",
        .strictMap = true,
        .registers = {{0, 150, "UV intensity, 0.01 mW/cm2"}, {1, 4, "UV index"}},
        .behaviours = {Wander(0, 0, 800, 5)},
        .pages = {177},
    });
    // Writing 1 to register 80 sets the weight to 0 and leaves the water height as it is. Zero is
    // also the lower limit of the weight's walk, so the command puts the reading at a value the
    // walk itself can reach.
    all.push_back({
        .name = "evaporation",
        .description = "evaporation pan (weight 0, g; water height 1, cm; 80 := 1 zeroes the "
                       "weight)",
        .strictMap = true,
        .registers = {
            {0, 2500, "weight, g"},
            {1, 15, "water surface height, cm"},
            {80, 0, "command: 1 zeroes the weight"},
        },
        .behaviours = {Wander(0, 0, 5000, 5), Wander(1, 5, 30, 1),
                       OnCommand({80, 1}, {{0, 0, "weight"}})},
        .pages = {196},
    });
    // The zeros declared for the three pairs are replaced when the behaviour starts: with these
    // limits the current visibility begins at 79880 m. The behaviour starts at 0 and fills 0-5, so
    // coefficients A and B at 6 and 7 stay out of its reach and keep what is written to them.
    all.push_back({
        .name = "visibility",
        .description = "visibility meter (current 0-1, 1-minute 2-3, 10-minute 4-5 average, m, "
                       "u32; coefficients A 6 (0.1), B 7)",
        .strictMap = true,
        .registers = {
            {0, 0, "current visibility, m, high word first", 2},
            {2, 0, "1-minute average visibility, m", 2},
            {4, 0, "10-minute average visibility, m", 2},
            {6, 10, "coefficient A, 0.1 (signed)"},
            {7, 0, "coefficient B (signed)"},
        },
        .behaviours = {Visibility(0, 2000.0, 120000.0)},
        .pages = {239},
    });
    // Raw units are hundredths, so the walk runs from -5.00 to 20.00. Negative values are held in
    // 16-bit two's complement: -500 is 65036 in the register, and a client must read it as signed.
    // The zero command needs exactly 0xA55A, unlike the evaporation pan, whose command at the same
    // address is 1.
    all.push_back({
        .name = "fruit-growth",
        .description = "fruit growth sensor (displacement 0, 0.01, signed; 80 := 0xA55A zeroes "
                       "it)",
        .strictMap = true,
        .registers = {
            {0, 125, "displacement, 0.01 (signed)"},
            {80, 0, "command: 0xA55A zeroes the displacement"},
        },
        .behaviours = {Wander(0, -500, 2000, 1),
                       OnCommand({80, 0xA55A}, {{0, 0, "displacement"}})},
        .pages = {240},
    });
    // clang-format on
    return all;
}

}  // namespace sim
