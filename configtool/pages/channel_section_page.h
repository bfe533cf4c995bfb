#pragma once

// Page 256 of the Doppler flow meter: the cross-section shape and its dimensions through the
// generic rows, and the irregular section as three polylines ("左岸", "水底", "右岸") of ten
// points, sixty floats in registers 528..647, read and written in blocks of twenty registers.

#include <cstdint>
#include <vector>

#include "block_transfer.h"
#include "generic_page.h"

inline constexpr int kChannelSectionPage = 256;
inline constexpr int kButtonReadSection = 2123;
inline constexpr int kButtonSetSection = 2124;
inline constexpr std::uint16_t kSectionFirstRegister = 528;
inline constexpr int kPolylines = 3;
inline constexpr int kPointsPerPolyline = 10;
inline constexpr std::uint16_t kPolylineWords = 40;  // ten points of two floats
inline constexpr std::uint16_t kSectionRequestWords = 20;

// The edits of point `point` (0..9) of polyline `polyline` (0..2).
inline int SectionXEdit(int polyline, int point) {
    return 1059 + 20 * polyline + 2 * point;
}
inline int SectionYEdit(int polyline, int point) {
    return SectionXEdit(polyline, point) + 1;
}
// The fields of one polyline as words of its forty-register block: X of point k at 4k, Y at
// 4k + 2, each a float shown with six decimals.
std::vector<BlockField> PolylineFields(int polyline);

class CChannelSectionPage : public CGenericPage {
  public:
    explicit CChannelSectionPage(PageDescription description);

    PageLayout Layout() const override;
    void OnCommand(int controlId) override;

  protected:
    // The irregular section: one row, a part per coordinate.
    void AdjustRows(std::vector<PageRow>& rows) const override;

  private:
    void ReadSection();
    void WriteSection();
};
