// The pairs come from SERIAL_TEST_PAIRS, "COM11=COM21;COM12=COM22": the code under test
// opens the first port of a pair, the test plays the peer on the second. The test runner
// links both to the two ends of one Unix pseudo-terminal bridge, so whatever is written on
// one port arrives on the other. A pair serves one PtyPair at a time.

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "serial/serial_device.h"
#include "support/pty_pair.h"

namespace testsupport {
namespace {

struct ComPair {
    std::string device;
    std::string peerName;
    serial::SerialDevice peer;
    bool taken = false;
};

std::mutex poolMutex;

std::vector<std::unique_ptr<ComPair>>& Pool() {
    static std::vector<std::unique_ptr<ComPair>> pool = [] {
        std::vector<std::unique_ptr<ComPair>> pairs;
        const char* text = std::getenv("SERIAL_TEST_PAIRS");
        std::string list = text != nullptr ? text : "";
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find(';', start);
            if (end == std::string::npos)
                end = list.size();
            const std::string item = list.substr(start, end - start);
            const std::size_t eq = item.find('=');
            if (eq != std::string::npos) {
                auto pair = std::make_unique<ComPair>();
                pair->device = item.substr(0, eq);
                pair->peerName = item.substr(eq + 1);
                pairs.push_back(std::move(pair));
            }
            start = end + 1;
        }
        return pairs;
    }();
    return pool;
}

ComPair* PairAt(int index) {
    return index >= 0 ? Pool()[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace

PtyPair::PtyPair() {
    std::lock_guard lock(poolMutex);
    auto& pool = Pool();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        ComPair& pair = *pool[i];
        if (pair.taken)
            continue;
        if (!pair.peer.Open(pair.peerName).ok())
            continue;
        // Bytes an earlier test left on either side must not reach this one.
        {
            serial::SerialDevice device;
            if (device.Open(pair.device).ok())
                device.Purge(true, true);
        }
        pair.peer.Purge(true, true);
        pair.taken = true;
        master_ = static_cast<int>(i);
        slavePath_ = pair.device;
        return;
    }
}

PtyPair::~PtyPair() {
    std::lock_guard lock(poolMutex);
    if (ComPair* pair = PairAt(master_)) {
        pair->peer.Close();
        pair->taken = false;
    }
}

void PtyPair::Send(const std::vector<std::uint8_t>& bytes) {
    if (ComPair* pair = PairAt(master_))
        pair->peer.Write(bytes.data(), bytes.size(), std::chrono::milliseconds(2000));
}

std::vector<std::uint8_t> PtyPair::Receive(std::chrono::milliseconds wait,
                                           std::chrono::milliseconds quiet) {
    std::vector<std::uint8_t> out;
    ComPair* pair = PairAt(master_);
    if (pair == nullptr)
        return out;
    auto timeout = wait;
    for (;;) {
        if (pair->peer.WaitReadable(timeout) != serial::WaitResult::Readable)
            break;
        std::uint8_t buf[512];
        const auto n = pair->peer.Read(buf, sizeof buf);
        if (!n.ok())
            break;
        out.insert(out.end(), buf, buf + n.value());
        timeout = quiet;
    }
    return out;
}

}  // namespace testsupport
