#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "behaviour.h"
#include "fault.h"
#include "profile.h"
#include "register_bank.h"

namespace sim {

// Who the device is on the line.
struct DeviceSettings {
    std::uint8_t address = 1;
    std::uint32_t baudRate = 9600;  // one of the rates the discovery protocol has a code for
    std::chrono::microseconds turnaround{5000};
    // True: a frame is only understood when the master's line speed matches the device's
    // (as on a real line); false: any speed will do.
    bool checkLineSpeed = true;
    bool liveValues = true;
    std::uint32_t seed = 1;
};

// What the device does about one received frame.
struct Response {
    std::vector<std::uint8_t> bytes;  // empty: the device stays silent
    std::uint32_t baudRate = 0;       // speed the reply leaves at
    std::chrono::microseconds turnaround{0};
    std::size_t splitAt = 0;  // non-zero: send this many bytes, wait splitGap, send the rest
    std::chrono::microseconds splitGap{0};
    std::size_t trailingGarbage = 0;  // bytes at the end that are not part of the frame
    // The line holds the reply back for its turnaround while the device goes on: it is sent
    // when due, between the replies to the requests heard meanwhile, never inside one.
    bool heldBack = false;
    std::string note;  // what the device made of the frame, for the log
    // The device's own answer before the line spoilt it (noise, chaos); empty: none.
    std::vector<std::uint8_t> answer;
    // The line delivered exactly `answer`, once, in one piece and in time.
    bool intact = true;
};

// One device's behaviour without any I/O: frames in, replies out, time passed in. Not
// thread-safe; the Simulator serialises every call.
class Device {
  public:
    Device(const Profile& profile, const DeviceSettings& settings, SteadyTime now);

    // A complete frame as cut from the line; lineBaudRate is the speed the master uses.
    Response Handle(std::span<const std::uint8_t> frame, std::uint32_t lineBaudRate,
                    SteadyTime now);

    // Register access from outside the line. Set pins the register so that live values leave
    // it as it is; the device's own behaviours (a clock) still see the write.
    std::uint16_t Get(std::uint16_t reg, SteadyTime now);
    void Set(std::uint16_t reg, std::uint16_t value, SteadyTime now);
    // Several registers at once: the device's behaviours see them as one write (a wide value or
    // a whole clock changes in one go).
    void Set(std::uint16_t first, std::span<const std::uint16_t> values, SteadyTime now);

    void SetFault(std::optional<Fault> fault) { globalFault_ = std::move(fault); }
    void SetRegisterFault(std::uint16_t reg, std::optional<Fault> fault);
    void ClearFaults();

    DeviceSettings& settings() { return settings_; }
    const DeviceSettings& settings() const { return settings_; }

  private:
    Response HandleDiscovery(std::span<const std::uint8_t> frame);
    Response HandleModbus(std::span<const std::uint8_t> frame, SteadyTime now);
    Response Serve(std::span<const std::uint8_t> frame, std::uint16_t first, std::size_t count,
                   SteadyTime now);
    // `function`: the Modbus function of the request, 0 for discovery.
    std::optional<Fault> TakeFault(std::uint8_t function, std::optional<std::uint16_t> first,
                                   std::size_t count);
    Response Finish(std::vector<std::uint8_t> reply, std::string note,
                    const std::optional<Fault>& fault, bool modbus) const;
    bool OnMap(std::uint16_t first, std::size_t count) const;
    void Refresh(SteadyTime now);
    Moment At(SteadyTime now) const { return Moment{now, settings_.liveValues}; }

    DeviceSettings settings_;
    bool strictMap_;
    std::vector<bool> mapped_;
    RegisterBank bank_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::optional<Fault> globalFault_;
    std::map<std::uint16_t, Fault> registerFaults_;
};

// The reply of a device with this code and address to a discovery frame: FD FD FD C A CRC.
std::vector<std::uint8_t> DiscoveryReply(std::uint8_t code, std::uint8_t address);

}  // namespace sim
