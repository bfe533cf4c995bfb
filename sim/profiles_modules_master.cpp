// The 485-to-analog master module and the battery monitor: configuration registers only on the
// first; limits, a clock and generated tables of cells and group values on the second.

#include "profile.h"

namespace sim {
namespace {

// Seconds since 1970 of a fixed moment of 2026, so listings do not depend on the day.
constexpr std::uint32_t kInquiryTime = 1781000000;

// Builds eight tables side by side, one entry per cell in each on every pass. The values follow
// from the cell number alone, so each call gives the same list and a test can work out what a cell
// must read.
std::vector<RegisterSpec> CellTables() {
    std::vector<RegisterSpec> r;
    // The tables are packed for exactly this number: 200 floats fill 10000-10399 and the voltages
    // begin at 10400. With one more cell, cell 200's temperature would land on the first voltage,
    // so a larger count needs new base addresses.
    constexpr int kCells = 200;
    for (int cell = 0; cell < kCells; ++cell) {
        const auto c = static_cast<std::uint16_t>(cell);
        // Two registers per cell, hence 2 × c: cell 35 is at 10070 and reads 24.0 + 0.1 × (35 %
        // 30) = 24.5. The meaning is given for cell 0 and left empty for the others, so that a
        // table is named once and not 200 times.
        r.push_back(F32(static_cast<std::uint16_t>(10000 + 2 * c),
                        24.0f + 0.1f * static_cast<float>(cell % 30),
                        cell == 0 ? "cell temperatures, float ℃" : ""));
        // Cycles through 2.10 to 2.18 V, between the voltage limits of 1.8 and 2.4 set in
        // BatteryRegisters.
        r.push_back(F32(static_cast<std::uint16_t>(10400 + 2 * c),
                        2.1f + 0.01f * static_cast<float>(cell % 9),
                        cell == 0 ? "cell voltages, float V" : ""));
        r.push_back(F32(static_cast<std::uint16_t>(10800 + 2 * c),
                        0.5f + 0.1f * static_cast<float>(cell % 7),
                        cell == 0 ? "cell internal resistances, float mΩ" : ""));
        // One register per cell from here through the alarm bits, so the offset is c and not 2 ×
        // c. Values run from 80 to 99.
        r.push_back({static_cast<std::uint16_t>(11200 + c), 80 + cell % 20,
                     cell == 0 ? "cell SOC, %" : ""});
        // Cells 49, 99, 149 and 199 are offline, the last of each fifty. Their other tables still
        // carry values.
        r.push_back({static_cast<std::uint16_t>(11400 + c), cell % 50 == 49 ? 0 : 1,
                     cell == 0 ? "cell online: 0 offline" : ""});
        // Cells 7, 47, 87, 127 and 167 have bits 0 and 5 set; the rest have no alarm.
        r.push_back({static_cast<std::uint16_t>(11600 + c), cell % 40 == 7 ? 0x21 : 0,
                     cell == 0 ? "cell alarm bits" : ""});
        // Each cell is stamped a minute after the one before, as if asked in turn: cell 199 is
        // 11940 s after the first.
        r.push_back(U32(static_cast<std::uint16_t>(11800 + 2 * c), kInquiryTime + 60u * c,
                        cell == 0 ? "cell inquiry times, s since 1970" : ""));
        // One hour before the same cell's inquiry time. The base skips from 12200 to 12400 because
        // the ambient and group values lie between the two time tables.
        r.push_back(U32(static_cast<std::uint16_t>(12400 + 2 * c), kInquiryTime - 3600u + 60u * c,
                        cell == 0 ? "cell resistance measurement times, s since 1970" : ""));
    }
    return r;
}

// Puts the settings, limits and group values first and the cell tables after them. The list is not
// in address order: the clock at 96-102 follows the limits that end at 127, and 10000 comes after
// 12320. Check a new entry against the whole list, since nothing here detects an overlap.
std::vector<RegisterSpec> BatteryRegisters() {
    std::vector<RegisterSpec> r = {
        {32, 0, "manual inquiry command (1)"},
        {33, 0, "manual measurement command (1)"},
        {48, 1, "resistance measurement: 0 no, 1 yes"},
        {49, 0, "working mode: 0 automatic, 1 manual"},
        {50, 1, "parameter start address"},
        {51, 200, "parameter end address"},
        {52, 60, "inquiry interval"},
        {53, 0, "reserved", 2},
        {55, 3600, "measurement interval"},
        {58, 1, "battery state: 0 charging, 1 float, 2 discharging"},
        F32(80, 45.0f, "temperature upper limit"),
        F32(82, -10.0f, "temperature lower limit"),
        F32(84, 2.4f, "voltage upper limit"),
        F32(86, 1.8f, "voltage lower limit"),
        F32(88, 10.0f, "resistance upper limit"),
        F32(90, 20.0f, "SOC lower limit"),
        F32(112, 240.0f, "group voltage upper limit"),
        F32(114, 200.0f, "group voltage lower limit"),
        F32(116, 50.0f, "charge current upper limit"),
        F32(118, 0.0f, "charge current lower limit"),
        F32(120, 100.0f, "discharge current upper limit"),
        F32(122, 5.0f, "float current upper limit"),
        F32(124, 40.0f, "ambient temperature upper limit"),
        F32(126, 0.0f, "ambient temperature lower limit"),
        {96, 0, "clock: year, month, day, hour, minute, second, day of week", 7},
        F32(12200, 23.5f, "ambient temperature, float ℃"),
        F32(12220, 12.5f, "group current, float A"),
        F32(12222, 0.8f, "float current, float A"),
        {12240, 1, "group current online"},
        {12241, 1, "float current online"},
        {12250, 0x11, "group current alarm bits"},
        {12251, 0x08, "float current alarm bits"},
        U32(12260, kInquiryTime, "group current inquiry time"),
        U32(12262, kInquiryTime + 5, "float current inquiry time"),
        F32(12280, 216.4f, "group voltage, float V"),
        {12300, 1, "group voltage online"},
        {12310, 0x01, "group voltage alarm bits"},
        U32(12320, kInquiryTime + 10, "group voltage inquiry time"),
    };
    // The returned vector lives until the loop ends, so its elements can be bound by non-const
    // reference and moved from.
    for (RegisterSpec& s : CellTables())
        r.push_back(std::move(s));
    return r;
}

}  // namespace

// Two-register settings have the high word first. For channel 2 the pair 0xFFFF, -200 is 0xFFFF
// 0xFF38, which is -200 both as a signed 32-bit number and as a signed 16-bit second word.
// analog-master lists no behaviours, so its settings stay as written. In battery-monitor the
// clock, the group current and the group voltage have behaviours; the cell tables have none.
std::vector<Profile> ModuleMasterProfiles() {
    // clang-format off
    return {
        {
            .name = "analog-master",
            .description = "4-channel 485-to-analog master module (mode 80-84, ranges 128-143, "
                           "output types 2304-2307, channel settings 4096-4179)",
            .strictMap = true,
            .registers = {
                {80, 1, "device mode: 0 slave, else master"},
                {81, 1000, "polling interval, ms"},
                {82, 200, "time-out, ms"},
                {83, 3, "fault tolerance count"},
                {84, 0, "enter working mode (0)"},
                {128, 0, "channel 1 range upper (second word)"}, {129, 1000, ""},
                {130, 0, "channel 1 range lower"}, {131, 0, ""},
                {132, 0xFFFF, "channel 2 range upper (signed 16-bit in the second word)"},
                {133, -200, ""}, {134, 0xFFFF, ""}, {135, -1000, ""},
                U32(136, 100000, "channel 3 range upper (32-bit)"),
                S32(138, -5000, "channel 3 range lower"),
                F32(140, 20.5f, "channel 4 range upper (float)"),
                F32(142, 4.0f, "channel 4 range lower"),
                {2304, 1, "output type ch1: 1 4-20mA, 2 0-5V, 3 0-10V"}, {2305, 2, ""},
                {2306, 3, ""}, {2307, 1, ""},
                {4096, 1, "channel enable 1-4"}, {4097, 1, ""}, {4098, 0, ""}, {4099, 1, ""},
                {4112, 1, "slave address of channels 1-4"}, {4113, 2, ""}, {4114, 3, ""},
                {4115, 4, ""},
                {4128, 3, "function code of channels 1-4"}, {4129, 4, ""}, {4130, 3, ""},
                {4131, 0, ""},
                {4144, 0x1A2B, "register address of channels 1-4"}, {4145, 0x0000, ""},
                {4146, 0x0010, ""}, {4147, 0xFFFF, ""},
                {4160, 1, "register count of channels 1-4"}, {4161, 2, ""}, {4162, 2, ""},
                {4163, 2, ""},
                {4176, 0, "data type of channels 1-4 (0-12)"}, {4177, 2, ""}, {4178, 7, ""},
                {4179, 10, ""},
            },
            .pages = {244},
        },
        {
            .name = "battery-monitor",
            .description = "battery monitor module (commands 32/33, settings 48-58, limits "
                           "80-127, clock 96-102, cells 10000-12799, group values 12200-12321)",
            .strictMap = true,
            .registers = BatteryRegisters(),
            .behaviours = {CalendarClock(96), WanderFloat(12220, 10.0f, 15.0f, 0.2f),
                           WanderFloat(12280, 210.0f, 220.0f, 0.3f)},
            .pages = {262, 264, 266},
        },
    };
    // clang-format on
}

}  // namespace sim
