#pragma once

// Page 276, the radar flow meter: the generic rows plus the record start time (seconds since
// 1970 in two registers), the device clock (six plain registers, set with a flag), and the
// channel type, whose rectangle has no AC and AE dimensions.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "calendar.h"
#include "generic_page.h"

inline constexpr int kRadarFlowPage = 276;
inline constexpr int kEditRecordStart = 2226;
inline constexpr int kButtonReadRecordStart = 2223;
inline constexpr int kEditRadarClock = 2227;
inline constexpr int kButtonReadRadarClock = 2224;
inline constexpr int kButtonSetRadarClock = 2225;
inline constexpr int kComboChannelType = 2228;
inline constexpr int kButtonReadChannelType = 2163;
inline constexpr int kButtonClearVolume = 2165;
inline constexpr int kChannelRectangle = 2;  // the item (and register value) "矩形"

inline constexpr std::uint16_t kRecordStartRegister = 1072;  // 1072..1073
inline constexpr std::uint16_t kRecordStartWords = 2;
inline constexpr std::uint16_t kClockFlagRegister = 1059;  // then 1060..1065
inline constexpr std::uint16_t kClockTimeRegister = 1060;
inline constexpr std::uint16_t kClockTimeWords = 6;  // year, month, day, hour, minute, second

// "2024-01-01 00:00:00\r\n": the device's time texts end with a line break.
std::string FormatRadarTime(const CivilTime& time);

class CRadarFlowPage : public CGenericPage {
  public:
    // The computer's local time, asked for at each clock set.
    using LocalClock = std::function<std::tm()>;

    explicit CRadarFlowPage(PageDescription description, LocalClock clock = nullptr);

    void OnCommand(int controlId) override;
    void OnSelectionChanged(int comboId) override;

  protected:
    // The record start time and the clock are read and set by the page's own code.
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    void ReadRecordStart();
    void ReadClock();
    void SetClock();
    void ReadChannelType();
    // Shows or hides the AC and AE rows (labels, fields, buttons).
    void ShowDimensionRows(bool visible);

    LocalClock clock_;
};
