#include "link_state.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>

CSerialPort g_port;
std::uint8_t g_deviceAddress = 0;
std::uint8_t g_txBuffer[kLinkBufferSize];
std::uint8_t g_rxBuffer[kLinkBufferSize];
CByteRing g_stagingRing;
CByteRing g_frameRing;

namespace {

std::mutex frameMutex;  // guards g_frameRing across the two threads
std::condition_variable frameArrived;

std::mutex expectationMutex;
ReplyComplete expectation;

// The longest reply an expectation needs to look at: a full Modbus RTU frame.
constexpr std::uint16_t kLongestReply = 256;

}  // namespace

void ResetLink() {
    std::lock_guard lock(frameMutex);
    g_stagingRing.Reset();
    g_frameRing.Reset();
    std::memset(g_txBuffer, 0, sizeof g_txBuffer);
    std::memset(g_rxBuffer, 0, sizeof g_rxBuffer);
}

static std::uint16_t ReadRingLocked(std::uint8_t* buffer, std::uint16_t maxBytes) {
    const std::uint16_t n = std::min(g_frameRing.Count(), maxBytes);
    for (std::uint16_t i = 0; i < n; ++i)
        buffer[i] = g_frameRing.Pop();
    return n;
}

std::uint16_t ReadRing(std::uint8_t* buffer, std::uint16_t maxBytes) {
    std::lock_guard lock(frameMutex);
    return ReadRingLocked(buffer, maxBytes);
}

std::uint16_t WaitReadRing(std::uint8_t* buffer, std::uint16_t maxBytes,
                           std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(frameMutex);
    frameArrived.wait_until(lock, deadline, [] { return g_frameRing.Count() != 0; });
    return ReadRingLocked(buffer, maxBytes);
}

void PublishStagedFrame() {
    {
        std::lock_guard lock(frameMutex);
        while (g_stagingRing.Count() != 0)
            g_frameRing.Push(g_stagingRing.Pop());
    }
    frameArrived.notify_all();
}

void SetReplyExpectation(ReplyComplete isComplete) {
    std::lock_guard lock(expectationMutex);
    expectation = std::move(isComplete);
}

void ClearReplyExpectation() {
    SetReplyExpectation(nullptr);
}

bool StagedReplyIsComplete() {
    const std::uint16_t n = g_stagingRing.Count();
    if (n == 0 || n > kLongestReply)
        return false;
    std::array<std::uint8_t, kLongestReply> staged;
    for (std::uint16_t i = 0; i < n; ++i)
        staged[i] = g_stagingRing.Peek(i);
    std::lock_guard lock(expectationMutex);
    return expectation && expectation(std::span<const std::uint8_t>(staged.data(), n));
}
