#include "bus.h"

#include <algorithm>
#include <string>

#include "crc16.h"

namespace sim {

Bus::Bus(const Profile& profile, const DeviceSettings& settings,
         const std::vector<std::uint8_t>& addresses, SteadyTime now)
    // Its own stream, so that noise does not change with the drift of the values.
    : noise_(settings.seed ^ 0x6E6F6973U) {
    if (addresses.empty()) {
        devices_.push_back(std::make_unique<Device>(profile, settings, now));
        return;
    }
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        DeviceSettings own = settings;
        own.address = addresses[i];
        own.seed = settings.seed + static_cast<std::uint32_t>(i);
        devices_.push_back(std::make_unique<Device>(profile, own, now));
    }
}

void Bus::SetNoiseRate(double rate) {
    noiseRate_ = std::clamp(rate, 0.0, 1.0);
}

void Bus::SetChaos(const std::optional<ChaosOptions>& options) {
    chaos_.reset();
    if (options)
        chaos_.emplace(*options);
}

Response Bus::Handle(std::span<const std::uint8_t> frame, std::uint32_t lineBaudRate,
                     SteadyTime now) {
    std::vector<Response> answers;
    // When nobody answers, the log tells what the addressed device (else the first) made of it.
    Response quiet;
    bool quietAddressed = false;
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        Device& device = *devices_[i];
        const bool addressed = !frame.empty() && frame[0] == device.settings().address;
        Response r = device.Handle(frame, lineBaudRate, now);
        if (!r.bytes.empty()) {
            answers.push_back(std::move(r));
        } else if (i == 0 || (addressed && !quietAddressed)) {
            quiet = std::move(r);
            quietAddressed = addressed;
        }
    }
    if (answers.empty())
        return quiet;
    const bool collided = answers.size() > 1;
    Response reply = !collided ? std::move(answers.front()) : Collide(std::move(answers));
    reply.answer.assign(reply.bytes.begin(),
                        reply.bytes.end() - static_cast<long>(reply.trailingGarbage));
    const std::vector<std::uint8_t> before = reply.bytes;
    AddNoise(reply);
    const ChaosKind chaos = chaos_ ? chaos_->Spoil(reply) : ChaosKind::None;
    reply.intact = !collided && chaos == ChaosKind::None && reply.bytes == before &&
                   reply.splitAt == 0 && reply.trailingGarbage == 0;
    return reply;
}

// Two drivers on the line at once: where either sends a 0 the receiver sees a 0, bit by bit,
// for as long as the longest reply lasts. Identical replies would survive that, but real
// devices never start in the same microsecond, so the frame is damaged in any case.
Response Bus::Collide(std::vector<Response> replies) const {
    Response r = std::move(replies.front());
    for (std::size_t k = 1; k < replies.size(); ++k) {
        const std::vector<std::uint8_t>& other = replies[k].bytes;
        if (other.size() > r.bytes.size())
            r.bytes.resize(other.size(), 0xFF);
        for (std::size_t i = 0; i < other.size(); ++i)
            r.bytes[i] &= other[i];
    }
    if (CrcMatches(r.bytes))
        r.bytes.back() ^= 0x5A;
    r.splitAt = 0;
    r.trailingGarbage = 0;
    r.note += ", collision: " + std::to_string(replies.size()) + " devices answered at once";
    return r;
}

// Three draws for every reply, damaged or not, so that which replies are hit depends only on
// the seed and the order of the replies. mt19937's output is fixed by the standard; its
// distributions are not, hence the plain arithmetic.
void Bus::AddNoise(Response& response) {
    // mt19937 gives 32-bit values in a wider type.
    const auto hit = static_cast<std::uint32_t>(noise_());
    const auto at = static_cast<std::uint32_t>(noise_());
    const auto bits = static_cast<std::uint32_t>(noise_());
    if (static_cast<double>(hit) >= noiseRate_ * 4294967296.0)
        return;
    const std::size_t frameLength = response.bytes.size() - response.trailingGarbage;
    if (frameLength == 0)
        return;
    // One byte with some of its bits flipped: an error burst of at most 8 bits, which a CRC-16
    // always detects.
    response.bytes[at % frameLength] ^= static_cast<std::uint8_t>(1 + bits % 255);
    response.note += ", damaged by noise";
}

}  // namespace sim
