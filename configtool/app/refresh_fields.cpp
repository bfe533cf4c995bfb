/*
 * Runs a page's live refresh and turns what it wrote into labelled fields. RunLiveRefresh logs the
 * controls written while the operation runs, and RefreshFieldsOf picks the page's value rows among
 * them, reading their texts from the form afterwards.
 */
#include "refresh_fields.h"

#include <charconv>
#include <cmath>

#include "field_text.h"
#include "form/label_text.h"
#include "value_rows.h"

std::vector<RefreshField> RefreshFieldsOf(CDevicePage& page, const std::set<int>& written) {
    std::vector<RefreshField> fields;
    const FormModel& model = page.Model();
    for (const ValueRow& row : ValueRowsOf(page.Layout())) {
        if (!written.contains(row.field))
            continue;
        // A label or unit with a control of its own may have been changed by a type combo.
        std::string label = row.label;
        // An empty control does not replace the label from the layout.
        if (row.labelId != 0 && !model.Text(row.labelId).empty())
            label = model.Text(row.labelId);
        std::string unit = row.unit;
        if (row.unitId != 0 && !model.Text(row.unitId).empty())
            unit = model.Text(row.unitId);
        fields.push_back({row.field, LabelWithoutColon(label), TrimmedText(unit),
                          TrimmedText(model.Text(row.field))});
    }
    return fields;
}

std::vector<RefreshField> RunLiveRefresh(CDevicePage& page, OperationRecord* record) {
    // The log has to be open before the operation starts, since its result decides which rows
    // count as refreshed.
    page.Model().BeginTextLog();
    PageOperation done = page.Perform(0);
    if (record)
        *record = std::move(done.record);
    return RefreshFieldsOf(page, page.Model().EndTextLog());
}

std::string FieldHeading(const RefreshField& field) {
    return field.unit.empty() ? field.label : field.label + "(" + field.unit + ")";
}
