#pragma once

// ravelto-sim as a library: a simulated RS-485 device (or several of one profile on one bus)
// on a pseudo-terminal, running on its own thread. Tests start one in-process, point the code under
// test at DevicePath(), and use the calls below to look at and steer the device while it runs.
//
//   sim::Simulator device;
//   sim::Options options;
//   options.profile = "th-display";
//   options.address = 5;
//   ASSERT_TRUE(device.Start(options));
//   port.Open(device.DevicePath());        // ... the code under test talks to it ...
//   device.SetRegister(1, 0xFF38);         // -20.0 ℃, held there (live drift stops for it)
//   device.SetRegisterFault(48, sim::Fault::BadCrc().Times(1));
//   device.WaitForLog(2, 1s);
//   auto log = device.Log();               // requests with timestamps and replies
//
// Every call is thread-safe, except that Start and Stop belong to the thread that owns the
// Simulator. Settings changed while running apply from the next frame.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chaos.h"
#include "fault.h"
#include "serial/status.h"

namespace sim {

struct Options {
    std::string profile = "temp-humidity";  // a name from Profiles() (profile.h)
    std::uint8_t address = 1;               // 1..255
    std::uint32_t baudRate = 9600;          // 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200
    std::chrono::microseconds turnaround{5000};  // end of request to the first reply bit
    // False: frames are understood whatever speed the master set (handy for tools that
    // cannot set a speed on a pseudo-terminal). True is what a real line does.
    bool checkLineSpeed = true;
    // A device behind a port faster than its baud rate (a USB device that ignores the speed):
    // frames are understood whatever speed the master set, and nothing is paced: the request
    // counts as heard once its bytes are in, and the reply goes to the port whole when the
    // turnaround is up. Such devices answer within a millisecond: set `turnaround` so.
    bool usb = false;
    // The transceiver takes this long after each reply to listen again: a frame whose first
    // byte comes sooner after the reply's last byte left the line is lost, unheard. 0: off.
    std::chrono::milliseconds deafAfterReply{0};
    bool liveValues = true;           // measurements drift; false holds them still
    std::uint32_t seed = 1;           // of the random drift
    std::size_t logCapacity = 10000;  // oldest entries are dropped beyond this
    // The adapter echoes every byte the master sends back to it as it arrives, before any
    // reply, as half-duplex RS-485 adapters do.
    bool echo = false;
    // Fraction of replies (0..1) that line noise damages: bits flip in one byte, so the CRC
    // fails. Which ones is random but repeats for the same `seed` and the same requests.
    double noiseRate = 0;
    // Several devices of the profile on one bus, each at its own address (1..247, no
    // duplicates) with registers of its own. Empty: one device at `address`.
    std::vector<std::uint8_t> addresses;
    // A bad line: that fraction of replies dropped, damaged, truncated, delayed, split, followed
    // by stray bytes, turned into an exception, duplicated, led by another master's frame or
    // sent very late (chaos.h), repeatably from its seed. The log keeps the truth: each entry's
    // `answer` and whether it arrived `intact`.
    std::optional<ChaosOptions> chaos;
};

// Why the options describe no bus the simulator can run (unknown profile, address 0, a baud
// rate without a discovery code, a noise or chaos rate outside 0..1, a negative time, a bad or
// repeated address in `addresses`); Ok when they are fine. Start checks the same.
serial::Status CheckOptions(const Options& options);

// One frame the device received and what it did about it.
struct LogEntry {
    std::chrono::steady_clock::time_point firstByte;  // when the frame began to arrive
    std::chrono::steady_clock::time_point received;   // when it was complete
    std::chrono::system_clock::time_point wallTime;   // `received` on the wall clock
    std::vector<std::uint8_t> request;
    std::uint32_t lineBaudRate = 0;  // speed the master's port was set to
    // Everything sent back, garbage included; empty: silent. A reply the line holds back
    // (chaos: very late) is filled in here, with its times, when it leaves.
    std::vector<std::uint8_t> reply;
    std::chrono::steady_clock::time_point replyStart;  // first reply byte handed over
    std::chrono::steady_clock::time_point replyEnd;    // last reply byte handed over
    std::string note;     // what the device made of it ("read 1 from 1", "ignored: wrong CRC")
    bool echoed = false;  // the adapter echoed the request's bytes (Options::echo)
    // What the device answered before the line spoilt it (noise, chaos); empty: nothing.
    std::vector<std::uint8_t> answer;
    // The master was handed exactly `answer`, once, in one piece and in time.
    bool intact = true;
};

class Simulator {
  public:
    Simulator();
    ~Simulator();  // stops the device
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens a pseudo-terminal and starts the device thread. Fails for options CheckOptions
    // refuses, or a pty error.
    serial::Status Start(const Options& options);
    // Stops the thread and closes the pseudo-terminal; the program under test then reads
    // end-of-file or an error. Safe to call twice.
    void Stop();
    bool Running() const;

