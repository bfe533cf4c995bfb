#pragma once

// Page 189, the temperature and humidity display board: the generic rows plus the device
// clock, which is read as one block of seven registers and set from the computer's clock.

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "generic_page.h"

inline constexpr int kDisplayBoardPage = 189;
inline constexpr int kComboBoardType = 2038;
inline constexpr int kStaticClock = 2040;
inline constexpr int kEditClock = 1061;
inline constexpr int kButtonReadClock = 1071;
inline constexpr int kButtonSetClock = 1072;
inline constexpr std::uint16_t kClockFirstRegister = 96;  // 96..102

inline constexpr std::uint16_t kClockWordCount = 7;

// Year, month, day, hour, minute, second, day of week.
using ClockWords = std::array<std::uint16_t, kClockWordCount>;

// The board counts the day of week 1 = Monday .. 7 = Sunday (ISO 8601), and shows it so on its
// own display; the same numbering is used both to set it and to show what it reports.
ClockWords ClockWordsFrom(const std::tm& local);
// "2024-03-05 10:20:30 星期二"; a day-of-week word outside 1..7 shows as "Err".
std::string FormatClockText(const ClockWords& words);

class CDisplayBoardPage : public CGenericPage {
  public:
    // The computer's local time, asked for at each "校时".
    using LocalClock = std::function<std::tm()>;

    explicit CDisplayBoardPage(PageDescription description, LocalClock clock = LocalNow);

    void OnCommand(int controlId) override;

    static std::tm LocalNow();

  protected:
    // The clock row is read and set by the page's own code.
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    void ReadClock();
    void SetClock();

    LocalClock clock_;
};
