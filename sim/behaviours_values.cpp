// Live values beyond one plain register: floats that drift, values derived from others,
// totals that grow, a wind vane, and command registers that make the device act.

#include <algorithm>
#include <cmath>
#include <random>

#include "behaviour.h"

namespace sim {
namespace {

using std::chrono::seconds;

// Moves floats, totals and a wind vane by random steps, recomputes derived values, and carries out
// commands written to a register. The random ones share SecondSteps, which Start sets and Refresh
// asks how many steps are due. That count is taken before the checks for frozen or pinned values,
// so time spent in those states is dropped. Derived values are recomputed on each refresh whatever
// the time, and commands act in AfterWrite alone. The factories capture their settings by value
// and build separate state on each call.
bool Touches(std::uint16_t first, std::size_t count, std::uint16_t reg) {
    return reg >= first && reg < first + count;
}

// Whole seconds since the last step, at most a few minutes' worth: after a long quiet spell
// that is plenty to look alive.
class SecondSteps {
  public:
    void Start(SteadyTime now) { last_ = now; }
    // Leaves the unused fraction in last_: 2.7 s yields 2 and keeps 0.7 s for the next call.
    // Returns 0 if time has not moved on.
    long Take(SteadyTime now) {
        if (now <= last_)
            return 0;
        const auto steps = std::chrono::floor<seconds>(now - last_).count();
        last_ += seconds(steps);
        // Capped after last_ has moved by the full amount, so steps beyond 300 are discarded and
        // not owed to later calls.
        return std::min<long>(steps, 300);
    }

  private:
    SteadyTime last_{};
};

class WanderFloatBehaviour : public Behaviour {
  public:
    // Bounds given in the wrong order are swapped, but maxStep must not be negative, or the step
    // distribution has an inverted range.
    WanderFloatBehaviour(std::uint16_t reg, float low, float high, float maxStep,
                         std::uint32_t seed)
        : reg_(reg),
          low_(std::min(low, high)),
          high_(std::max(low, high)),
          step_(-maxStep, maxStep),
          random_(seed ^ (reg * 2246822519U)) {}

    void Start(RegisterBank&, const Moment& at) override { steps_.Start(at.now); }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        const long steps = steps_.Take(at.now);
        // A float fills two registers, so a pin on either stops the drift.
        if (steps == 0 || !at.live || bank.AnyPinned(reg_, 2))
            return;
        float value = bank.GetF32(reg_);
        // NaN compares false with both bounds and would stay NaN through each step, so the walk
        // restarts from the low bound.
        if (!std::isfinite(value))
            value = low_;
        for (long i = 0; i < steps; ++i) {
            value += step_(random_);
            // Reflects overshoot back inside; the clamp below catches a step so large that it
            // leaves the range again.
            if (value < low_)
                value = low_ + (low_ - value);
            if (value > high_)
                value = high_ - (value - high_);
            value = std::clamp(value, low_, high_);
        }
        bank.SetF32(reg_, value);
    }

  private:
    std::uint16_t reg_;
    float low_, high_;
    std::uniform_real_distribution<float> step_;
    std::minstd_rand random_;
    SecondSteps steps_;
};

// Writes a float over two registers, or any other result as one signed register. compute_ sees the
// bank as it stands at that moment, so a value derived from other live registers depends on those
// being refreshed first.
template <typename T>
class DerivedBehaviour : public Behaviour {
  public:
    DerivedBehaviour(std::uint16_t reg, std::function<T(const RegisterBank&)> compute)
        : reg_(reg), compute_(std::move(compute)) {}

    void Start(RegisterBank& bank, const Moment& at) override { Refresh(bank, at); }

    void Refresh(RegisterBank& bank, const Moment&) override {
        if constexpr (std::is_same_v<T, float>) {
            if (!bank.AnyPinned(reg_, 2))
                bank.SetF32(reg_, compute_(bank));
        } else {
            if (!bank.Pinned(reg_))
                bank.SetSigned(reg_, compute_(bank));
        }
    }

  private:
    std::uint16_t reg_;
    std::function<T(const RegisterBank&)> compute_;
};

// Keeps no memory of earlier commands: writing the same value again repeats the action.
class CommandBehaviour : public Behaviour {
  public:
    CommandBehaviour(CommandWrite command, std::vector<RegisterSpec> sets)
        : command_(command), sets_(std::move(sets)) {}

    void AfterWrite(RegisterBank& bank, std::uint16_t first, std::size_t count,
                    const Moment&) override {
        // The register must be part of this write as well as hold the value; otherwise any
        // unrelated write would fire the command again.
        if (!Touches(first, count, command_.reg) || bank.Get(command_.reg) != command_.value)
            return;
        // Applied in list order, so a later entry wins where two share an address. Pins are not
        // consulted here.
        for (const RegisterSpec& entry : sets_) {
            const std::size_t n = RegisterCount(entry);
            // The second condition stops an entry that runs past the end of the bank.
            for (std::size_t i = 0; i < n && entry.address + i < RegisterBank::kSize; ++i)
                bank.Set(static_cast<std::uint16_t>(entry.address + i), WordOf(entry, i));
        }
    }

  private:
    CommandWrite command_;
    std::vector<RegisterSpec> sets_;
};

// Keeps its total in the bank itself, so a value written from outside becomes the new starting
// point.
class AccumulatorBehaviour : public Behaviour {
  public:
    // Steps start at 0, so the total stands still or grows until it wraps or is cleared.
    AccumulatorBehaviour(AccumulatorSettings settings, std::uint32_t seed)
        : settings_(settings),
          step_(0, settings.maxStep),
          random_(seed ^ (settings.reg * 3266489917U)) {}

