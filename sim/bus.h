#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "chaos.h"
#include "device.h"
#include "profile.h"

namespace sim {

// The devices on one RS-485 line, all of one profile, and the line itself: every frame reaches
// every device; a device answers only at its own address. When more than one answers at once
// (all do to the discovery broadcast) their replies collide and the master gets a damaged
// frame. Line noise damages a chosen fraction of replies. No I/O and not thread-safe, as Device.
class Bus {
  public:
    // One device per address (the first keeps `settings.seed`, the others drift their own way);
    // empty `addresses`: one device at `settings.address`.
    Bus(const Profile& profile, const DeviceSettings& settings,
        const std::vector<std::uint8_t>& addresses, SteadyTime now);

    Response Handle(std::span<const std::uint8_t> frame, std::uint32_t lineBaudRate,
                    SteadyTime now);

    // The device tests steer by default: the first address.
    Device& First() { return *devices_.front(); }
    const std::vector<std::unique_ptr<Device>>& Devices() { return devices_; }

    // 0..1; values outside are clamped (callers check first). The draws that pick the damaged
    // replies come from the seed of the settings, so a run repeats.
    void SetNoiseRate(double rate);
    // A bad line (chaos.h) from now on; nullopt: a good one again.
    void SetChaos(const std::optional<ChaosOptions>& options);

  private:
    Response Collide(std::vector<Response> replies) const;
    void AddNoise(Response& response);

    std::vector<std::unique_ptr<Device>> devices_;
    double noiseRate_ = 0;
    std::mt19937 noise_;
    std::optional<ChaosLine> chaos_;
};

}  // namespace sim
