/*
 * Turns page rows into register entries, keeping the row order. A row without parts gives one
 * entry; a row with parts gives one per part, each starting as a copy of the row's entry and then
 * overwritten with the part's own register, type and scale. Access, kind and function codes thus
 * come from the row in both cases.
 */
#include "register_map.h"

#include "form/label_text.h"

namespace {

// The row must have at least one register range, as front() is undefined on an empty list;
// RegisterMapOf checks this first.
RegisterEntry EntryOf(const PageRow& row) {
    RegisterEntry e;
    e.label = LabelWithoutColon(row.label);
    e.unit = row.unit;
    e.function = row.readFunction != 0 ? row.readFunction : row.writeFunction;
    e.reg = row.registers.front().first;
    e.count = row.registers.front().count;
    e.type = row.type;
    e.scale = row.scale;
    e.decimals = row.decimals;
    e.access = row.access;
    e.kind = row.kind;
    e.choices = row.choices;
    e.choiceValues = row.choiceValues;
    e.commandValue = row.commandValue;
    // A write-only row already has its write code in function. A second register range is the
    // write address; with one range, writeReg stays empty.
    if (row.readFunction != 0 && row.writeFunction != 0) {
        e.writeFunction = row.writeFunction;
        if (row.registers.size() > 1)
            e.writeReg = row.registers[1].first;
    }
    return e;
}

}  // namespace

std::vector<RegisterEntry> RegisterMapOf(const std::vector<PageRow>& rows) {
    std::vector<RegisterEntry> map;
    for (const PageRow& row : rows) {
        if (row.registers.empty())
            continue;  // a row of the page's own arithmetic: no register stands behind it
        const RegisterEntry whole = EntryOf(row);
        if (row.parts.empty()) {
            map.push_back(whole);
            continue;
        }
        for (std::size_t i = 0; i < row.parts.size(); ++i) {
            const RowPart& part = row.parts[i];
            RegisterEntry e = whole;
            e.label = LabelWithoutColon(part.label.empty() ? row.label + " " + std::to_string(i + 1)
                                                           : part.label);
            // With several parts, the row's unit is not repeated on the single fields.
            if (row.parts.size() > 1)
                e.unit.clear();
            e.reg = part.reg;
            e.count = part.count;
            e.type = part.type;
            e.scale = part.scale;
            e.decimals = part.decimals;
            if (!part.choices.empty()) {
                e.choices = part.choices;
                e.choiceValues = part.choiceValues;
            }
            // This also drops choices inherited from the row, which would mislabel a plain number.
            if (part.type != RowValueType::Choice) {
                e.choices.clear();
                e.choiceValues.clear();
            }
            e.writeReg.reset();
            map.push_back(std::move(e));
        }
    }
    return map;
}
