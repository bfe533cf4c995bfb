#pragma once

// The multi-parameter air monitors of the gas category, " KX350" (195) and " PT520 " (243):
// 22 values (climate, light, eleven gases, noise, odour, TSP, smoke) and a calibration offset
// for each. One class serves both; the two differ only in the scale of H2S, NO2, SO2 and NH3
// and in how long their live refresh waits for the device.

#include "block_transfer.h"
#include "generic_page.h"

class PageCatalog;

inline constexpr int kMultiAirKx350 = 195;
inline constexpr int kMultiAirPt520 = 243;

// The live refresh fetches all 23 value registers in one request instead of one per row.
class CMultiGasPage : public CGenericPage {
  public:
    explicit CMultiGasPage(int resource);

    PageLayout Layout() const override;
    void Refresh() override;

    // The one block the refresh reads: registers 0..22 into the 22 value fields.
    const BlockDesc& LiveBlock() const { return liveBlock_; }

  private:
    BlockDesc liveBlock_;
};

PageDescription MultiGasPageDescription(int resource);

void AddMultiGasPages(PageCatalog& catalog);
