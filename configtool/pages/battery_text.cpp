/*
 * Turns raw register words into the text lines of the battery pages, and holds the table that maps
 * a record type to its registers. A type is an index into that table, which gives both the block
 * to read and the name to print. CellRecordLine formats one cell record by its block's format,
 * while the group alarm and battery state functions serve readings outside those blocks. The line
 * functions end their text with CR LF; EpochText doesn't, because its result is put inside longer
 * lines.
 */
#include "battery_text.h"

#include <array>
#include <cstdio>

#include "calendar.h"
#include "modbus/number_text.h"
#include "modbus/word_order.h"

namespace {

const char* const kCrLf = "\r\n";

struct RecordType {
    const char* name;
    CellRecordBlock block;
};

using enum CellRecordFormat;
// First and last register are inclusive, and each block holds 200 records: 400 registers at two
// words or 200 at one. The last block doesn't follow the one before it: 12200..12399 belong to no
// record type.
constexpr std::array<RecordType, kCellRecordTypes> kTypes = {{
    {"温度值", {10000, 10399, 2, Float}},
    {"电压值", {10400, 10799, 2, Float}},
    {"内阻值", {10800, 11199, 2, Float}},
    {"SOC值", {11200, 11399, 1, Count}},
    {"在线状态", {11400, 11599, 1, Online}},
    {"告警状态", {11600, 11799, 1, Alarms}},
    {"问询时间", {11800, 12199, 2, Time}},
    {"测量时间", {12400, 12799, 2, Time}},
}};

// The index is the bit number. The trailing space separates alarms on one line: a word of 5 sets
// bits 0 and 2 and gives "温度超上限 电压超上限 ".
constexpr std::array<const char*, 6> kCellAlarms = {"温度超上限 ", "温度超下限 ", "电压超上限 ",
                                                    "电压超下限 ", "内阻超上限 ", "SOC超下限 "};

constexpr std::array<const char*, 2> kOnline = {"离线", "在线"};
// Indexed by the register value, so the order is fixed.
constexpr std::array<const char*, 3> kBatteryStates = {"充电状态", "浮充状态", "放电状态"};

std::string OnlineText(std::uint16_t value) {
    return kOnline[value == 0 ? 0 : 1];
}

}  // namespace

// An unknown type gives an empty block, which callers recognise by its zero words per record.
CellRecordBlock CellRecordBlockOf(int type) {
    if (type < 0 || type >= static_cast<int>(kTypes.size()))
        return {};
    return kTypes[static_cast<std::size_t>(type)].block;
}

std::string EpochText(std::uint32_t seconds) {
    const CivilTime t = CivilFromEpochSeconds(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::string CellRecordLine(int type, int cell, std::span<const std::uint16_t> words) {
    const CellRecordBlock block = CellRecordBlockOf(type);
    // Also protects the table lookup below, since a type out of range has no words per record. The
    // length check lets the float and time cases read the second word.
    if (block.wordsPerRecord == 0 || words.size() < block.wordsPerRecord)
        return "";
    // Type 3, cell 7 and a word of 85 give "通道7,SOC值:85".
    std::string line =
        "通道" + std::to_string(cell) + "," + kTypes[static_cast<std::size_t>(type)].name + ":";
    switch (block.format) {
        case Float:
            line += FormatFixed(FloatFromWords(words[0], words[1]), 1);
            break;
        case Count:
            line += std::to_string(words[0]);
            break;
        case Online:
            line += OnlineText(words[0]);
            break;
        case Alarms:
            for (std::size_t bit = 0; bit < kCellAlarms.size(); ++bit) {
                // The shift binds tighter than the &, so this tests the single bit. Bits from 6 up
                // have no text and are passed over.
                if (words[0] >> bit & 1u)
                    line += kCellAlarms[bit];
            }
            break;
        case Time:
            line += EpochText(U32FromWords(words[0], words[1]));
            break;
    }
    return line + kCrLf;
}

std::string GroupAlarmLines(GroupAlarms set, std::uint16_t bits) {
    static constexpr std::array<const char*, 6> kCharge = {"充电电流超上限", "充电电流超下限",
                                                           "放电电流超上限", "浮充电流超上限",
                                                           "温度超上限",     "温度超下限"};
    static constexpr std::array<const char*, 6> kFloat = {"充电电流超上限", "充电电流超下限",
                                                          "放电电流超上限", "浮充电流超下限",
                                                          "温度超上限",     "温度超下限"};
    static constexpr std::array<const char*, 2> kVoltage = {"组电压超上限", "组电压超下限"};
    // The charge texts are the default, and a span lets tables of six and two texts share the
    // loop. With the voltage set, a word of 6 gives only the line for bit 1.
    std::span<const char* const> texts = kCharge;
    if (set == GroupAlarms::FloatCurrent)
        texts = kFloat;
    else if (set == GroupAlarms::GroupVoltage)
        texts = kVoltage;
    std::string lines;
    for (std::size_t bit = 0; bit < texts.size(); ++bit) {
        if (bits >> bit & 1u)
            lines += std::string(texts[bit]) + kCrLf;
    }
    return lines;
}

std::string BatteryStateLine(std::uint16_t state) {
    // A state of 3 or more has no text and gives an empty string.
    return state < kBatteryStates.size() ? std::string(kBatteryStates[state]) + kCrLf : "";
}

// Listed in value order, so a text's position equals the register value it stands for.
std::vector<std::string> OnlineTexts() {
    return {kOnline.begin(), kOnline.end()};
}

std::vector<std::string> BatteryStateTexts() {
    return {kBatteryStates.begin(), kBatteryStates.end()};
}
