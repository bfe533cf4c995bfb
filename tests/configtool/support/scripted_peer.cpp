#include "scripted_peer.h"

#include "link/crc16.h"

ScriptedPeer::ScriptedPeer() : thread_([this](std::stop_token s) { Run(s); }) {}

ScriptedPeer::~ScriptedPeer() {
    thread_.request_stop();
    thread_.join();
}

void ScriptedPeer::AnswerNext(std::vector<Burst> bursts) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(bursts));
}

std::vector<Bytes> ScriptedPeer::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void ScriptedPeer::Run(std::stop_token stop) {
    using namespace std::chrono_literals;
    while (!stop.stop_requested()) {
        Bytes request = pty_.Receive(50ms, 5ms);
        if (request.empty())
            continue;
        std::vector<Burst> answer;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            if (!script_.empty()) {
                answer = std::move(script_.front());
                script_.pop_front();
            }
        }
        // A device hears the request at the line's pace, the pseudo-terminal hands it over at
        // once: the answer waits as long as the request took on a 9600 baud line.
        if (!answer.empty())
            std::this_thread::sleep_for(
                std::chrono::microseconds(request.size() * 10'000'000 / 9600));
        for (const Burst& burst : answer) {
            std::this_thread::sleep_for(burst.delayBefore);
            pty_.Send(burst.bytes);
        }
    }
}

Bytes WithCrc(Bytes frame) {
    frame.resize(frame.size() + 2);
    AppendCrc16(frame.data(), static_cast<std::uint16_t>(frame.size() - 2));
    return frame;
}

LinkTest::LinkTest() {
    link.SetAddress(1);
    link.Port().SetParams(peer.DevicePath(), 8, 0, 0, 9600);
    link.Open();
}
