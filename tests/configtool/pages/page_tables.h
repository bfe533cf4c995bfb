#pragma once

// The read table every page family's tests share: a button, the register and words the device
// holds, and the text the page must show, checked against the simulated device.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "simulated_device.h"

struct ReadCase {
    const char* profile;
    int page;
    int button;
    int field;
    std::uint16_t reg;
    std::vector<std::uint16_t> raw;  // from reg on
    const char* expected;
};

// Each button reads its own register (and only it) and shows the value as the row's kind
// says, without a message. One simulated device at a time, started again when the profile
// changes.
inline void ExpectRowsReadTheirRegisters(std::span<const ReadCase> cases) {
    std::unique_ptr<SimulatedDevice> link;
    std::string running;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " button " << c.button);
        if (running != c.profile) {
            link.reset();
            link = std::make_unique<SimulatedDevice>(c.profile);
            running = c.profile;
            ASSERT_TRUE(link->Ready());
        }
        link->device.SetRegisters(c.reg, c.raw);
        TestPage page(c.page);
        page.Model().SetText(c.field, "stale");
        link->device.ClearLog();

        page.Click(c.button);

        EXPECT_EQ(page.Model().Text(c.field), c.expected);
        EXPECT_TRUE(page.messages.Messages().empty());
        const std::vector<SimulatedDevice::Request> expected = {
            {3, c.reg, static_cast<std::uint16_t>(c.raw.size())}};
        EXPECT_EQ(link->Requests(expected.size()), expected);
    }
}
