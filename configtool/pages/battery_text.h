#pragma once

// The texts the battery monitor pages list: cell records, alarm bits, inquiry times and the
// battery state, each line ending in CR LF as the pages show them.

#include <cstdint>
#include <span>
#include <string>

// One cell record of type 0..7 (temperature .. resistance measurement time) for cell `cell`,
// from its one or two registers.
std::string CellRecordLine(int type, int cell, std::span<const std::uint16_t> words);

// Registers a record of `type` takes, its first and last register; 0 for an unknown type.
struct CellRecordBlock {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    std::uint16_t wordsPerRecord = 0;
};
CellRecordBlock CellRecordBlockOf(int type);

// A 32-bit count of seconds since 1970-01-01 00:00:00, as "%04d-%02d-%02d %02d:%02d:%02d".
std::string EpochText(std::uint32_t seconds);

// Group alarm sets of the readings page, one line per set bit.
enum class GroupAlarms { ChargeCurrent, FloatCurrent, GroupVoltage };
std::string GroupAlarmLines(GroupAlarms set, std::uint16_t bits);

// 0 "充电状态", 1 "浮充状态", 2 "放电状态" with CR LF; anything else nothing.
std::string BatteryStateLine(std::uint16_t state);
