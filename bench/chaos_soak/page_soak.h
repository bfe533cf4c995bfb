#pragma once

// One device page against its simulated device on a bad line, through a real link at
// 115200 baud: the page's refresh, read buttons and set buttons in turn, each operation
// checked against the device's truth.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "form/form_model.h"
#include "link/link.h"
#include "pages/device_page.h"
#include "simulator.h"
#include "truth_check.h"

// What the line is like besides its chaos.
struct SoakLine {
    sim::ChaosOptions chaos;
    // The device's turnaround: near the link's timeout for a slow device.
    std::chrono::microseconds turnaround{5000};
    bool echo = false;  // the adapter echoes every request
};

class PageSoak {
  public:
    PageSoak(int resource, const std::string& profile, const SoakLine& line);
    ~PageSoak();
    PageSoak(const PageSoak&) = delete;
    PageSoak& operator=(const PageSoak&) = delete;

    bool Ready() const { return ready_; }
    // Runs the page's operations once each, in layout order (refresh first).
    void RunRound(SoakFigures& figures);
    std::size_t Operations() const { return 1 + reads_.size() + writes_.size(); }
    // The page's buttons as the soak sees them: reads, writes and of those how many enabled.
    std::string ButtonsText() const;

  private:
    void RunOperation(int buttonId, SoakFigures& figures);

    sim::Simulator device_;
    CLink link_;
    std::unique_ptr<CDevicePage> page_;
    MessageRecorder messages_;
    std::vector<int> reads_;
    std::vector<int> writes_;
    bool ready_ = false;
};
