#include "value_rows.h"

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsKind(const LayoutLine& line, std::size_t i, ControlKind kind) {
    return i < line.size() && line[i].kind == kind;
}

// A label right after a field is the unit of the fields before it, unless an unnamed label
// leads on to further fields ("坐标1 [x] [y]  坐标2 [x] [y]"). A unit that the page changes
// has an id of its own, so it stays a unit even when a second field follows ("NO2 [ppm]
// ppm [mg/m3] mg/m3").
bool IsUnit(const LayoutLine& line, std::size_t i) {
    if (i == 0 || !IsKind(line, i - 1, ControlKind::Edit))
        return false;
    return !IsKind(line, i + 1, ControlKind::Edit) || line[i].id != 0;
}

// The first button right of `from` whose text passes `matches`.
int ButtonAfter(const LayoutLine& line, std::size_t from, bool (*matches)(const std::string&)) {
    for (std::size_t i = from + 1; i < line.size(); ++i) {
        if (line[i].kind == ControlKind::Button && line[i].id != 0 && matches(line[i].text))
            return line[i].id;
    }
    return 0;
}

void AddRowsOfLine(const LayoutLine& line, std::vector<ValueRow>& rows) {
    const ControlDesc* name = nullptr;
    std::size_t unitless = rows.size();  // the rows still waiting for a unit
    for (std::size_t i = 0; i < line.size(); ++i) {
        const ControlDesc& c = line[i];
        if (c.kind == ControlKind::Label) {
            if (IsUnit(line, i)) {
                for (; unitless < rows.size(); ++unitless) {
                    rows[unitless].unit = c.text;
                    rows[unitless].unitId = c.id;
                }
            } else {
                name = &c;
                unitless = rows.size();
            }
        } else if (c.kind == ControlKind::Edit && c.id != 0 && name != nullptr) {
            rows.push_back({name->text, name->id, "", 0, c.id,
                            ButtonAfter(line, i, IsReadButtonText),
                            ButtonAfter(line, i, IsSetButtonText)});
        }
    }
}

}  // namespace

bool IsReadButtonText(const std::string& text) {
    return StartsWith(text, "查询") || StartsWith(text, "读");
}

bool IsSetButtonText(const std::string& text) {
    return StartsWith(text, "设置") || StartsWith(text, "写");
}

std::vector<ValueRow> ValueRowsOf(const PageLayout& layout) {
    std::vector<ValueRow> rows;
    for (const LayoutLine& line : layout.lines)
        AddRowsOfLine(line, rows);
    return rows;
}

std::vector<int> ReadButtonsOf(const PageLayout& layout) {
    std::vector<int> ids;
    for (const LayoutLine& line : layout.lines) {
        for (const ControlDesc& c : line) {
            if (c.kind == ControlKind::Button && c.id != 0 && IsReadButtonText(c.text))
                ids.push_back(c.id);
        }
    }
    return ids;
}