    void Start(RegisterBank&, const Moment& at) override { steps_.Start(at.now); }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        const long steps = steps_.Take(at.now);
        if (steps == 0 || !at.live || bank.AnyPinned(settings_.reg, Width()))
            return;
        std::uint32_t total = Total(bank);
        for (long i = 0; i < steps; ++i)
            total += step_(random_);
        SetTotal(bank, total);
    }

    void AfterWrite(RegisterBank& bank, std::uint16_t first, std::size_t count,
                    const Moment&) override {
        const auto& clear = settings_.clearOn;
        // Clearing is optional, and happens at once, without waiting for a refresh or checking for
        // pins.
        if (clear && Touches(first, count, clear->reg) && bank.Get(clear->reg) == clear->value)
            SetTotal(bank, 0);
    }

  private:
    std::size_t Width() const { return settings_.wide ? 2 : 1; }
    std::uint32_t Total(const RegisterBank& bank) const {
        return settings_.wide ? bank.GetU32(settings_.reg) : bank.Get(settings_.reg);
    }
    void SetTotal(RegisterBank& bank, std::uint32_t total) const {
        if (settings_.wide) {
            bank.SetU32(settings_.reg, total);
        } else {
            // Keeps the low 16 bits, so a narrow counter rolls over: 65530 plus 10 is stored as 4.
            bank.Set(settings_.reg, static_cast<std::uint16_t>(total));
        }
    }

    AccumulatorSettings settings_;
    std::uniform_int_distribution<std::uint32_t> step_;
    std::minstd_rand random_;
    SecondSteps steps_;
};

class WindVaneBehaviour : public Behaviour {
  public:
    // The first heading is drawn from random_, which must therefore stay declared before degrees_.
    // At least one point avoids a modulo by zero in Write, and the absolute values keep the step
    // range in order.
    WindVaneBehaviour(VaneSettings settings, std::uint32_t seed)
        : settings_(settings),
          points_(std::max(settings.points, 1)),
          step_(-std::abs(settings.maxStep), std::abs(settings.maxStep)),
          random_(seed ^ 0x85EBCA6BU),
          degrees_(static_cast<int>(random_() % 360)) {}

    void Start(RegisterBank& bank, const Moment& at) override {
        steps_.Start(at.now);
        Write(bank);
    }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        const long steps = steps_.Take(at.now);
        if (steps == 0 || !at.live)
            return;
        // Wraps both ways around the circle: 10 degrees with a step of -25 gives -15, then 345.
        // The added 360 is needed because the first remainder can be negative.
        for (long i = 0; i < steps; ++i)
            degrees_ = ((degrees_ + step_(random_)) % 360 + 360) % 360;
        Write(bank);
    }

  private:
    // Either register may be absent. Each pin is checked separately, so pinning the degrees leaves
    // the code moving.
    void Write(RegisterBank& bank) const {
        if (settings_.degreesReg && !bank.Pinned(*settings_.degreesReg))
            bank.Set(*settings_.degreesReg, static_cast<std::uint16_t>(degrees_));
        // Adding 180, half the divisor, rounds to the nearest point, and the final modulo folds
        // the top back to north: 350 degrees with 8 points is 2980 / 360 = 8, which becomes 0.
        if (settings_.codeReg && !bank.Pinned(*settings_.codeReg)) {
            // The nearest point: with 8 points, 338-22 degrees is north (0), 23-67 north-east.
            const int code = (degrees_ * points_ + 180) / 360 % points_;
            bank.Set(*settings_.codeReg, static_cast<std::uint16_t>(code));
        }
    }

    VaneSettings settings_;
    int points_;
    std::uniform_int_distribution<int> step_;
    std::minstd_rand random_;
    int degrees_;
    SecondSteps steps_;
};

}  // namespace

BehaviourFactory WanderFloat(std::uint16_t reg, float low, float high, float maxStep) {
    return [=](std::uint32_t seed) {
        return std::make_unique<WanderFloatBehaviour>(reg, low, high, maxStep, seed);
    };
}

// compute is copied into each behaviour and called on every unpinned refresh, so anything it
// refers to must outlive them.
BehaviourFactory Derived(std::uint16_t reg, std::function<int(const RegisterBank&)> compute) {
    return [=](std::uint32_t) { return std::make_unique<DerivedBehaviour<int>>(reg, compute); };
}

BehaviourFactory DerivedFloat(std::uint16_t reg,
                              std::function<float(const RegisterBank&)> compute) {
    return [=](std::uint32_t) { return std::make_unique<DerivedBehaviour<float>>(reg, compute); };
}

// The list of registers to set is copied into each behaviour and stays fixed from then on.
BehaviourFactory OnCommand(CommandWrite command, std::vector<RegisterSpec> sets) {
    return [=](std::uint32_t) { return std::make_unique<CommandBehaviour>(command, sets); };
}

BehaviourFactory Accumulator(AccumulatorSettings settings) {
    return
        [=](std::uint32_t seed) { return std::make_unique<AccumulatorBehaviour>(settings, seed); };
}

BehaviourFactory WindVane(VaneSettings settings) {
    return [=](std::uint32_t seed) { return std::make_unique<WindVaneBehaviour>(settings, seed); };
}

}  // namespace sim
