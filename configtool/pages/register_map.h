#pragma once

// A page's register map for people: one entry per value a register holds, as integrators set
// up their PLCs and SCADA from it. Made from the page's rows; a row of several fields gives
// one entry per field.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "page_row.h"

struct RegisterEntry {
    std::string label;
    std::string unit;
    std::uint8_t function = 0;  // how the value is read, or written when it is not read
    std::uint16_t reg = 0;
    std::uint16_t count = 1;
    RowValueType type = RowValueType::U16;
    double scale = 1.0;
    int decimals = 0;
    RowAccess access = RowAccess::Read;
    RowKind kind = RowKind::Value;
    std::vector<std::string> choices;
    std::vector<int> choiceValues;  // per item; -1: the item stands for no value
    std::optional<std::uint32_t> commandValue;
    // How a value read by `function` is written, where it is written another way.
    std::uint8_t writeFunction = 0;
    std::optional<std::uint16_t> writeReg;
};

std::vector<RegisterEntry> RegisterMapOf(const std::vector<PageRow>& rows);
