#include "register_csv.h"

#include <charconv>

#include "trend_csv.h"

std::string ScaleText(double scale) {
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
        std::string choices;
        for (const std::string& c : e.choices)
            choices += (choices.empty() ? "" : "|") + c;
        std::string values;
        for (const int v : e.choiceValues)
            values += (values.empty() ? "" : "|") + (v < 0 ? std::string() : std::to_string(v));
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
