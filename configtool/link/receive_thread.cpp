#include "receive_thread.h"

#include <array>
#include <thread>

#include "link_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// Never destroyed at exit: the port it reads may already be gone by then. The process end
// takes the thread with it, as it takes the open port; StopReceiveThread stops it cleanly.
std::jthread* receiveThread = nullptr;

void ReceiveThreadProc(std::stop_token stop) {
    std::array<std::uint8_t, 256> chunk;
    bool collecting = false;  // bytes staged, waiting for silence
    Clock::time_point lastByte;
    unsigned openCount = g_port.OpenCount();

    while (!stop.stop_requested()) {
        // Bytes staged when the port closed stay staged and lead the next frame, also when
        // this thread was held up for as long as the port was closed and so never saw it shut.
        if (!g_port.IsOpen || g_port.OpenCount() != openCount) {
            collecting = false;
            openCount = g_port.OpenCount();
            if (!g_port.IsOpen)
                g_port.WaitUntilOpen(std::chrono::milliseconds(500));
            continue;
        }
        std::chrono::microseconds timeout(-1);  // nothing staged: wait for the first byte
        if (collecting) {
            timeout = std::chrono::duration_cast<std::chrono::microseconds>(
                lastByte + kFrameSilence - Clock::now());
            if (timeout.count() <= 0) {
                PublishStagedFrame();
                collecting = false;
                continue;
            }
        }
        switch (g_port.WaitForInput(timeout)) {
            case serial::WaitResult::Readable: {
                const std::uint32_t n = g_port.Read(chunk.data(), chunk.size());
                if (n == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    break;
                }
                for (std::uint32_t i = 0; i < n; ++i)
                    g_stagingRing.Push(chunk[i]);
                lastByte = Clock::now();
                collecting = true;
                if (StagedReplyIsComplete()) {
                    PublishStagedFrame();
                    collecting = false;
                }
                break;
            }
            case serial::WaitResult::Timeout:
            case serial::WaitResult::Interrupted:
                break;
            case serial::WaitResult::Error:
                // The device went away (adapter unplugged): do not spin on it.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                break;
        }
    }
}

}  // namespace

void StartReceiveThread() {
    if (receiveThread != nullptr)
        return;
    receiveThread = new std::jthread(ReceiveThreadProc);
}

void StopReceiveThread() {
    if (receiveThread == nullptr)
        return;
    receiveThread->request_stop();
    g_port.WakeReader();
    receiveThread->join();
    delete receiveThread;
    receiveThread = nullptr;
}
