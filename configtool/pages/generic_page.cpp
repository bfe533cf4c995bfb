/*
 * Runs a device page from data: a PageDescription and a list of blocks decide which controls are
 * laid out, what a button reads or sends, and how the item selected in a combo changes the rest.
 * OnCommand looks a clicked id up among the live box, read groups, commands, rows and blocks, in
 * that order, and the first match runs. Rows go through EffectiveRow just before they run, so the
 * current selections pick the registers. Refresh sends a list of ids through RefreshOne with
 * failure messages off. What the user chose or typed lives in the form's controls; description_
 * and blocks_ are only read here.
 */
#include "generic_page.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "description_rows.h"
#include "link/link.h"
#include "modbus/number_text.h"

namespace {

// Which typed values a row's register holds, as the row reads it back.
ValueRange RangeOf(const RowDesc& row) {
    // A range stated for the write wins; the read kind is only a fallback.
    if (row.write.range)
        return *row.write.range;
    switch (row.read.kind) {
        case ReadKind::ScaledS16:
        case ReadKind::ScaledS32:
            return ValueRange::Signed;
        case ReadKind::U16:
        case ReadKind::U16Busy:
        case ReadKind::ScaledU16:
        case ReadKind::U32:
            return ValueRange::Unsigned;
        // Floats, texts, versions and status values say nothing about a sign, so they set no limit
        // of their own.
        default:
            return ValueRange::Any;
    }
}

// The high byte is the major number and the low byte the minor: 0x0105 gives "V1.05" when padded
// and "1.5" otherwise. Padding adds one zero below 10 only, so a minor of 255 prints as three
// digits.
std::string VersionText(std::uint16_t value, VersionFormat format) {
    const std::string major = std::to_string(value >> 8);
    const int minor = value & 0xFF;
    if (format == VersionFormat::VPadded)
        return "V" + major + "." + (minor < 10 ? "0" : "") + std::to_string(minor);
    return major + "." + std::to_string(minor);
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The base is initialised before the members, so description.resource is read before the parameter
// is moved from.
CGenericPage::CGenericPage(PageDescription description, std::vector<BlockDesc> blocks)
    : CDevicePage(description.resource),
      description_(std::move(description)),
      blocks_(std::move(blocks)) {}

// Lines are built from top to bottom: combos and live box, one line per row, leftover buttons,
// notes. Ids of buttons put in a row line are kept in `placed`, so that the button line below can
// skip them.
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

    std::vector<int> placed;
    for (const RowDesc& row : description_.rows) {
        // A row joins only a line of exactly label, field and empty unit, that is, one without
        // buttons. A joined line has five controls, so a third row in succession starts a line of
        // its own. The size test keeps the combo line out and protects back() when there are no
        // lines yet.
        LayoutLine line;
        // On the line before, the label takes the place of that row's (empty) unit.
        const bool joins = row.sameLine && layout.lines.size() > (top.empty() ? 0u : 1u) &&
                           layout.lines.back().size() == 3 &&
                           layout.lines.back().back().kind == ControlKind::Label &&
                           layout.lines.back().back().text.empty();
        if (joins) {
            line = layout.lines.back();
            layout.lines.pop_back();
            line.back().text = row.label;
        } else {
            line.push_back({ControlKind::Label, row.labelId, row.label});
        }
        const ControlKind field = row.choice ? ControlKind::Combo : ControlKind::Edit;
        line.push_back({field, row.field, "", row.readOnly, row.wide});
        // An empty unit still takes its place, so that the buttons line up in columns.
        line.push_back({ControlKind::Label, row.unitId, row.unit});
        if (row.readButton != 0) {
            line.push_back({ControlKind::Button, row.readButton, row.readText});
            placed.push_back(row.readButton);
        }
        if (row.setButton != 0) {
            line.push_back({ControlKind::Button, row.setButton, row.setText});
            placed.push_back(row.setButton);
        }
        layout.lines.push_back(line);
    }
    LayoutLine buttons;
    // A group, block or command may share its read or action button with a row; such a button
    // already stands in the row's line and must not appear twice.
    for (const ReadGroupDesc& g : description_.readGroups) {
        if (!Contains(placed, g.button))
            buttons.push_back({ControlKind::Button, g.button, "读取"});
    }
    for (const BlockDesc& b : blocks_) {
        if (b.readButton != 0 && !Contains(placed, b.readButton))
            buttons.push_back({ControlKind::Button, b.readButton, "读取"});
        if (b.setButton != 0)
            buttons.push_back({ControlKind::Button, b.setButton, "设置"});
    }
    // A calibration's button sits in the row of its field when the row names it.
    for (const CommandDesc& c : description_.commands) {
        if (!Contains(placed, c.button))
            buttons.push_back({ControlKind::Button, c.button, c.text});
    }
    if (!buttons.empty())
        layout.lines.push_back(buttons);
    for (const std::string& note : description_.notes)
        layout.lines.push_back({{ControlKind::Note, 0, note}});
    return layout;
}

// Rows with several fields are passed over even if one of them is `field`. The pointer goes into
// `rows`, so adding rows may invalidate it.
PageRow* RowOfField(std::vector<PageRow>& rows, int field) {
    for (PageRow& row : rows) {
        if (row.fields.size() == 1 && row.fields[0].id == field)
            return &row;
    }
    return nullptr;
}

// The row's setButton must be filled in before the call, since it decides whether the clock can be
// written. The write span is added only when it differs from the read span, so `registers` ends
// with one or two entries.
void MakeClockRow(PageRow& row, RegisterSpan read, RegisterSpan write) {
    row.readFunction = 0x03;
    row.registers = {read};
    if (row.setButton != 0) {
        row.writeFunction = 0x10;
        if (write.first != read.first || write.count != read.count)
            row.registers.push_back(write);
    }
    row.access = row.setButton != 0 ? RowAccess::ReadWrite : RowAccess::Read;
    row.type = RowValueType::Clock;
    row.kind = RowKind::Clock;
}

// Works on a copy, so description_ keeps its original registers and another selection can be
// applied to them later. AdjustRows comes last, so a family's corrections are made to the
// effective rows and are not overwritten.
std::vector<PageRow> CGenericPage::Rows() const {
    // The rows as they read and write under the items now chosen in the type combos.
    PageDescription effective = description_;
    for (RowDesc& row : effective.rows)
        row = EffectiveRow(row);
    std::vector<PageRow> rows = DescribeRows(effective, blocks_);
    AdjustRows(rows);
    return rows;
}

// Rows come first and combos second, because the effect of an initial item may show or enable
// controls that the row loop has just hidden or disabled. The other way round, the rows would undo
// the effects.
void CGenericPage::OnInit() {
    for (const RowDesc& row : description_.rows) {
        if (row.choice)
            form_.SetItems(row.field, row.choice->items);
        if (row.hidden) {
            // Id 0 means that the row has no such control.
            for (int id : {row.labelId, row.field, row.unitId, row.readButton, row.setButton}) {
                if (id != 0)
                    form_.SetVisible(id, false);
            }
        }
        if (row.disabled) {
            // Label and unit are left alone: a disabled row still reads normally, only its field
            // and buttons are switched off.
            for (int id : {row.field, row.readButton, row.setButton}) {
                if (id != 0)
                    form_.SetEnabled(id, false);
            }
        }
    }
    for (const ComboDesc& combo : description_.combos) {
        form_.SetItems(combo.id, combo.items);
        form_.SetSelection(combo.id, combo.initial);
        // An editable combo shows its edit text, not the selected item: give it the item.
        if (combo.editable && combo.initial >= 0 &&
            combo.initial < static_cast<int>(combo.items.size()))
            form_.SetText(combo.id, combo.items[static_cast<std::size_t>(combo.initial)]);
        // Runs after the text is set, because SelectedEffect compares the combo's text. With a
        // negative initial index nothing is applied at the start, not even the combo's `otherwise`
        // effect.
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

// Effects are found by item text, not by index. An ordinary combo without a selection goes
// straight to `otherwise`, while an editable one is compared by its text even at index -1, so a
// typed item name works like a chosen one. The result points into `combo`, which must outlive it.
const ItemEffect* CGenericPage::SelectedEffect(const ComboDesc& combo) const {
    const std::string item = form_.SelectedText(combo.id);
    if (form_.Selection(combo.id) >= 0 || combo.editable) {
        for (const ItemEffect& effect : combo.effects) {
            if (effect.item == item)
                return &effect;
        }
    }
    return combo.otherwise ? &*combo.otherwise : nullptr;
}

// Overrides are applied in combo order, read and write separately, and the later one wins. If the
// first combo replaces both and the second only the read, the row reads as the second says and
// writes as the first says.
RowDesc CGenericPage::EffectiveRow(const RowDesc& row) const {
    RowDesc effective = row;
    for (const ComboDesc& combo : description_.combos) {
        const ItemEffect* effect = SelectedEffect(combo);
        if (!effect)
            continue;
        for (const RowOverride& o : effect->rows) {
            if (o.field != row.field)
                continue;
            if (o.read)
                effective.read = *o.read;
            if (o.write)
                effective.write = *o.write;
        }
    }
    return effective;
}

// A selected item's list replaces the whole list rather than adding to it, and the last combo that
// has one wins. A list that is present but empty therefore stops the refresh altogether, while an
// absent one leaves the earlier list standing.
std::vector<int> CGenericPage::EffectiveRefresh() const {
    std::vector<int> list = description_.live.refresh;
    for (const ComboDesc& combo : description_.combos) {
        if (const ItemEffect* effect = SelectedEffect(combo); effect && effect->refresh)
            list = *effect->refresh;
    }
    return list;
}

// Same rule as EffectiveRefresh: the last list given replaces the description's own.
std::vector<int> CGenericPage::EffectiveLiveDisables() const {
    std::vector<int> list = description_.live.disables;
    for (const ComboDesc& combo : description_.combos) {
        if (const ItemEffect* effect = SelectedEffect(combo); effect && effect->liveDisables)
            list = *effect->liveDisables;
    }
    return list;
}

void CGenericPage::ReadToText(const RowDesc& row, bool showFailures) {
    std::uint16_t value = 0;
    const RegisterResult result = row.read.kind == ReadKind::Version
                                      ? client_.ReadReg16Busy(row.read.reg, value)
                                      : client_.ReadReg16(row.read.reg, value);
    // Cleared before the result is tested, so a failed read leaves an empty field instead of an
    // old value.
    form_.SetText(row.field, "");
    if (!result.ok()) {
        if (showFailures)
            CRegisterClient::ShowReadFailure(form_, result);
        return;
    }
    if (row.read.kind == ReadKind::Version)
        return form_.SetText(row.field, VersionText(value, row.read.version));
    // Starts from the text for unlisted values. The loop does not stop at a match, so of two
    // entries with the same value the later one is shown.
    std::string text = row.read.otherText;
    for (const ValueText& t : row.read.texts) {
        if (t.value == value)
            text = t.text;
    }
    form_.SetText(row.field, text);
}

void CGenericPage::ReadChoice(const RowDesc& row, bool showFailures) {
    const ChoiceDesc& choice = *row.choice;
    // Until the device has answered, the combo shows no choice: an earlier selection must
    // not pass for what was read.
    form_.SetSelection(row.field, choice.EmptyIndex());
    std::uint16_t value = 0;
    const RegisterResult result = client_.ReadReg16(row.read.reg, value);
    if (!result.ok()) {
        if (showFailures)
            CRegisterClient::ShowReadFailure(form_, result);
        return;
    }
    // An answer that matches no item falls back to the empty choice, just as after a failure, but
    // without a message.
    const int index = choice.IndexOf(value);
    form_.SetSelection(row.field, index >= 0 ? index : choice.EmptyIndex());
}

void CGenericPage::WriteChoice(const RowDesc& row) {
    // The empty item or no selection is a choice nobody made: nothing is sent.
    const std::optional<std::uint16_t> value = row.choice->ValueAt(form_.Selection(row.field));
    if (!value)
        return CRegisterClient::ShowInputError(form_);
    // `multiple` selects the multi-register request even though one register is sent, for rows
    // that ask for that form of write.
    const RegisterResult result = row.write.multiple ? client_.WriteRegs(row.write.reg, 1, &*value)
                                                     : client_.WriteReg16(row.write.reg, *value);
    ShowReport(form_, row.write.report.value_or(WriteMessages()), result);
}

// Uses the row exactly as given, so callers pass it through EffectiveRow first. A choice row is
// handled before the switch, and its read kind is not looked at: only its register counts.
void CGenericPage::RunRead(const RowDesc& row, bool showFailures) {
    if (row.quietRead)
        showFailures = false;
    if (row.choice)
        return ReadChoice(row, showFailures);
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
        case ReadKind::ValueText:
        case ReadKind::Version:
            ReadToText(row, showFailures);
            break;
    }
}

// Two routes: the client's field helpers, which read the field, convert, send and report by
// themselves, or, for a row with report texts of its own, CollectBlock followed by an explicit
// write and ShowReport. Like RunRead, it expects an effective row.
void CGenericPage::RunWrite(const RowDesc& row) {
    const WriteSpec& w = row.write;
    if (w.kind == WriteKind::Choice)
        return WriteChoice(row);
    if (w.kind == WriteKind::None)
        return;
    // Wide kinds take two registers, the others one.
    const bool wide = w.kind == WriteKind::Scaled32 || w.kind == WriteKind::Float;
    // The field helpers' own messages, unless the row reports otherwise.
    if (!w.report || w.report->style == Report::Style::WriteMessages) {
        const MessageIcon icon = w.report ? w.report->successIcon
                                 : wide   ? MessageIcon::Exclamation
                                          : MessageIcon::Information;
        switch (w.kind) {
            case WriteKind::U16:
                return client_.WriteU16FromField(form_, row.field, w.reg);
            case WriteKind::Scaled16:
                return client_.WriteScaled16FromField(form_, row.field, w.reg, w.factor,
                                                      RangeOf(row));
            case WriteKind::Scaled32:
                return client_.WriteScaled32FromField(form_, row.field, w.reg, w.factor,
                                                      RangeOf(row));
            case WriteKind::Float:
                return client_.WriteFloatFromField(form_, row.field, w.reg, icon);
            // None and Choice have already returned above.
            default:
                return;
        }
    }
    // Texts of the page's own: the same conversion as a one-field block.
    BlockField field{row.field, 0, WordFormat::S16};
    field.factor = w.factor;
    const ValueRange range = RangeOf(row);
    switch (w.kind) {
        case WriteKind::U16:
        case WriteKind::Scaled16:
            // Only an explicit Signed selects the signed format; both Unsigned and Any are
            // collected as unsigned.
            field.format = range == ValueRange::Signed ? WordFormat::S16 : WordFormat::U16;
            break;
        case WriteKind::Scaled32:
            field.format = range == ValueRange::Signed ? WordFormat::S32 : WordFormat::U32;
            break;
        default:
            field.format = WordFormat::Float;
            break;
    }
    // Two words hold the widest format. The field sits at offset 0, so a one-register value is
    // found in words[0].
    std::array<std::uint16_t, 2> words{};
    if (!CollectBlock(form_, std::span(&field, 1), words))
        return CRegisterClient::ShowInputError(form_);
    const RegisterResult result = wide ? client_.WriteRegPair(w.reg, words[0], words[1])
                                       : client_.WriteReg16(w.reg, words[0]);
    // The report is certain to be present: a row without one has returned in the branch above.
    ShowReport(form_, *w.report, result);
}

// True means "go on", not that the user was asked: with the port closed the caller proceeds to its
// write and reports that result.
bool CGenericPage::ConfirmAction(const std::string& action) {
    // With the port closed nothing can be sent: the command says so without asking.
    if (!client_.PortOpen())
        return true;
    const CLink* link = Link();
    const int address = link ? link->Address() : 0;
    return form_.Confirm(
        "确定要对地址 " + std::to_string(address) + " 的设备执行“" + action + "”吗？", "Ravelto");
}

// The action is named by the command's own wording if it has one, else by the label of its field's
// row, else by the button text. Field 0 is not looked up, since it means that the command has no
// field.
bool CGenericPage::ConfirmCommand(const CommandDesc& c) {
    if (!c.confirm)
        return true;
    if (!c.action.empty())
        return ConfirmAction(c.action);
    const RowDesc* row = c.field != 0 ? RowByField(c.field) : nullptr;
    return ConfirmAction(row && !row->label.empty() ? row->label : c.text);
}

// Typed input is checked before the question is asked, so the user never confirms a command that
// is then refused for its value. Declining sends nothing and shows nothing.
void CGenericPage::RunCommand(const CommandDesc& c) {
    switch (c.kind) {
        case CommandKind::Fixed: {
            if (!ConfirmCommand(c))
                return;
            // A narrow command sends the low 16 bits of its value.
            const RegisterResult result =
                c.wide ? client_.WriteReg32(c.reg, c.value)
                       : client_.WriteReg16(c.reg, static_cast<std::uint16_t>(c.value));
            return ShowReport(form_, c.report, result);
        }
        case CommandKind::PointCalibration: {
            const std::optional<double> typed = ParseTypedNumber(form_.Text(c.field));
            // Empty or unreadable text and a product below 1 all end as 0 and get the same
            // message: with factor 100, 2.5 gives 250, but 0.004 gives 0.4 and is cut to 0.
            const double product = typed ? std::trunc(*typed * c.factor) : 0.0;
            if (product == 0.0)
                return form_.Message("输入内容不能为空", "警告", MessageIcon::Exclamation);
            // The point's value travels in 16 bits: a product beyond them would be written
            // as some other number.
            if (product < 0.0 || product > 65535.0)
                return CRegisterClient::ShowInputError(form_);
            const auto low = static_cast<std::uint32_t>(product);
            if (!ConfirmCommand(c))
                return;
            // The point number fills the high word and the value the low word: point 2 with 250 is
            // sent as 0x000200FA. The point is widened before the shift so that its bits are not
            // lost.
            return ShowReport(form_, c.report,
                              client_.WriteReg32(c.reg, std::uint32_t{c.point} << 16 | low));
        }
        case CommandKind::StandardSolution: {
            const std::optional<double> typed = ParseTypedNumber(form_.Text(c.field));
            if (!typed)
                return form_.Message("输入内容不能为空", "警告", MessageIcon::Exclamation);
            // No factor is applied here, fractions are cut off, and a typed 0 is a valid value,
            // unlike in PointCalibration.
            const double whole = std::trunc(*typed);
            const ValueBounds b = c.wide ? Bounds32(ValueRange::Signed) : Bounds16(ValueRange::Any);
            if (whole < static_cast<double>(b.low) || whole > static_cast<double>(b.high))
                return CRegisterClient::ShowInputError(form_);
            // Goes through a signed 64-bit integer because converting a negative double straight
            // to unsigned is undefined. This way -5 becomes 0xFFFFFFFB, and its low word 0xFFFB is
            // the 16-bit form.
            const auto value = static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
            if (!ConfirmCommand(c))
                return;
            if (c.wide) {
                // Consecutive registers from c.reg on: point, high word, low word. The narrow form
                // below leaves out the high word.
                const std::uint16_t words[3] = {c.point, static_cast<std::uint16_t>(value >> 16),
                                                static_cast<std::uint16_t>(value & 0xFFFF)};
                return ShowReport(form_, c.report, client_.WriteRegs(c.reg, 3, words));
            }
            const std::uint16_t words[2] = {c.point, static_cast<std::uint16_t>(value & 0xFFFF)};
            return ShowReport(form_, c.report, client_.WriteRegs(c.reg, 2, words));
        }
    }
}

// Only the last field in the list may show a failure, so a silent device gives one message at most
// rather than one per field. Ids without a row are skipped.
void CGenericPage::RunReadGroup(const ReadGroupDesc& group, bool showFailures) {
    for (std::size_t i = 0; i < group.fields.size(); ++i) {
        if (const RowDesc* row = RowByField(group.fields[i]))
            RunRead(EffectiveRow(*row), showFailures && i + 1 == group.fields.size());
    }
}

// Fields are emptied after the request but before anything is shown, so values from an earlier
// read never stand beside new ones. The result is returned whether or not a failure was shown.
RegisterResult CGenericPage::RunBlockRead(const BlockDesc& block, bool showFailures) {
    std::vector<std::uint16_t> words(block.count);
    const RegisterResult result =
        client_.ReadRegs(block.reg, block.count, words.data(), block.timing);
    ClearBlock(form_, block.fields);
    if (result.ok())
        ShowBlock(form_, block.fields, words);
    else if (showFailures)
        ShowReport(form_, block.readReport, result);
    return result;
}

// All or nothing: if the fields cannot be collected, no register is written; otherwise the whole
// block goes out in one request.
void CGenericPage::RunBlockWrite(const BlockDesc& block) {
    std::vector<std::uint16_t> words(block.count);
    if (!CollectBlock(form_, block.fields, words))
        return CRegisterClient::ShowInputError(form_);
    ShowReport(form_, block.writeReport, client_.WriteRegs(block.reg, block.count, words.data()));
}

// The order settles conflicts: an id in both show and hide ends hidden, one in both enable and
// disable ends disabled, and a text wins over clear and blank.
void CGenericPage::ApplyEffect(const ItemEffect& effect) {
    for (int id : effect.show)
        form_.SetVisible(id, true);
    for (int id : effect.hide)
        form_.SetVisible(id, false);
    for (int id : effect.enable)
        form_.SetEnabled(id, true);
    for (int id : effect.disable)
        form_.SetEnabled(id, false);
    for (int id : effect.clear)
        form_.SetText(id, "");
    for (int id : effect.blank)
        form_.SetText(id, " ");
    // Here ValueText's value is a control id, not a register value as in ReadToText.
    for (const ValueText& t : effect.texts)
        form_.SetText(t.value, t.text);
}

void CGenericPage::OnLiveBoxClicked() {
    const LiveDesc& live = description_.live;
    if (live.testsPort && !client_.PortOpen()) {
        form_.SetChecked(live.box, false);
        form_.Message("请先打开串口", "警告", MessageIcon::Exclamation);
    }
    // Also runs after a refused click, so the governed buttons follow the box that was just
    // unchecked.
    FollowLiveBox();
}

void CGenericPage::StopLive() {
    // Without this test, stopping a page that is not live would enable its buttons and apply combo
    // effects again for nothing.
    if (!LiveChecked())
        return;
    CDevicePage::StopLive();
    // Must follow the base call, because FollowLiveBox reads the box's state afresh.
    FollowLiveBox();
}

void CGenericPage::FollowLiveBox() {
    const bool checked = form_.Checked(description_.live.box);
    for (int id : EffectiveLiveDisables())
        form_.SetEnabled(id, !checked);
    if (checked)
        return;
    // The loop above enabled every listed control, including any that the selected item keeps
    // disabled. Applying the item again restores those.
    for (const ComboDesc& combo : description_.combos) {
        if (combo.reapplyOnLiveUncheck)
            OnSelectionChanged(combo.id);
    }
}

void CGenericPage::OnCommand(int controlId) {
    // Descriptions use 0 for "no button", so without this test id 0 would match the first row or
    // block that lacks one.
    if (controlId == 0)
        return;
    if (controlId == description_.live.box)
        return OnLiveBoxClicked();
    for (const ReadGroupDesc& group : description_.readGroups) {
        if (group.button == controlId)
            return RunReadGroup(group, true);
    }
    // Before the rows: a command's button may be the set button of its field's row.
    for (const CommandDesc& c : description_.commands) {
        if (c.button == controlId)
            return RunCommand(c);
    }
    for (const RowDesc& row : description_.rows) {
        if (row.readButton == controlId) {
            // The port test belongs to the read button alone; it stops the request before the
            // field is touched.
            if (row.testsPortFirst && !client_.PortOpen())
                return form_.Message("请先打开串口", "警告", MessageIcon::Exclamation);
            return RunRead(EffectiveRow(row), true);
        }
        if (row.setButton == controlId)
            return RunWrite(EffectiveRow(row));
    }
    // Blocks come last, so an id shared with a group, command or row runs that one instead.
    for (const BlockDesc& block : blocks_) {
        if (block.readButton == controlId) {
            RunBlockRead(block, true);
            return;
        }
        if (block.setButton == controlId)
            return RunBlockWrite(block);
    }
}

// Changes only the form; nothing is read from the device. An id that is not a description combo,
// such as a row's choice field, does nothing.
void CGenericPage::OnSelectionChanged(int comboId) {
    for (const ComboDesc& combo : description_.combos) {
        if (combo.id != comboId)
            continue;
        if (const ItemEffect* effect = SelectedEffect(combo))
            ApplyEffect(*effect);
    }
}

// Groups and blocks are named by their read button, rows by their field, not their button. An id
// that matches nothing is skipped silently.
void CGenericPage::RefreshOne(int id) {
    for (const ReadGroupDesc& group : description_.readGroups) {
        if (group.button == id)
            return RunReadGroup(group, false);
    }
    for (const BlockDesc& block : blocks_) {
        if (block.readButton == id) {
            RunBlockRead(block, false);
            return;
        }
    }
    if (const RowDesc* row = RowByField(id))
        RunRead(EffectiveRow(*row), false);
}

void CGenericPage::Refresh() {
    // The list is computed once, before the first read, and the ids run one after another in its
    // order.
    for (int id : EffectiveRefresh())
        RefreshOne(id);
}
