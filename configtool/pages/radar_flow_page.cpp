#include "radar_flow_page.h"

#include <array>
#include <cstdio>

#include "local_time.h"
#include "modbus/word_order.h"

namespace {

// The AC and AE rows: label, field, query, set.
constexpr int kDimensionRows[] = {2229, 2154, 2155, 2156, 2230, 2157, 2158, 2159};

std::uint16_t Word(int value) {
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string FormatRadarTime(const CivilTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d\r\n", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

CRadarFlowPage::CRadarFlowPage(PageDescription description, LocalClock clock)
    : CGenericPage(std::move(description)), clock_(std::move(clock)) {
    if (!clock_)
        clock_ = LocalTimeNow;
}

void CRadarFlowPage::OnCommand(int controlId) {
    switch (controlId) {
        case kButtonReadRecordStart:
            return ReadRecordStart();
        case kButtonReadRadarClock:
            return ReadClock();
        case kButtonSetRadarClock:
            return SetClock();
        case kButtonReadChannelType:
            return ReadChannelType();
        default:
            return CGenericPage::OnCommand(controlId);
    }
}

// Choosing the rectangle also hides "清除水量"; a read of the rectangle does not.
void CRadarFlowPage::OnSelectionChanged(int comboId) {
    if (comboId != kComboChannelType)
        return CGenericPage::OnSelectionChanged(comboId);
    const bool rectangle = form_.Selection(kComboChannelType) == kChannelRectangle;
    ShowDimensionRows(!rectangle);
    form_.SetVisible(kButtonClearVolume, !rectangle);
}

void CRadarFlowPage::AdjustRows(std::vector<PageRow>& rows) const {
    if (PageRow* start = RowOfField(rows, kEditRecordStart)) {
        start->readFunction = 0x03;
        start->registers = {{kRecordStartRegister, kRecordStartWords}};
        start->type = RowValueType::U32;  // seconds since 1970, shown as a date and time
        start->unit = std::string{"s"};
        start->access = RowAccess::Read;
        start->kind = RowKind::Value;
    }
    if (PageRow* clock = RowOfField(rows, kEditRadarClock)) {
        MakeClockRow(*clock, {kClockTimeRegister, kClockTimeWords},
                     {kClockFlagRegister, 1 + kClockTimeWords});
    }
}

void CRadarFlowPage::ShowDimensionRows(bool visible) {
    for (int id : kDimensionRows)
        form_.SetVisible(id, visible);
}

// Seconds since 1970 as the calendar counts them (2100 is no leap year).
void CRadarFlowPage::ReadRecordStart() {
    form_.SetText(kEditRecordStart, " ");
    std::array<std::uint16_t, kRecordStartWords> words{};
    if (!client_.ReadRegs(kRecordStartRegister, kRecordStartWords, words.data()).ok())
        return form_.Message(kReadFailed.text, kReadFailed.caption, kReadFailed.icon);
    const std::uint32_t seconds = U32FromWords(words[0], words[1]);
    form_.SetText(kEditRecordStart, FormatRadarTime(CivilFromEpochSeconds(seconds)));
}

void CRadarFlowPage::ReadClock() {
    form_.SetText(kEditRadarClock, "");
    std::array<std::uint16_t, kClockTimeWords> w{};
    if (!client_.ReadRegs(kClockTimeRegister, kClockTimeWords, w.data()).ok())
        return form_.Message(kReadFailed.text, kReadFailed.caption, kReadFailed.icon);
    form_.SetText(kEditRadarClock, FormatRadarTime({w[0], w[1], w[2], w[3], w[4], w[5]}));
}

// The flag 1 in 1059 tells the device to take the six words that follow as its time.
void CRadarFlowPage::SetClock() {
    const std::tm local = clock_();
    const std::array<std::uint16_t, 1 + kClockTimeWords> words = {
        1,
        Word(local.tm_year + 1900),
        Word(local.tm_mon + 1),
        Word(local.tm_mday),
        Word(local.tm_hour),
        Word(local.tm_min),
        Word(ClampLeapSecond(local.tm_sec)),
    };
    const RegisterResult result = client_.WriteRegs(
        kClockFlagRegister, static_cast<std::uint16_t>(words.size()), words.data());
    ShowReport(form_, WrittenOrFailedWarning(), result);
}

// A failed read shows no message: the combo falls back to the empty item, as does a value
// that names no item, and the rows of both shapes are shown.
void CRadarFlowPage::ReadChannelType() {
    if (const RowDesc* row = RowByField(kComboChannelType))
        RunRead(*row, false);
    ShowDimensionRows(form_.Selection(kComboChannelType) != kChannelRectangle);
}
