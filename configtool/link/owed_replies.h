#pragma once

// The replies a bus still owes: a request that got no answer in time may yet be answered,
// and a Modbus RTU reply carries no mark of the request it answers beyond its device's
// address, its function and its length. Until the owed reply has come, or so long has passed
// that no device of this bus is taken to answer that late, the next request whose reply would
// look the same must wait; a request whose reply looks different need not, and the late reply
// is then told apart by its shape when it arrives.
//
// Pure bookkeeping with the times handed in: the link asks it before each request and shows
// it every frame that came in no exchange's time.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class OwedReplies {
  public:
    using Clock = std::chrono::steady_clock;

    // A reply is owed this many of its request's timeouts after the request went out, or
    // twice the latest any reply of that device was seen to come, whichever is longer.
    static constexpr int kOwedTimeouts = 6;
    static constexpr std::chrono::milliseconds kLongestOwed{30'000};
    // After this many owed replies of one device in a row never came, the device is taken
    // to be silent (absent, cut off) rather than slow: its replies are owed for the time of
    // one more timeout only, until it is heard again.
    static constexpr int kSilentAfter = 3;

    // A request that got no reply by its timeout. Requests without an addressed reply
    // (a broadcast, discovery) owe nothing.
    void Owe(std::span<const std::uint8_t> request, Clock::time_point sentAt,
             std::chrono::milliseconds timeout);
    // A frame that came outside any exchange's reply, or in another's: true when it is the
    // late reply to an owed request, which is then paid; the device's lateness is learned.
    bool Pay(std::span<const std::uint8_t> frame, Clock::time_point arrivedAt);
    // Anything heard from a device shows it is there.
    void Heard(std::uint8_t address);
    // Until when `request` must wait, as `now`: the latest time an owed reply that it could
    // be taken for may still come; nothing when none is owed.
    std::optional<Clock::time_point> HoldUntil(std::span<const std::uint8_t> request,
                                               Clock::time_point now);
    // Whether `frame` would be taken for the reply to any owed request (late, not this one's).
    bool IsOwed(std::span<const std::uint8_t> frame) const;
    // The latest a reply of this device was seen to come after its request; zero if never.
    std::chrono::milliseconds LatestSeen(std::uint8_t address) const {
        return devices_[address].latestReply;
    }
    void Clear();

  private:
    struct Owed {
        std::vector<std::uint8_t> request;
        Clock::time_point sentAt;
        Clock::time_point until;
    };
    struct Device {
        std::chrono::milliseconds latestReply{0};
        int unansweredInARow = 0;
    };
    void Expire(Clock::time_point now);

    std::vector<Owed> owed_;
    std::array<Device, 256> devices_{};
};

// Whether a reply to `a` could be taken for the reply to `b`: the same device, the same
// function and, for a read, the same length.
bool RepliesLookAlike(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
