#pragma once

// Page 242, the ten-element rainfall station: eight rainfall totals through the generic rows,
// and the device clock in three registers of BCD bytes (year - 2000, month, day, hour,
// minute, second), read with its own exchange and set from the computer's clock.

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "calendar.h"
#include "generic_page.h"

inline constexpr int kTenElementRainPage = 242;
inline constexpr int kEditRainDeviceTime = 1658;
inline constexpr int kButtonReadRainTime = 1659;
inline constexpr int kButtonCalibrateRainTime = 1660;
inline constexpr std::uint16_t kRainClockRegister = 52;  // 52..54
inline constexpr std::uint16_t kRainClockWords = 3;

using BcdClockWords = std::array<std::uint16_t, kRainClockWords>;

// The clock as the device holds it; nullopt when a byte has a nibble above 9 (that is no
// time, and decoding it would show a made-up one).
std::optional<CivilTime> DecodeBcdClock(const BcdClockWords& words);
// "2024-3-15 14:30:5": no leading zeros.
std::string FormatBcdClock(const CivilTime& time);
// The words that set the clock to `local`; nullopt for a year outside 2000..2099, which the
// two BCD digits cannot hold. A leap second is sent as 59.
std::optional<BcdClockWords> EncodeBcdClock(const std::tm& local);

class CTenElementRainPage : public CGenericPage {
  public:
    // The computer's local time, asked for at each "校准".
    using LocalClock = std::function<std::tm()>;

    explicit CTenElementRainPage(PageDescription description, LocalClock clock = nullptr);

    void OnCommand(int controlId) override;
    // The eight rainfall reads, then the device time.
    void Refresh() override;

  protected:
    // The device time is read and calibrated by the page's own code.
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    void ReadDeviceTime();
    void CalibrateDeviceTime();

    LocalClock clock_;
};
