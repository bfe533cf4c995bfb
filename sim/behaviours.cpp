// The live behaviours that profiles put together: drifting measurements, derived values,
// a calendar clock.

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <random>

#include "behaviour.h"

namespace sim {
namespace {

using std::chrono::seconds;

// Builds three behaviours that keep parts of a register bank moving: a value that wanders between
// two bounds, a dew point worked out from temperature and humidity, and a seven-word calendar
// clock. Start gives a behaviour its time base, and Refresh then brings its registers up to the
// moment passed in. The clock also vets proposed writes in CheckWrite and adopts accepted ones in
// AfterWrite. The wandering and dew point values leave a pinned register alone, while the clock
// writes its words regardless. The factories at the end return closures that build a fresh object,
// with its own state, on each call.
class WanderBehaviour : public Behaviour {
  public:
    // Mixing the register number into the seed lets several wandering registers share one seed
    // without moving in step. The bounds must satisfy low <= high and maxStep must not be
    // negative, as the distribution and the clamp in Refresh rely on both.
    WanderBehaviour(std::uint16_t reg, int low, int high, int maxStep, std::uint32_t seed)
        : reg_(reg),
          low_(low),
          high_(high),
          maxStep_(maxStep),
          random_(seed ^ (reg * 2654435761U)) {}

    // Writes nothing, so the drift sets out from whatever value the register already holds.
    void Start(RegisterBank&, const Moment& at) override { last_ = at.now; }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        if (at.now <= last_)
            return;
        const auto steps = std::chrono::floor<seconds>(at.now - last_).count();
        // Moves on by whole seconds only, so the fraction counts next time: 2.7 s after the last
        // step gives two steps and leaves 0.7 s.
        last_ += seconds(steps);
        // Checked after the time has been used up, so a frozen or pinned spell is not replayed as
        // a burst of steps afterwards.
        if (!at.live || bank.Pinned(reg_))
            return;
        // After a long quiet spell a few minutes of steps are plenty to look alive.
        std::uniform_int_distribution<int> step(-maxStep_, maxStep_);
        int value = bank.GetSigned(reg_);
        for (long i = 0; i < std::min<long>(steps, 300); ++i) {
            value += step(random_);
            // Overshoot is reflected instead of cut off, so the value does not stick to a bound:
            // with low 200, a value of 197 becomes 203.
            if (value < low_)
                value = low_ + (low_ - value);
            if (value > high_)
                value = high_ - (value - high_);
            // A step wider than the range can still land outside after both reflections: with
            // bounds 0 and 5, -12 turns into 12, then -2, and is clamped to 0.
            value = std::clamp(value, low_, high_);
        }
        bank.SetSigned(reg_, value);
    }

  private:
    std::uint16_t reg_;
    int low_, high_, maxStep_;
    std::minstd_rand random_;
    SteadyTime last_{};
};

// Holds no state beyond register numbers, and ignores the moment, so the dew point follows its
// inputs even while live values are frozen.
class DewPointBehaviour : public Behaviour {
  public:
    DewPointBehaviour(std::uint16_t dew, std::uint16_t temperature, std::uint16_t humidity)
        : dew_(dew), temperature_(temperature), humidity_(humidity) {}

    void Start(RegisterBank& bank, const Moment& at) override { Refresh(bank, at); }

    void Refresh(RegisterBank& bank, const Moment&) override {
        if (bank.Pinned(dew_))
            return;
        // Registers hold signed tenths, so 200 means 20.0 degrees.
        const double t = bank.GetSigned(temperature_) / 10.0;
        // The floor of 1 % keeps the logarithm below finite when the humidity register holds zero
        // or less.
        const double rh = std::clamp(bank.GetSigned(humidity_) / 10.0, 1.0, 100.0);
        constexpr double b = 17.62, c = 243.12;
        // Magnus approximation: 20.0 degrees at 50 % gives gamma of about 0.646 and a dew point
        // near 9.26, stored as 93.
        const double gamma = std::log(rh / 100.0) + b * t / (c + t);
        const double dew = c * gamma / (b - gamma);
        bank.SetSigned(dew_, static_cast<int>(std::lround(dew * 10.0)));
    }

  private:
    std::uint16_t dew_, temperature_, humidity_;
};

// Civil time without a time zone: the clock shows whatever it was set to.
using Fields = std::array<std::uint16_t, 7>;

bool ValidFields(const Fields& f) {
    using namespace std::chrono;
    const year_month_day date{year{f[0]}, month{f[1]}, day{f[2]}};
    // Calendar rules come from date.ok(), so 29 February passes in 2024 and fails in 2023. The
    // weekday in f[6] is not looked at.
    return f[0] >= 1970 && f[0] <= 2099 && date.ok() && f[3] < 24 && f[4] < 60 && f[5] < 60;
}

// Needs fields that passed ValidFields. The result is a plain count of civil seconds with no zone
// offset applied.
std::chrono::sys_seconds ToSeconds(const Fields& f) {
    using namespace std::chrono;
    const sys_days date{year{f[0]} / month{f[1]} / day{f[2]}};
    return date + hours(f[3]) + minutes(f[4]) + seconds(f[5]);
}

// The time shown is base_ plus the steady time since steadyBase_, so changes to the computer's
// clock after Start do not disturb it. The words from first_ on are year, month, day, hour,
// minute, second and weekday.
class ClockBehaviour : public Behaviour {
  public:
    explicit ClockBehaviour(std::uint16_t first) : first_(first) {}

