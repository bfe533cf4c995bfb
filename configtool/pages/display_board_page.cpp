/*
 * Converts a calendar time into the board's seven clock words and those words into text, and
 * serves the page's two clock buttons with them. Reading fetches all seven registers in one
 * request and shows them; setting takes the time from the injected clock and writes all seven in
 * one request. Commands for other controls go on to CGenericPage.
 */
#include "display_board_page.h"

#include "local_time.h"

#include <cstdio>

namespace {

const char* const kWeekdays[] = {"星期一", "星期二", "星期三", "星期四",
                                 "星期五", "星期六", "星期日"};

std::uint16_t Word(int value) {
    return static_cast<std::uint16_t>(value);
}

}  // namespace

ClockWords ClockWordsFrom(const std::tm& local) {
    // tm_wday counts from Sunday = 0; the board wants Sunday last, as 7.
    const int weekday = local.tm_wday == 0 ? 7 : local.tm_wday;
    // A leap second (tm_sec 60) would be refused by the board: hold it at 59.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 go out as 2024 and 3.
    return {Word(local.tm_year + 1900),
            Word(local.tm_mon + 1),
            Word(local.tm_mday),
            Word(local.tm_hour),
            Word(local.tm_min),
            Word(second),
            Word(weekday)};
}

std::string FormatClockText(const ClockWords& w) {
    // The word comes straight from the device, so its range is checked before it is used as an
    // index: 2 picks entry 1, 星期二, while 0 or 8 never reaches the table.
    const char* weekday = w[6] >= 1 && w[6] <= 7 ? kWeekdays[w[6] - 1] : "Err";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %s", w[0], w[1], w[2], w[3],
                  w[4], w[5], weekday);
    return text;
}

std::tm CDisplayBoardPage::LocalNow() {
    return LocalTimeNow();
}

CDisplayBoardPage::CDisplayBoardPage(PageDescription description, LocalClock clock)
    : CGenericPage(std::move(description)), clock_(std::move(clock)) {}

void CDisplayBoardPage::OnCommand(int controlId) {
    switch (controlId) {
        case kButtonReadClock:
            return ReadClock();
        case kButtonSetClock:
            return SetClock();
        default:
            return CGenericPage::OnCommand(controlId);
    }
}

void CDisplayBoardPage::AdjustRows(std::vector<PageRow>& rows) const {
    if (PageRow* clock = RowOfField(rows, kEditClock)) {
        const RegisterSpan words{kClockFirstRegister, kClockWordCount};
        MakeClockRow(*clock, words, words);
    }
}

// Silent on failure: the field is simply left empty.
void CDisplayBoardPage::ReadClock() {
    ClockWords words{};
    if (!client_.ReadRegs(kClockFirstRegister, kClockWordCount, words.data()).ok()) {
        form_.SetText(kEditClock, "");
        return;
    }
    form_.SetText(kEditClock, FormatClockText(words));
}

void CDisplayBoardPage::SetClock() {
    // The clock is asked at the press, not when the page is built, so the time written is current.
    const ClockWords words = ClockWordsFrom(clock_());
    const bool ok = client_.WriteRegs(kClockFirstRegister, kClockWordCount, words.data()).ok();
    form_.Message(ok ? "校时成功" : "校时失败", "警告", MessageIcon::Exclamation);
}
