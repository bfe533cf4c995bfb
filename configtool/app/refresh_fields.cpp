#include "refresh_fields.h"

#include <charconv>
#include <cmath>

#include "value_rows.h"

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "风速：" and "寄存器0:" name their fields without the colon.
std::string WithoutColon(std::string label) {
    for (const std::string colon : {"：", ":"}) {
        label = Trimmed(label);
        if (label.size() >= colon.size() &&
            label.compare(label.size() - colon.size(), colon.size(), colon) == 0)
            label.erase(label.size() - colon.size());
    }
    return Trimmed(label);
}

}  // namespace

std::vector<RefreshField> RefreshFieldsOf(CDevicePage& page, const std::set<int>& written) {
    std::vector<RefreshField> fields;
    const FormModel& model = page.Model();
    for (const ValueRow& row : ValueRowsOf(page.Layout())) {
        if (!written.contains(row.field))
            continue;
        // A label or unit with a control of its own may have been changed by a type combo.
        std::string label = row.label;
        if (row.labelId != 0 && !model.Text(row.labelId).empty())
            label = model.Text(row.labelId);
        std::string unit = row.unit;
        if (row.unitId != 0 && !model.Text(row.unitId).empty())
            unit = model.Text(row.unitId);
        fields.push_back(
            {row.field, WithoutColon(label), Trimmed(unit), Trimmed(model.Text(row.field))});
    }
    return fields;
}

std::vector<RefreshField> RunLiveRefresh(CDevicePage& page) {
    page.Model().BeginTextLog();
    page.Refresh();
    return RefreshFieldsOf(page, page.Model().EndTextLog());
}

std::string FieldHeading(const RefreshField& field) {
    return field.unit.empty() ? field.label : field.label + "(" + field.unit + ")";
}

std::optional<double> FieldNumber(const std::string& text) {
    const std::string t = Trimmed(text);
    double value = 0;
    const char* first = t.data();
    if (!t.empty() && t.front() == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, t.data() + t.size(), value);
    if (t.empty() || error != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
