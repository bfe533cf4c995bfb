#pragma once

// Page 244, the four-channel 485-to-analog master module: a mode line, a grid of four
// channels by six settings (each row with "读取" and "设置"), and the range group that reads
// and writes each channel's limits in the layout of its data type. No live box: every exchange
// is a button.

#include <array>
#include <cstdint>
#include <string>

#include "generic_page.h"

inline constexpr int kAnalogMasterPage = 244;

// How a channel's range limits are shown for its data type code (0..12): the second register
// unsigned (0, 1 and unknown codes) or signed (2, 3), the pair as a signed 32-bit integer
// (4..9), or the pair as a float "%f" (10..12).
std::string RangeLimitText(std::uint16_t code, std::uint16_t high, std::uint16_t low);

class CAnalogMasterPage : public CGenericPage {
  public:
    CAnalogMasterPage();
    PageLayout Layout() const override;
    void OnInit() override;
    void OnCommand(int controlId) override;

  protected:
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    void ReadMode();
    void WriteMode();
    void EnterWorkingMode();
    void ReadChoices(int firstCombo, std::uint16_t firstReg, const std::array<int, 4>& indexOf);
    void ReadEnable();
    void WriteEnable();
    void ReadSigned(int firstField, std::uint16_t firstReg);
    void WriteSigned(int firstField, std::uint16_t firstReg);
    void ReadFunctionCodes();
    void WriteFunctionCodes();
    void ReadAddresses();
    void WriteAddresses();
    void ReadOutputTypes();
    void WriteOutputTypes();
    void ReadRanges();
    void WriteRanges();
    // Writes one value to each of four registers in turn, stopping at the first failure; the
    // result of that failure, or 0.
    RegisterResult WriteEach(std::uint16_t firstReg, const std::array<std::uint16_t, 4>& values);
};
