#pragma once

// The single-tab probes with logic of their own: the water gauge and the PH probe refresh
// with one block read of their live registers; the water gauge checks its section count; the
// tilt sensor's calibration combo picks the command; the PH and EC calibrations refuse what
// cannot be a calibration point.

#include <cstdint>

#include "generic_page.h"

inline constexpr int kWaterGaugePage = 193;
inline constexpr int kTiltPage = 197;
inline constexpr int kPhPage = 200;
inline constexpr int kConductivityPage = 203;

namespace gauge {
inline constexpr int kLevel = 1429;
inline constexpr int kTemperature = 1430;
inline constexpr int kImmersion = 1428;
inline constexpr int kSections = 1669;
inline constexpr int kSetSections = 1671;
inline constexpr int kMaxSections = 50;
}  // namespace gauge

namespace tilt {
inline constexpr int kPrecisionCombo = 1584;
inline constexpr const char* kStandard = "普通精度";
inline constexpr int kAngleZ = 1665;
inline constexpr int kCalibrationCombo = 1583;
inline constexpr int kSetCalibration = 1585;
// The calibrations of "校准", in the combo's order: each writes its own value to its own
// register with function 06.
struct Calibration {
    const char* name;
    std::uint16_t reg;
    std::uint16_t value;
};
inline constexpr Calibration kCalibrations[] = {{"零点校准", 83, 103}, {"Z轴零点校准", 84, 82}};
}  // namespace tilt

namespace ph {
inline constexpr int kValue = 1589;
inline constexpr int kTemperature = 1054;
}  // namespace ph

namespace ec {
inline constexpr int kResolutionCombo = 1619;
inline constexpr int kSetCoefficient = 1616;
inline constexpr int kCoefficient = 1617;
inline constexpr int kCalibrate = 1621;
}  // namespace ec

class CWaterGaugePage : public CGenericPage {
  public:
    explicit CWaterGaugePage(PageDescription description);
    void OnCommand(int controlId) override;
    // Registers 0-2 in one checked read: level, temperature, immersion; all empty on failure.
    void Refresh() override;

  private:
    // 1..50 sections; anything else is refused with nothing sent.
    void SetSections();
};

class CTiltSensorPage : public CGenericPage {
  public:
    explicit CTiltSensorPage(PageDescription description);
    void OnCommand(int controlId) override;
    // High precision has no Z angle: its field is emptied.
    void Refresh() override;

  protected:
    // "校准" is no setting: each item is a command of its own.
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    void Calibrate();
};

class CPhPage : public CGenericPage {
  public:
    explicit CPhPage(PageDescription description);
    void OnCommand(int controlId) override;
    // Registers 0-1 in one checked read; both empty on failure.
    void Refresh() override;
};

class CConductivityPage : public CGenericPage {
  public:
    explicit CConductivityPage(PageDescription description);
    void OnCommand(int controlId) override;
};
