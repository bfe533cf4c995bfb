#pragma once

// The small classes of the weather family: what a weather page does beyond its description.

#include <string>
#include <vector>

#include "generic_page.h"

// A command button drawn where a technician looks for it: on the line of the row it acts on
// (the stations' "雨量清零" beside the rainfall), or on a line of its own after a label (the
// evaporation pan's "清零操作").
struct PlacedCommand {
    int button = 0;
    int besideField = 0;  // the row whose line takes the button; 0: a line of its own
    std::string label;    // that line's label
};

class CWeatherPage : public CGenericPage {
  public:
    CWeatherPage(PageDescription description, std::vector<PlacedCommand> placed);

    PageLayout Layout() const override;

  private:
    std::vector<PlacedCommand> placed_;
};

// The air-quality page (180) starts with its temperature and humidity fields empty; a later
// choice of "单PM" marks them with a blank instead.
class CAirQualityPage : public CGenericPage {
  public:
    using CGenericPage::CGenericPage;
    void OnInit() override;
};

// The dust meter (190): its read buttons keep the last value when the meter does not answer,
// but the live refresh empties the field, as every live page does, so that a dead meter never
// looks alive.
class CDustMeterPage : public CGenericPage {
  public:
    using CGenericPage::CGenericPage;
    void Refresh() override;
};
