#pragma once

// A link opened on a simulated device (address 1, 9600 baud) with its receive thread running,
// for page tests; closed again when it goes. While one exists, the pages a TestPage makes
// are given its link (a test has one device at a time).

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "form/form_model.h"
#include "link/link.h"
#include "pages/page_catalog.h"
#include "simulator.h"

class SimulatedDevice {
  public:
    explicit SimulatedDevice(const std::string& profile) {
        sim::Options options;
        options.profile = profile;
        started_ = device.Start(options).ok();
        link.SetAddress(1);
        link.Port().SetParams(device.DevicePath(), 8, 0, 0, 9600);
        link.Open();
        Current() = &link;
    }
    ~SimulatedDevice() {
        Current() = nullptr;
        link.Close();
    }
    SimulatedDevice(const SimulatedDevice&) = delete;
    SimulatedDevice& operator=(const SimulatedDevice&) = delete;

    bool Ready() const { return started_ && link.IsOpen(); }
    // The port closed on purpose, as the user closes it.
    void ClosePort() { link.Close(); }

    // The link of the device the test has now, or nullptr.
    static CLink*& Current() {
        static CLink* current = nullptr;
        return current;
    }

    // (function, first register, count) of the requests the device received, oldest first,
    // once `expected` of them are there (a request the master gave up on may come late).
    struct Request {
        std::uint8_t function;
        std::uint16_t reg;
        std::uint16_t count;
        friend bool operator==(const Request&, const Request&) = default;
    };
    std::vector<Request> Requests(std::size_t expected) const {
        device.WaitForLog(expected, std::chrono::seconds(2));
        std::vector<Request> seen;
        for (const sim::LogEntry& e : device.Log()) {
            const auto& r = e.request;
            if (r.size() < 8)
                continue;
            const auto word = [&](std::size_t i) {
                return static_cast<std::uint16_t>(r[i] << 8 | r[i + 1]);
            };
            // Function 06 carries a value where the others carry a count.
            seen.push_back({r[1], word(2), r[1] == 6 ? std::uint16_t{1} : word(4)});
        }
        return seen;
    }

    sim::Simulator device;
    CLink link;

  private:
    bool started_ = false;
};

// A page as the program makes it, with its messages recorded.
struct TestPage {
    explicit TestPage(int resource) : page(PageCatalog::Instance().Create(resource)) {
        page->AttachLink(SimulatedDevice::Current());
        messages.Attach(page->Model());
        page->OnInit();
    }
    FormModel& Model() { return page->Model(); }
    void Click(int id) { page->OnCommand(id); }
    // What the page reported, leaving out the questions it asked first.
    std::vector<FormMessage> Reports() const {
        std::vector<FormMessage> reports;
        for (const FormMessage& m : messages.Messages()) {
            if (!m.confirm)
                reports.push_back(m);
        }
        return reports;
    }

    std::unique_ptr<CDevicePage> page;
    MessageRecorder messages;
};
