// Live behaviours of the indoor environment devices: detectors that raise their alarm now and
// then, and daylight that several registers report in their own widths and units.

#include <algorithm>
#include <random>

#include "behaviour.h"

namespace sim {
namespace {

using std::chrono::seconds;

// Simulates a detector that raises its alarm at the end of each period, and daylight that wanders
// between two limits. Start notes the time and writes first values, and Refresh works from the
// seconds since then, changing nothing while live values are frozen. The alarm is computed from
// elapsed time alone, whereas the light is a random walk kept in lux_ and copied to its output
// registers by Write. Pinned registers are left alone by both.
class AlarmCycleBehaviour : public Behaviour {
  public:
    // A period of at least 1 keeps the modulo in Refresh from dividing by zero. alarmFor_ is
    // clamped against period_, so period_ has to stay declared before it.
    AlarmCycleBehaviour(std::uint16_t reg, std::uint16_t normal, std::uint16_t alarm, int period,
                        int alarmFor)
        : reg_(reg),
          normal_(normal),
          alarm_(alarm),
          period_(std::max(period, 1)),
          alarmFor_(std::clamp(alarmFor, 0, period_)) {}

    void Start(RegisterBank& bank, const Moment& at) override {
        start_ = at.now;
        if (!bank.Pinned(reg_))
            bank.Set(reg_, normal_);
    }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        // start_ is not moved here, so after a freeze the cycle resumes where it would have been
        // anyway.
        if (!at.live || bank.Pinned(reg_) || at.now < start_)
            return;
        const auto phase = std::chrono::floor<seconds>(at.now - start_).count() % period_;
        // With a period of 60 and an alarm of 10, seconds 0 to 49 are normal and 50 to 59 alarm.
        // An alarm time of 0 never alarms; one equal to the period always does.
        bank.Set(reg_, phase >= period_ - alarmFor_ ? alarm_ : normal_);
    }

  private:
    std::uint16_t reg_, normal_, alarm_;
    int period_, alarmFor_;
    SteadyTime start_{};
};

class IlluminanceBehaviour : public Behaviour {
  public:
    // The light starts a quarter of the way up: limits 100 and 900 give 300. Raising high_ to at
    // least low_ keeps that unsigned subtraction from wrapping, and both must be declared before
    // lux_.
    IlluminanceBehaviour(std::uint32_t low, std::uint32_t high, std::vector<LuxRegister> outputs,
                         std::uint32_t seed)
        : low_(low),
          high_(std::max(low, high)),
          outputs_(std::move(outputs)),
          random_(seed ^ 0x9E3779B9U),
          lux_(low_ + (high_ - low_) / 4) {}

    void Start(RegisterBank& bank, const Moment& at) override {
        last_ = at.now;
        Write(bank);
    }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        if (at.now <= last_)
            return;
        const auto steps = std::chrono::floor<seconds>(at.now - last_).count();
        // Uses up the time before the live check, so a frozen spell does not come back as a jump
        // in brightness.
        last_ += seconds(steps);
        if (!at.live)
            return;
        // Clouds: up to 3 % brighter or darker each second.
        std::uniform_real_distribution<double> factor(0.97, 1.03);
        // Works in double so that small changes add up across the steps of one refresh; the
        // fraction is dropped when the result is stored.
        double lux = static_cast<double>(lux_);
        for (long i = 0; i < std::min<long>(steps, 300); ++i)
            lux = std::clamp(lux * factor(random_), static_cast<double>(low_),
                             static_cast<double>(high_));
        lux_ = static_cast<std::uint32_t>(lux);
        Write(bank);
    }

  private:
    // Every output shows the same light; a register a test pinned is left alone.
    void Write(RegisterBank& bank) const {
        for (const LuxRegister& out : outputs_) {
            // Divides as integers, with a divisor of 0 treated as 1: 12345 lux with divisor 10 is
            // reported as 1234.
            const std::uint32_t value = lux_ / std::max<std::uint32_t>(out.divisor, 1);
            if (out.wide) {
                const auto low = static_cast<std::uint16_t>(out.reg + 1);
                // A pin on either half skips both, so a pair never mixes a pinned word with a new
                // one.
                if (bank.Pinned(out.reg) || bank.Pinned(low))
                    continue;
                // High word first: 70000 is stored as 1 and 4464.
                bank.Set(out.reg, static_cast<std::uint16_t>(value >> 16));
                bank.Set(low, static_cast<std::uint16_t>(value & 0xFFFF));
            } else if (!bank.Pinned(out.reg)) {
                // A single register stops at 65535 in bright light instead of wrapping to a dark
                // reading.
                bank.Set(out.reg,
                         static_cast<std::uint16_t>(std::min<std::uint32_t>(value, 0xFFFF)));
            }
        }
    }

    std::uint32_t low_, high_;
    std::vector<LuxRegister> outputs_;
    std::minstd_rand random_;
    std::uint32_t lux_;
    SteadyTime last_{};
};

}  // namespace

BehaviourFactory AlarmCycle(std::uint16_t reg, std::uint16_t normal, std::uint16_t alarm,
                            int periodSeconds, int alarmSeconds) {
    return [=](std::uint32_t) {
        return std::make_unique<AlarmCycleBehaviour>(reg, normal, alarm, periodSeconds,
                                                     alarmSeconds);
    };
}

// The output list is copied into each behaviour, so objects from one factory share nothing.
BehaviourFactory Illuminance(std::uint32_t low, std::uint32_t high,
                             std::vector<LuxRegister> outputs) {
    return [=](std::uint32_t seed) {
        return std::make_unique<IlluminanceBehaviour>(low, high, outputs, seed);
    };
}

}  // namespace sim
