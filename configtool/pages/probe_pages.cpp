/*
 * Gives four probe pages the behaviour that their row descriptions cannot express. Each OnCommand
 * catches the buttons it has to check or build itself and hands the others to CGenericPage, so a
 * refused input returns before any write. Device traffic goes through client_, texts and message
 * boxes through form_, and registers and commands come mostly from the description passed to the
 * constructor. The water gauge and PH pages replace the generic refresh, the tilt page corrects
 * its result, and the conductivity page keeps it.
 */
#include "probe_pages.h"

#include <array>
#include <cstring>

#include "modbus/number_text.h"

namespace {

const FormMessage kEmptyInput{"输入内容不能为空", "警告", MessageIcon::Exclamation};

// Returns a pointer into the description itself, valid only while that description lives and its
// command list is unchanged. Null means that the button runs no described command.
const CommandDesc* CommandOf(const PageDescription& d, int button) {
    for (const CommandDesc& c : d.commands) {
        if (c.button == button)
            return &c;
    }
    return nullptr;
}

}  // namespace

CWaterGaugePage::CWaterGaugePage(PageDescription description)
    : CGenericPage(std::move(description)) {}

void CWaterGaugePage::OnCommand(int controlId) {
    if (controlId == gauge::kSetSections)
        return SetSections();
    CGenericPage::OnCommand(controlId);
}

void CWaterGaugePage::SetSections() {
    // A gauge is built of 1 to 50 sections; a negative count would reach the device as a
    // number near 65535.
    const std::optional<std::int64_t> sections =
        ScaledTypedNumber(form_.Text(gauge::kSections), 1, 1, gauge::kMaxSections);
    if (!sections)
        return CRegisterClient::ShowInputError(form_);
    const RowDesc* row = RowByField(gauge::kSections);
    // The row's own write register is used, so the description decides where the count goes; 99,
    // the register WaterGauge() gives that row, serves if the row is not found.
    const std::uint16_t reg = row ? row->write.reg : 99;
    ShowReport(form_, WriteMessages(),
               client_.WriteReg16(reg, static_cast<std::uint16_t>(*sections)));
}

// The boxes are cleared after the read has returned and before its result is checked, so old
// values never pass for new ones when the read fails.
void CWaterGaugePage::Refresh() {
    std::array<std::uint16_t, 3> words{};
    const RegisterResult result = client_.ReadRegs(0, 3, words.data());
    for (int field : {gauge::kLevel, gauge::kTemperature, gauge::kImmersion})
        form_.SetText(field, "");
    if (!result.ok())
        return;
    form_.SetText(gauge::kLevel, std::to_string(words[0]));
    // The word is signed tenths of a degree: 0xFFF6 is -10 and shows as -1.0. Without the cast it
    // would count as 65526.
    form_.SetText(gauge::kTemperature,
                  FormatDecimalsCode(static_cast<std::int16_t>(words[1]) * 0.1, 1));
    if (const RowDesc* immersion = RowByField(gauge::kImmersion)) {
        // Starts from the row's text for unlisted values, so a word other than 0 or 1 still shows
        // something defined.
        std::string text = immersion->read.otherText;
        for (const ValueText& t : immersion->read.texts) {
            if (t.value == words[2])
                text = t.text;
        }
        form_.SetText(gauge::kImmersion, text);
    }
}

CTiltSensorPage::CTiltSensorPage(PageDescription description)
    : CGenericPage(std::move(description)) {}

void CTiltSensorPage::OnCommand(int controlId) {
    if (controlId == tilt::kSetCalibration)
        return Calibrate();
    CGenericPage::OnCommand(controlId);
}

// Finds the calibration by its name, not by the combo index, then asks for confirmation and
// writes. "Z轴零点校准", for example, writes 82 to register 84.
void CTiltSensorPage::Calibrate() {
    const int index = form_.Selection(tilt::kCalibrationCombo);
    // Without a selection the name stays empty, matches no calibration and ends in the input error
    // below.
    const std::string kind = index >= 0 ? form_.SelectedText(tilt::kCalibrationCombo) : "";
    const tilt::Calibration* chosen = nullptr;
    for (const tilt::Calibration& c : tilt::kCalibrations) {
        if (kind == c.name)
            chosen = &c;
    }
    if (!chosen)
        return CRegisterClient::ShowInputError(form_);  // no calibration chosen: nothing sent
    if (!ConfirmAction(kind))
        return;
    ShowReport(form_, WriteMessages(), client_.WriteReg16(chosen->reg, chosen->value));
}