    // Path the program under test opens, e.g. /dev/pts/7.
    std::string DevicePath() const;

    // With several devices on the bus (Options::addresses) the register, fault and address
    // calls below steer the first one; the line settings (baud rate, turnaround, live values,
    // line speed check, echo, noise) are the whole bus's.

    // Registers as the device holds them now (live values brought up to date first).
    std::uint16_t GetRegister(std::uint16_t reg) const;
    std::vector<std::uint16_t> GetRegisters(std::uint16_t first, std::size_t count) const;
    // Stores a value as if the device had measured or been configured so. The register is
    // pinned: a drifting measurement stays at this value until set again.
    void SetRegister(std::uint16_t reg, std::uint16_t value);
    // All at once: the device's behaviours see one write (a whole clock, a wide value).
    void SetRegisters(std::uint16_t first, const std::vector<std::uint16_t>& values);
    // Values wider than a register from `reg` on, most significant word first; the Set calls
    // pin their registers as SetRegisters does. Registers past 65535 read as 0.
    std::uint32_t GetU32(std::uint16_t reg) const;
    void SetU32(std::uint16_t reg, std::uint32_t value);
    float GetF32(std::uint16_t reg) const;  // IEEE single in two registers
    void SetF32(std::uint16_t reg, float value);
    double GetF64(std::uint16_t reg) const;  // IEEE double in four registers
    void SetF64(std::uint16_t reg, double value);

    // Faults: see fault.h. nullopt removes the fault.
    void SetFault(std::optional<Fault> fault);
    void SetRegisterFault(std::uint16_t reg, std::optional<Fault> fault);
    void ClearFaults();

    std::uint8_t Address() const;
    void SetAddress(std::uint8_t address);  // 0 is not an address and is ignored
    std::uint32_t BaudRate() const;
    // Only rates with a discovery code are accepted.
    serial::Status SetBaudRate(std::uint32_t baudRate);
    void SetTurnaround(std::chrono::microseconds turnaround);
    void SetLiveValues(bool live);
    void SetCheckLineSpeed(bool check);
    void SetEcho(bool echo);
    // 0 turns it off.
    void SetDeafAfterReply(std::chrono::milliseconds deaf);
    // Fails for a rate outside 0..1.
    serial::Status SetNoiseRate(double rate);
    // Fails for a rate outside 0..1; nullopt makes the line good again.
    serial::Status SetChaos(const std::optional<ChaosOptions>& chaos);

    // Frames received so far, oldest first. A frame being answered is waited for (its entry
    // goes in once the reply has left), so every exchange the master has finished is there.
    // A reply the line holds back is not waited for: its frame's entry goes in at once, in
    // the order heard, and gets the reply when it leaves.
    std::vector<LogEntry> Log() const;
    // Forgets every frame received so far, in the same sense: no exchange the master has
    // finished shows up afterwards.
    void ClearLog();
    // Waits until the log holds at least `count` entries; false on timeout.
    bool WaitForLog(std::size_t count, std::chrono::milliseconds timeout) const;
    // Called on the device thread after each frame is dealt with (the command line prints
    // from here). Must not call back into the Simulator.
    void SetLogSink(std::function<void(const LogEntry&)> sink);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sim
