#pragma once

// A gas detector page against a simulated device: the link is opened on the simulator's
// pseudo-terminal at 9600 baud, address 1, and the device's log tells which registers the
// page asked for.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "link/link.h"
#include "pages/gas_detector_page.h"
#include "simulator.h"

class GasPageTest : public ::testing::Test {
  protected:
    ~GasPageTest() override;

    // Starts the device (values hold still) and opens the link to it.
    void StartDevice(const char* profile);
    // The device goes away, as an adapter pulled out: its pseudo-terminal closes and the link
    // finds the port lost.
    void LosePort();
    // The page of a resource after its creation steps, its messages recorded.
    CGasDetectorPage& MakePage(int resource);
    // Selects a "传感器类型" item as the user does.
    void SelectItem(int index);
    void Click(int id) { page->OnCommand(id); }
    FormModel& Form() { return page->Model(); }
    const GasControlIds& Ids() const { return page->Member().ids; }

    // Registers read (function 03) and written (function 06) since the last call of either.
    // The device logs a frame as it finishes its reply, which can be after the page has it,
    // so these first wait (up to a second) for `expected` new frames.
    std::vector<std::uint16_t> TakeReads(std::size_t expected = 0);
    std::vector<std::pair<std::uint16_t, std::uint16_t>> TakeWrites(std::size_t expected = 0);
    std::vector<FormMessage> TakeMessages();

    sim::Simulator device;
    CLink link;
    std::unique_ptr<CDevicePage> owned;
    CGasDetectorPage* page = nullptr;
    MessageRecorder recorder;

  private:
    std::vector<sim::LogEntry> TakeLog(std::size_t expected);

    std::size_t logSeen_ = 0;
};

// Text the kind reaction leaves in a cleared field.
inline constexpr const char* kCleared = " ";
inline const FormMessage kWriteOk{"写入成功", "", MessageIcon::Information};