// Replaces the combo's single row with one command row per calibration, all sharing the combo and
// its set button but each with its own register and fixed value. These must stay in step with what
// Calibrate() sends, which is why both take them from kCalibrations.
void CTiltSensorPage::AdjustRows(std::vector<PageRow>& rows) const {
    std::erase_if(rows, [](const PageRow& row) {
        return row.fields.size() == 1 && row.fields[0].id == tilt::kCalibrationCombo;
    });
    for (const tilt::Calibration& c : tilt::kCalibrations) {
        PageRow row;
        row.label = c.name;
        row.fields = {{tilt::kCalibrationCombo, true}};
        row.setButton = tilt::kSetCalibration;
        row.writeFunction = 0x06;
        row.registers = {{c.reg, 1}};
        row.access = RowAccess::Write;
        row.kind = RowKind::Command;
        row.commandValue = c.value;
        rows.push_back(std::move(row));
    }
}

// The generic refresh has to run first, as the Z box is emptied afterwards whatever that refresh
// left in it. No selection is treated like high precision.
void CTiltSensorPage::Refresh() {
    CGenericPage::Refresh();
    if (form_.Selection(tilt::kPrecisionCombo) < 0 ||
        form_.SelectedText(tilt::kPrecisionCombo) != tilt::kStandard)
        form_.SetText(tilt::kAngleZ, "");
}

CPhPage::CPhPage(PageDescription description) : CGenericPage(std::move(description)) {}

void CPhPage::OnCommand(int controlId) {
    if (const CommandDesc* c = CommandOf(description_, controlId)) {
        // A point whose 16 bits would be 0 (655.36 × 100) counts as no point at all.
        const std::optional<double> typed = ParseTypedNumber(form_.Text(c->field));
        // The test is made on the scaled, truncated number: 0.004 becomes 0 and is refused, 7.00
        // becomes 700 and passes. Text that is no number is not caught here but left to
        // RunCommand.
        if (typed && (ScaleTruncated(*typed, c->factor) & 0xFFFF) == 0)
            return form_.Message(kEmptyInput.text, kEmptyInput.caption, kEmptyInput.icon);
        return RunCommand(*c);
    }
    CGenericPage::OnCommand(controlId);
}

void CPhPage::Refresh() {
    std::array<std::uint16_t, 2> words{};
    const RegisterResult result = client_.ReadRegs(0, 2, words.data());
    form_.SetText(ph::kValue, "");
    form_.SetText(ph::kTemperature, "");
    if (!result.ok())
        return;
    // Signed hundredths, so a word of 700 shows as 7.00; the temperature below is in signed
    // tenths.
    form_.SetText(ph::kValue, FormatDecimalsCode(static_cast<std::int16_t>(words[0]) * 0.01, 2));
    form_.SetText(ph::kTemperature,
                  FormatDecimalsCode(static_cast<std::int16_t>(words[1]) * 0.1, 1));
}

CConductivityPage::CConductivityPage(PageDescription description)
    : CGenericPage(std::move(description)) {}

void CConductivityPage::OnCommand(int controlId) {
    if (controlId == ec::kSetCoefficient) {
        // A zero coefficient would switch the temperature compensation off.
        const std::optional<double> typed = ParseTypedNumber(form_.Text(ec::kCoefficient));
        // An accepted coefficient falls through to the generic handler at the end, which does the
        // writing.
        if (!typed || *typed == 0.0)
            return form_.Message(kEmptyInput.text, kEmptyInput.caption, kEmptyInput.icon);
    }
    if (const CommandDesc* c = CommandOf(description_, controlId);
        c && controlId == ec::kCalibrate) {
        // The standard is typed in us/cm; the device takes it in units of the resolution.
        const int index = form_.Selection(ec::kResolutionCombo);
        const std::string resolution = index >= 0 ? form_.SelectedText(ec::kResolutionCombo) : "";
        // Works on a copy, so the description keeps its factor of 1 and the next press starts from
        // it again.
        CommandDesc calibration = *c;
        // The factor is the inverse of the scale used for reading: at 0.1 a typed 1413 is sent as
        // 14130, and 14130 × 0.1 reads back as 1413. No selection gives 1, like "分辨率 1.0".
        calibration.factor = resolution == "分辨率 0.1"     ? 10
                             : resolution == "分辨率 0.01"  ? 100
                             : resolution == "分辨率 0.001" ? 1000
                                                            : 1;
        return RunCommand(calibration);
    }
    CGenericPage::OnCommand(controlId);
}
