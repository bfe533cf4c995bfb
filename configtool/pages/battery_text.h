#pragma once

// The texts the battery monitor pages list: cell records, alarm bits, inquiry times and the
// battery state, each line ending in CR LF as the pages show them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One cell record of type 0..7 (temperature .. resistance measurement time) for cell `cell`,
// from its one or two registers.
std::string CellRecordLine(int type, int cell, std::span<const std::uint16_t> words);

// How a cell record reads: a float with one decimal, a count, an online state, alarm bits, or
// a time in seconds since 1970.
enum class CellRecordFormat { Float, Count, Online, Alarms, Time };

// Registers a record of `type` takes, its first and last register; 0 for an unknown type.
struct CellRecordBlock {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    std::uint16_t wordsPerRecord = 0;
    CellRecordFormat format = CellRecordFormat::Float;
};
inline constexpr int kCellRecordTypes = 8;
CellRecordBlock CellRecordBlockOf(int type);

// A 32-bit count of seconds since 1970-01-01 00:00:00, as "%04d-%02d-%02d %02d:%02d:%02d".
std::string EpochText(std::uint32_t seconds);

// Group alarm sets of the readings page, one line per set bit.
enum class GroupAlarms { ChargeCurrent, FloatCurrent, GroupVoltage };
std::string GroupAlarmLines(GroupAlarms set, std::uint16_t bits);

// 0 "充电状态", 1 "浮充状态", 2 "放电状态" with CR LF; anything else nothing.
std::string BatteryStateLine(std::uint16_t state);

// The texts of an online state (value 0, then 1: every value but 0 is online) and of the
// battery states, by value.
std::vector<std::string> OnlineTexts();
std::vector<std::string> BatteryStateTexts();
