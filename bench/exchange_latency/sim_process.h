#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "serial/status.h"

// ravelto-sim running as a child process, reachable through a symbolic link in a private
// temporary folder. Stopped (SIGTERM, then reaped) by Stop or the destructor.
class SimProcess {
  public:
    SimProcess() = default;
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts the program and waits until its device end can be opened.
    serial::Status Start(const std::string& program, std::uint32_t baudRate, std::uint8_t address);
    void Stop();

    const std::string& LinkPath() const { return link_; }

  private:
    pid_t pid_ = -1;
    std::string folder_;
    std::string link_;
};
