#include "generic_page.h"

#include "link/link_state.h"

CGenericPage::CGenericPage(PageDescription description)
    : CDevicePage(description.resource), description_(std::move(description)) {}

PageLayout CGenericPage::Layout() const {
    PageLayout layout;
    LayoutLine top;
    for (const ComboDesc& combo : description_.combos) {
        top.push_back({ControlKind::Label, 0, combo.label});
        top.push_back({ControlKind::Combo, combo.id, "", false, false, combo.editable});
    }
    if (description_.live.box != 0) {
        top.push_back({ControlKind::CheckBox, description_.live.box, description_.live.caption});
    }
    if (!top.empty())
        layout.lines.push_back(top);

    for (const RowDesc& row : description_.rows) {
        LayoutLine line;
        line.push_back({ControlKind::Label, row.labelId, row.label});
        line.push_back({ControlKind::Edit, row.field, "", row.readOnly, row.wide});
        if (!row.unit.empty())
            line.push_back({ControlKind::Label, 0, row.unit});
        if (row.readButton != 0)
            line.push_back({ControlKind::Button, row.readButton, row.readText});
        if (row.setButton != 0)
            line.push_back({ControlKind::Button, row.setButton, row.setText});
        layout.lines.push_back(line);
    }
    if (!description_.commands.empty()) {
        LayoutLine line;
        for (const CommandDesc& c : description_.commands) {
            line.push_back({ControlKind::Button, c.button, c.text});
        }
        layout.lines.push_back(line);
    }
    for (const std::string& note : description_.notes) {
        layout.lines.push_back({{ControlKind::Note, 0, note}});
    }
    return layout;
}

void CGenericPage::OnInit() {
    for (const ComboDesc& combo : description_.combos) {
        form_.SetItems(combo.id, combo.items);
        form_.SetSelection(combo.id, combo.initial);
        if (combo.initial >= 0)
            OnSelectionChanged(combo.id);
    }
}

const RowDesc* CGenericPage::RowByField(int field) const {
    for (const RowDesc& row : description_.rows) {
        if (row.field == field)
            return &row;
    }
    return nullptr;
}

void CGenericPage::RunRead(const RowDesc& row, bool showFailures) {
    const ReadSpec& r = row.read;
    const int f = row.field;
    switch (r.kind) {
        case ReadKind::None:
            break;
        case ReadKind::U16:
            client_.ReadU16ToField(form_, f, r.reg, showFailures);
            break;
        case ReadKind::U16Busy:
            client_.ReadU16ToFieldBusy(form_, f, r.reg, showFailures);
            break;
        case ReadKind::Status:
            client_.ReadStatusToField(form_, f, r.reg, r.normalValue, r.alarmValue, showFailures);
            break;
        case ReadKind::ScaledU16:
            client_.ReadScaledU16ToField(form_, f, r.reg, r.scale, r.decimals, showFailures);
            break;
        case ReadKind::ScaledS16:
            client_.ReadScaledS16ToField(form_, f, r.reg, r.scale, r.decimals, showFailures);
            break;
        case ReadKind::U32:
            client_.ReadU32ToField(form_, f, r.reg, showFailures);
            break;
        case ReadKind::ScaledS32:
            client_.ReadScaledS32ToField(form_, f, r.reg, r.scale, r.decimals, showFailures);
            break;
        case ReadKind::Float:
            client_.ReadFloatToField(form_, f, r.reg, showFailures);
            break;
        case ReadKind::FloatDec:
            client_.ReadFloatDecToField(form_, f, r.reg, r.decimals, showFailures);
            break;
        case ReadKind::Double:
            client_.ReadDoubleToField(form_, f, r.reg, r.decimals, showFailures);
            break;
    }
}

void CGenericPage::RunWrite(const RowDesc& row) {
    const WriteSpec& w = row.write;
    switch (w.kind) {
        case WriteKind::None:
            break;
        case WriteKind::U16:
            client_.WriteU16FromField(form_, row.field, w.reg);
            break;
        case WriteKind::Scaled16:
            client_.WriteScaled16FromField(form_, row.field, w.reg, w.factor);
            break;
        case WriteKind::Scaled32:
            client_.WriteScaled32FromField(form_, row.field, w.reg, w.factor);
            break;
        case WriteKind::Float:
            client_.WriteFloatFromField(form_, row.field, w.reg);
            break;
    }
}

void CGenericPage::OnLiveBoxClicked() {
    const LiveDesc& live = description_.live;
    if (live.testsPort && !g_port.IsOpen) {
        form_.SetChecked(live.box, false);
        form_.Message("请先打开串口", "警告", MessageIcon::Exclamation);
    }
    const bool checked = form_.Checked(live.box);
    for (int id : live.disables)
        form_.SetEnabled(id, !checked);
}

void CGenericPage::OnCommand(int controlId) {
    if (controlId == description_.live.box && controlId != 0) {
        OnLiveBoxClicked();
        return;
    }
    for (const RowDesc& row : description_.rows) {
        if (row.readButton == controlId)
            return RunRead(row, true);
        if (row.setButton == controlId)
            return RunWrite(row);
    }
    for (const CommandDesc& c : description_.commands) {
        if (c.button != controlId)
            continue;
        const bool ok = client_.WriteReg16(c.reg, c.value) == kResultOk;
        form_.Message(ok ? c.successText : c.failureText, c.caption, c.icon);
        return;
    }
}

void CGenericPage::OnSelectionChanged(int comboId) {
    for (const ComboDesc& combo : description_.combos) {
        if (combo.id != comboId)
            continue;
        const std::string item = form_.SelectedText(comboId);
        for (const ItemEffect& effect : combo.effects) {
            if (effect.item != item)
                continue;
            for (int id : effect.show)
                form_.SetVisible(id, true);
            for (int id : effect.hide)
                form_.SetVisible(id, false);
            for (int id : effect.enable)
                form_.SetEnabled(id, true);
            for (int id : effect.disable)
                form_.SetEnabled(id, false);
        }
    }
}

void CGenericPage::Refresh() {
    for (int field : description_.live.refresh) {
        if (const RowDesc* row = RowByField(field))
            RunRead(*row, false);
    }
}
