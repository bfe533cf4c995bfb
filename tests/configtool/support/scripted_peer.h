#pragma once

// The far end of a link for tests: the link's port is opened on a pseudo-terminal and a peer
// thread answers each request with the bursts the test scripted, no sooner than a device on a
// 9600 baud line could.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "link/link.h"
#include "support/pty_pair.h"

using Bytes = std::vector<std::uint8_t>;

struct Burst {
    Bytes bytes;
    std::chrono::milliseconds delayBefore{0};
};

class ScriptedPeer {
  public:
    ScriptedPeer();
    ~ScriptedPeer();

    const std::string& DevicePath() const { return pty_.SlavePath(); }
    testsupport::PtyPair& Pty() { return pty_; }

    // The next request is answered with these bursts; with none it gets no answer.
    void AnswerNext(std::vector<Burst> bursts);
    void AnswerNext(const Bytes& reply) { AnswerNext({Burst{reply}}); }
    // Requests the peer has seen, in order.
    std::vector<Bytes> Requests();

  private:
    void Run(std::stop_token stop);

    testsupport::PtyPair pty_;
    std::mutex mutex_;
    std::deque<std::vector<Burst>> script_;
    std::vector<Bytes> requests_;
    std::jthread thread_;
};

// A reply frame with its CRC appended.
Bytes WithCrc(Bytes frame);

// A link opened on a fresh peer at 9600 baud, address 1, with its receive thread running.
class LinkTest {
  public:
    LinkTest();
    ScriptedPeer peer;
    CLink link;
};