    void Start(RegisterBank& bank, const Moment& at) override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        Fields f{};
        f[0] = static_cast<std::uint16_t>(local.tm_year + 1900);
        f[1] = static_cast<std::uint16_t>(local.tm_mon + 1);
        f[2] = static_cast<std::uint16_t>(local.tm_mday);
        f[3] = static_cast<std::uint16_t>(local.tm_hour);
        f[4] = static_cast<std::uint16_t>(local.tm_min);
        // tm_sec may be 60 in a leap second, which would carry into the next minute.
        f[5] = static_cast<std::uint16_t>(std::min(local.tm_sec, 59));
        // tm counts Sunday as 0; here Monday is 1 and Sunday 7.
        f[6] = static_cast<std::uint16_t>(local.tm_wday == 0 ? 7 : local.tm_wday);
        Rebase(f, at.now);
        Refresh(bank, at);
    }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        using namespace std::chrono;
        const auto elapsed = floor<seconds>(at.now - steadyBase_);
        const sys_seconds t = base_ + elapsed;
        const sys_days today = floor<days>(t);
        const year_month_day date{today};
        const hh_mm_ss<seconds> time{t - today};
        // Counts midnights passed, not 24-hour spans: from 23:59:50, ten seconds are enough to
        // make it 1.
        const auto daysGone = (today - floor<days>(base_)).count();
        Fields f{};
        f[0] = static_cast<std::uint16_t>(static_cast<int>(date.year()));
        f[1] = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
        f[2] = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
        f[3] = static_cast<std::uint16_t>(time.hours().count());
        f[4] = static_cast<std::uint16_t>(time.minutes().count());
        f[5] = static_cast<std::uint16_t>(time.seconds().count());
        f[6] = weekdayBase_;
        // The weekday advances from the value last set, even if that disagrees with the date: 6
        // plus three days gives 2. A value outside 1 to 7 stays as it was written.
        if (weekdayBase_ >= 1 && weekdayBase_ <= 7) {
            f[6] = static_cast<std::uint16_t>((weekdayBase_ - 1 + daysGone % 7) % 7 + 1);
        }
        for (std::size_t i = 0; i < f.size(); ++i) {
            bank.Set(static_cast<std::uint16_t>(first_ + i), f[i]);
        }
    }

    // Judges the clock as it would stand after the write, not the written words alone. On 31
    // January, writing just month 2 is refused; month and day have to change together.
    std::uint8_t CheckWrite(const RegisterBank& bank, std::uint16_t first,
                            std::span<const std::uint16_t> values) override {
        bool touched = false;
        const Fields f = Overlay(bank, first, values, touched);
        if (!touched)
            return 0;
        return ValidFields(f) ? 0 : 3;  // illegal data value
    }

    void AfterWrite(RegisterBank& bank, std::uint16_t first, std::size_t count,
                    const Moment& at) override {
        // Skips writes that miss the seven words: with first_ at 100, a write of five words from
        // 95 ends at 99 and is ignored.
        if (first > first_ + 6 || first + count <= first_)
            return;
        Fields f{};
        for (std::size_t i = 0; i < f.size(); ++i) {
            f[i] = bank.Get(static_cast<std::uint16_t>(first_ + i));
        }
        // Values set through the API are not checked; an impossible time keeps the old one.
        if (ValidFields(f))
            Rebase(f, at.now);
        // Runs after a rejected time too, which puts the running time back over the impossible
        // words.
        Refresh(bank, at);
    }

  private:
    // Sets touched but does not clear it, so the caller has to start it as false.
    Fields Overlay(const RegisterBank& bank, std::uint16_t first,
                   std::span<const std::uint16_t> values, bool& touched) const {
        Fields f{};
        for (std::size_t i = 0; i < f.size(); ++i) {
            const std::size_t reg = first_ + i;
            f[i] = bank.Get(static_cast<std::uint16_t>(reg));
            if (reg >= first && reg < first + values.size()) {
                f[i] = values[reg - first];
                touched = true;
            }
        }
        return f;
    }

    // The three fields describe one instant and must change together; f must already be valid.
    void Rebase(const Fields& f, SteadyTime now) {
        base_ = ToSeconds(f);
        weekdayBase_ = f[6];
        steadyBase_ = now;
    }

    std::uint16_t first_;
    std::chrono::sys_seconds base_{};
    std::uint16_t weekdayBase_ = 1;
    SteadyTime steadyBase_{};
};

}  // namespace

BehaviourFactory Wander(std::uint16_t reg, int low, int high, int maxStep) {
    return [=](std::uint32_t seed) {
        return std::make_unique<WanderBehaviour>(reg, low, high, maxStep, seed);
    };
}

BehaviourFactory DewPoint(std::uint16_t dewReg, std::uint16_t temperatureReg,
                          std::uint16_t humidityReg) {
    return [=](std::uint32_t) {
        return std::make_unique<DewPointBehaviour>(dewReg, temperatureReg, humidityReg);
    };
}

BehaviourFactory CalendarClock(std::uint16_t first) {
    return [=](std::uint32_t) { return std::make_unique<ClockBehaviour>(first); };
}

}  // namespace sim
