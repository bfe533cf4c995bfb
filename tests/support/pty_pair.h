#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A pseudo-terminal pair for tests: the code under test opens SlavePath() like any
// serial device, and the test plays the peer on the master side.
//
// On Windows (under Wine) the pair is two COM ports whose Unix ends the test runner joins
// (scripts/check-windows): SlavePath() is the one for the code under test and the test plays
// the peer on the other. MasterFd() and SlaveBaudRate() exist on POSIX systems only.
class PtyPair {
  public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }

    void Send(const std::vector<std::uint8_t>& bytes);
    // Everything that arrives within the window, waiting at most `wait` for the first byte
    // and `quiet` of silence after the last one.
    std::vector<std::uint8_t> Receive(
        std::chrono::milliseconds wait = std::chrono::milliseconds(500),
        std::chrono::milliseconds quiet = std::chrono::milliseconds(20));
    // Baud rate that the slave side is set to.
    std::uint32_t SlaveBaudRate() const;

  private:
    int master_ = -1;  // POSIX: the master's descriptor; Windows: the pair's place in the pool
    int slaveKeepAlive_ =
        -1;  // keeps the slave side configured while the code under test reopens it
    std::string slavePath_;
};

}  // namespace testsupport
