#pragma once

// Water-quality pages whose reading scale is not fixed: turbidity and ammonia state theirs in
// a register of the device, the ion probe's follows the chosen range.

#include <cstdint>
#include <optional>

#include "generic_page.h"

inline constexpr int kTurbidityPage = 208;
inline constexpr int kTurbidityField = 1638;
inline constexpr int kAmmoniaPage = 212;
inline constexpr int kAmmoniaField = 1658;
inline constexpr int kIonPage = 234;
inline constexpr int kIonField = 1834;
inline constexpr int kIonRangeCombo = 1833;
inline const char* const kIonRange100 = "铵/钾/硝酸根/钙/镁/钠 100量程";

// A page with one reading whose scale the device states in another register, read just
// before the value. When the scale cannot be read, the reading has failed: its field stays
// empty and the button shows that read's failure, rather than a value shown ten times off.
class CRegisterScaledPage : public CGenericPage {
  public:
    void OnCommand(int controlId) override;
    void Refresh() override;

  protected:
    CRegisterScaledPage(PageDescription description, int field, std::uint16_t scaleReg);

    // How the value reads for the scale register's value.
    virtual ReadSpec ReadFor(std::uint16_t scale) const = 0;
    // The scale register's value; nullopt (with the failure shown when asked) when it fails.
    std::optional<std::uint16_t> ReadScale(bool showFailures);

  private:
    void ReadScaled(bool showFailures);

    int field_;
    std::uint16_t scaleReg_;
};

// Register 7: 1 hundredths, 2 tenths shown whole, anything else tenths.
class CTurbidityPage : public CRegisterScaledPage {
  public:
    explicit CTurbidityPage(PageDescription description);

  protected:
    ReadSpec ReadFor(std::uint16_t scale) const override;
};

// Register 3: 100 hundredths, anything else tenths; the point calibrations multiply by the
// same 100 or 10, so they too read register 3 first and send nothing when it fails.
class CAmmoniaPage : public CRegisterScaledPage {
  public:
    explicit CAmmoniaPage(PageDescription description);
    void OnCommand(int controlId) override;

  protected:
    ReadSpec ReadFor(std::uint16_t scale) const override;
};

// The point calibrations multiply by 100 for the 100 range and by 10 otherwise, also before
// any range is chosen, as the reading's tenths do then.
class CIonPage : public CGenericPage {
  public:
    explicit CIonPage(PageDescription description);
    void OnCommand(int controlId) override;
};
