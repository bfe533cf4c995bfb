/*
 * Reads and calibrates water probes whose scaling is only known at run time. On a register-scaled
 * page, a press of the reading's button and a refresh take the same path: the scale register is
 * read first, then the format chosen by ReadFor goes into a copy of the row, which RunRead carries
 * out. Ammonia uses the same scale read to pick its calibration factor, while the ion page takes
 * its factor from a combo on the form. Other controls fall through to CGenericPage.
 */
#include "water_quality_pages.h"

CRegisterScaledPage::CRegisterScaledPage(PageDescription description, int field,
                                         std::uint16_t scaleReg)
    : CGenericPage(std::move(description)), field_(field), scaleReg_(scaleReg) {}

std::optional<std::uint16_t> CRegisterScaledPage::ReadScale(bool showFailures) {
    std::uint16_t scale = 0;
    const RegisterResult result = client_.ReadReg16(scaleReg_, scale);
    if (result.ok())
        return scale;
    if (showFailures)
        CRegisterClient::ShowReadFailure(form_, result);
    return std::nullopt;
}

void CRegisterScaledPage::ReadScaled(bool showFailures) {
    const RowDesc* row = RowByField(field_);
    if (!row)
        return;
    // Emptied before the scale is read, so a failure there cannot leave an older value standing as
    // if it were new.
    form_.SetText(field_, "");
    const std::optional<std::uint16_t> scale = ReadScale(showFailures);
    if (!scale)
        return;
    RowDesc scaled = *row;
    scaled.read = ReadFor(*scale);
    RunRead(scaled, showFailures);
}

void CRegisterScaledPage::OnCommand(int controlId) {
    const RowDesc* row = RowByField(field_);
    // A row without a read button holds 0, and the last test keeps a control id of 0 from matching
    // it.
    if (row && controlId == row->readButton && controlId != 0)
        return ReadScaled(true);
    CGenericPage::OnCommand(controlId);
}

void CRegisterScaledPage::Refresh() {
    for (int id : EffectiveRefresh()) {
        if (id == field_)
            ReadScaled(false);
        else
            RefreshOne(id);
    }
}

CTurbidityPage::CTurbidityPage(PageDescription description)
    : CRegisterScaledPage(std::move(description), kTurbidityField, 7) {}

ReadSpec CTurbidityPage::ReadFor(std::uint16_t scale) const {
    if (scale == 1)
        return ScaledU16(0, 0.01, 2);
    if (scale == 2)
        return ScaledU16(0, 0.1, 0);
    return ScaledU16(0, 0.1, 1);
}

CAmmoniaPage::CAmmoniaPage(PageDescription description)
    : CRegisterScaledPage(std::move(description), kAmmoniaField, 3) {}

ReadSpec CAmmoniaPage::ReadFor(std::uint16_t scale) const {
    // A raw 1234 is 12.34 with scale 100 and 123.4 otherwise.
    return scale == 100 ? S16(0, 0.01, 2) : S16(0, 0.1, 1);
}

void CAmmoniaPage::OnCommand(int controlId) {
    for (const CommandDesc& c : description_.commands) {
        if (c.button != controlId || c.kind != CommandKind::PointCalibration)
            continue;
        const std::optional<std::uint16_t> scale = ReadScale(true);
        if (!scale)
            return;
        CommandDesc calibration = c;
        // A typed 1.5 is sent as 150 with factor 100 and as 15 with factor 10.
        calibration.factor = *scale == 100 ? 100 : 10;
        return RunCommand(calibration);
    }
    CRegisterScaledPage::OnCommand(controlId);
}

CIonPage::CIonPage(PageDescription description) : CGenericPage(std::move(description)) {}

void CIonPage::OnCommand(int controlId) {
    for (const CommandDesc& c : description_.commands) {
        if (c.button != controlId || c.kind != CommandKind::PointCalibration)
            continue;
        CommandDesc calibration = c;
        const bool range100 = form_.Selection(kIonRangeCombo) >= 0 &&
                              form_.SelectedText(kIonRangeCombo) == kIonRange100;
        calibration.factor = range100 ? 100 : 10;
        return RunCommand(calibration);
    }
    CGenericPage::OnCommand(controlId);
}
