#pragma once

// Page 156, the wind vane: registers 0 and 1 as read, and the direction named on the rose the
// "传感器类型" combo chooses (8 points with an arrow picture, or 16 points).

#include <string>

#include "generic_page.h"

inline constexpr int kWindDirectionPage = 156;
inline constexpr int kComboRose = 2647;
inline constexpr int kEditRegister0 = 1243;
inline constexpr int kEditRegister1 = 1056;
inline constexpr int kButtonNameDirection = 1242;
inline constexpr int kPictureArrow = 1238;
inline constexpr int kLabelDirectionName = 1240;
inline constexpr int kArrowNorth = 160;

// The compass name of a direction code (the low 8 bits of register 0), "非法" beyond the rose.
std::string DirectionName8(int code);
std::string DirectionName16(int code);
// The arrow icon of an 8-point code; codes beyond the rose point north.
int ArrowIcon8(int code);

class CWindDirectionPage : public CGenericPage {
  public:
    explicit CWindDirectionPage(PageDescription description);

    PageLayout Layout() const override;
    void OnInit() override;
    void OnCommand(int controlId) override;
    void OnSelectionChanged(int comboId) override;
    void Refresh() override;

  private:
    void NameTheDirection(bool showFailures);
};
