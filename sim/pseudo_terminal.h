#pragma once

#include <cstdint>
#include <string>

#include "serial/status.h"

namespace sim {

// The device's end of a pseudo-terminal. The program under test opens DevicePath() like any
// serial port; the simulator reads and writes the master side.
class PseudoTerminal {
  public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair in raw mode with the line speed set to `baudRate` (what a port that
    // nobody configured shows). The master side is non-blocking.
    serial::Status Open(std::uint32_t baudRate);
    void Close();

    int MasterFd() const { return master_; }
    const std::string& DevicePath() const { return devicePath_; }

    // The speed the program on the other end set on its port (0 when it cannot be read).
    std::uint32_t LineBaudRate() const;

  private:
    int master_ = -1;
    // Held open so that the master never reads EIO while the program under test has the
    // port closed, and so that the port keeps its settings between its opens.
    int keepAlive_ = -1;
    std::string devicePath_;
};

}  // namespace sim
