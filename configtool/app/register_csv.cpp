/*
 * Writes a register map as CSV text, one line per entry. Free text and the joined lists pass
 * through CsvCell, while numbers and type names are written directly.
 */
#include "register_csv.h"

#include <charconv>

#include "trend_csv.h"

std::string ScaleText(double scale) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, scale);
    return ec == std::errc() ? std::string(buffer, end) : "1";
}

std::string RegisterMapCsv(const std::vector<RegisterEntry>& map) {
    std::string csv =
        "\xEF\xBB\xBF"
        "label,unit,function,register,count,type,scale,decimals,access,kind,choices,"
        "write_function,write_register,choice_values,value\r\n";
    for (const RegisterEntry& e : map) {
        // Joined by "|", one place per item: an item that stands for no value leaves its place
        // empty ("|0|1" for an empty item before 0 and 1).
        std::string choices;
        for (std::size_t i = 0; i < e.choices.size(); ++i) {
            // The separator depends on the position, not on the text so far, so an empty first
            // item still keeps its place.
            if (i > 0)
                choices += '|';
            choices += e.choices[i];
        }
        std::string values;
        for (std::size_t i = 0; i < e.choiceValues.size(); ++i) {
            if (i > 0)
                values += '|';
            // A negative number marks an item without a value: -1, 0, 1 becomes "|0|1".
            if (e.choiceValues[i] >= 0)
                values += std::to_string(e.choiceValues[i]);
        }
        // Optional columns are left empty but keep their commas, so the columns stay aligned with
        // the header. A write function of 0 counts as absent.
        csv += CsvCell(e.label) + "," + CsvCell(e.unit) + "," + std::to_string(e.function) + "," +
               std::to_string(e.reg) + "," + std::to_string(e.count) + "," + ValueTypeName(e.type) +
               "," + ScaleText(e.scale) + "," + std::to_string(e.decimals) + "," +
               RowAccessName(e.access) + "," + RowKindName(e.kind) + "," + CsvCell(choices) + "," +
               (e.writeFunction != 0 ? std::to_string(e.writeFunction) : "") + "," +
               (e.writeReg ? std::to_string(*e.writeReg) : "") + "," + CsvCell(values) + "," +
               (e.commandValue ? std::to_string(*e.commandValue) : "") + "\r\n";
    }
    return csv;
}
