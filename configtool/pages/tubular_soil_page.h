#pragma once

// The tubular profile probe (246): fifteen layers of moisture and temperature in thirty
// consecutive registers, moisture first, read by one button in requests of ten registers.
// The profile is shown only when every request was answered in full: a layer line must never
// mix a fresh reading with an old one, or show a value no reply carried.

#include "block_transfer.h"
#include "generic_page.h"

inline constexpr int kTubularSoilPage = 246;

// The thirty fields of the profile, layer by layer, each signed tenths shown with "%.1f".
BlockDesc TubularSoilBlock();

class CTubularSoilPage : public CGenericPage {
  public:
    explicit CTubularSoilPage(PageDescription description);

    PageLayout Layout() const override;
    void OnCommand(int controlId) override;
    void Refresh() override;

    // Registers asked for by one request.
    static constexpr std::uint16_t kRequestWords = 10;

  private:
    void ReadProfile(bool showFailures);
};
