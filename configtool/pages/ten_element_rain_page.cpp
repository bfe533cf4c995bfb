/*
 * Turns three register words of BCD bytes into a calendar time and back, and ties that clock to a
 * page whose other values go through the generic code. OnCommand takes the two clock buttons for
 * itself and passes other ids to the base class; Refresh lets the base read first and then reads
 * the clock. Reading and calibrating use the same three registers, and calibrating takes its time
 * from the clock_ function given at construction.
 */
#include "ten_element_rain_page.h"

#include <cstdio>

#include "local_time.h"

namespace {

std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace

std::optional<CivilTime> DecodeBcdClock(const BcdClockWords& words) {
    std::array<int, 6> v{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto high = FromBcd(static_cast<std::uint8_t>(words[i] >> 8));
        const auto low = FromBcd(static_cast<std::uint8_t>(words[i] & 0xFF));
        if (!high || !low)
            return std::nullopt;
        // Word i fills slots 2i and 2i+1, high byte first: 0x2403 as the first word gives 24 and
        // 3, so March 2024.
        v[2 * i] = *high;
        v[2 * i + 1] = *low;
    }
    return CivilTime{2000 + v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::string FormatBcdClock(const CivilTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::optional<BcdClockWords> EncodeBcdClock(const std::tm& local) {
    // tm_year counts from 1900 and the device from 2000: 124 becomes 24.
    const auto year = ToBcd(local.tm_year + 1900 - 2000);
    const auto month = ToBcd(local.tm_mon + 1);
    const auto day = ToBcd(local.tm_mday);
    const auto hour = ToBcd(local.tm_hour);
    const auto minute = ToBcd(local.tm_min);
    const auto second = ToBcd(ClampLeapSecond(local.tm_sec));
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // 15 March 2024, 14:30:05 goes out as 0x2403, 0x1514, 0x3005.
    return BcdClockWords{Word(*year, *month), Word(*day, *hour), Word(*minute, *second)};
}

CTenElementRainPage::CTenElementRainPage(PageDescription description, LocalClock clock)
    : CGenericPage(std::move(description)), clock_(std::move(clock)) {
    // Calling an empty std::function throws, so the default nullptr is replaced here, before a
    // button can reach it.
    if (!clock_)
        clock_ = LocalTimeNow;
}

void CTenElementRainPage::OnCommand(int controlId) {
    switch (controlId) {
        case kButtonReadRainTime:
            return ReadDeviceTime();
        case kButtonCalibrateRainTime:
            return CalibrateDeviceTime();
        default:
            return CGenericPage::OnCommand(controlId);
    }
}

void CTenElementRainPage::Refresh() {
    CGenericPage::Refresh();
    ReadDeviceTime();
}

void CTenElementRainPage::AdjustRows(std::vector<PageRow>& rows) const {
    if (PageRow* clock = RowOfField(rows, kEditRainDeviceTime)) {
        const RegisterSpan words{kRainClockRegister, kRainClockWords};
        MakeClockRow(*clock, words, words);
    }
}

// Silent: any failure, and a clock that holds no time, leave the field empty.
void CTenElementRainPage::ReadDeviceTime() {
    // Cleared before the request, so that no early return leaves an old time standing.
    form_.SetText(kEditRainDeviceTime, "");
    BcdClockWords words{};
    if (!client_.ReadRegs(kRainClockRegister, kRainClockWords, words.data()).ok())
        return;
    if (const std::optional<CivilTime> time = DecodeBcdClock(words))
        form_.SetText(kEditRainDeviceTime, FormatBcdClock(*time));
}

// Silent as well: the technician reads the clock back to see that it took. The station
// answers its clock frames as fast as a read, so this write waits the standard 50 polls, not
// the second a block write is given.
void CTenElementRainPage::CalibrateDeviceTime() {
    const std::optional<BcdClockWords> words = EncodeBcdClock(clock_());
    if (!words)
        return;
    client_.WriteRegs(kRainClockRegister, kRainClockWords, words->data(), kPollLimit);
}
