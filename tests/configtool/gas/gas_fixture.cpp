#include "gas_fixture.h"

#include <thread>

#include "pages/page_catalog.h"

GasPageTest::~GasPageTest() {
    link.Close();
}

void GasPageTest::StartDevice(const char* profile) {
    sim::Options options;
    options.profile = profile;
    options.liveValues = false;
    ASSERT_TRUE(device.Start(options).ok());
    link.SetAddress(1);
    link.Port().SetParams(device.DevicePath(), 8, 0, 0, 9600);
    ASSERT_TRUE(link.Open());
}

void GasPageTest::LosePort() {
    device.Stop();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!link.Port().IsLost() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(link.Port().IsLost());
}

CGasDetectorPage& GasPageTest::MakePage(int resource) {
    owned = PageCatalog::Instance().Create(resource);
    owned->AttachLink(&link);
    page = dynamic_cast<CGasDetectorPage*>(owned.get());
    EXPECT_NE(page, nullptr) << resource;
    recorder.Attach(owned->Model());
    owned->OnInit();
    return *page;
}

void GasPageTest::SelectItem(int index) {
    Form().SetSelection(Ids().typeCombo, index);
    page->OnSelectionChanged(Ids().typeCombo);
}

namespace {

std::uint16_t Word(const std::vector<std::uint8_t>& frame, std::size_t at) {
    return static_cast<std::uint16_t>(frame[at] << 8 | frame[at + 1]);
}

}  // namespace

std::vector<sim::LogEntry> GasPageTest::TakeLog(std::size_t expected) {
    if (expected > 0)
        device.WaitForLog(logSeen_ + expected, std::chrono::seconds(1));
    std::vector<sim::LogEntry> log = device.Log();
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(logSeen_));
    logSeen_ += log.size();
    return log;
}

std::vector<std::uint16_t> GasPageTest::TakeReads(std::size_t expected) {
    std::vector<std::uint16_t> reads;
    for (const sim::LogEntry& e : TakeLog(expected)) {
        if (e.request.size() == 8 && e.request[1] == 0x03)
            reads.push_back(Word(e.request, 2));
    }
    return reads;
}

std::vector<std::pair<std::uint16_t, std::uint16_t>> GasPageTest::TakeWrites(std::size_t expected) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> writes;
    for (const sim::LogEntry& e : TakeLog(expected)) {
        if (e.request.size() == 8 && e.request[1] == 0x06)
            writes.emplace_back(Word(e.request, 2), Word(e.request, 4));
    }
    return writes;
}

std::vector<FormMessage> GasPageTest::TakeMessages() {
    std::vector<FormMessage> messages = recorder.Messages();
    recorder.Clear();
    return messages;
}
