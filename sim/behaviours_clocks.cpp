// Clocks in the layouts devices use besides the seven-word calendar: BCD bytes, six plain
// words set through a flag register, and seconds since 1970. They all keep the device's own
// civil time (no time zone), start at the computer's local time and tick while the values are
// frozen too, as a real clock does.

#include <algorithm>
#include <array>
#include <ctime>

#include "behaviour.h"

namespace sim {
namespace {

using namespace std::chrono;

// Runs three clocks on a shared Timebase, which turns steady time into civil seconds; the helpers
// convert those to and from separate fields and BCD bytes. Start sets the base to the computer's
// local time, and Refresh writes the time reached. The BCD and flagged clocks vet a write in
// CheckWrite before AfterWrite moves the base, while the seconds counter takes any value. Touches,
// which decides whether a write concerns a clock, tests two half-open ranges for overlap, so
// ranges that merely meet do not count.
bool Touches(std::uint16_t first, std::size_t count, std::uint16_t reg, std::size_t width = 1) {
    return first < reg + width && reg < first + count;
}

// Year, month, day, hour, minute, second.
using Civil = std::array<int, 6>;

// The year limits are inclusive and differ by layout, so callers pass their own. Days are checked
// against the month and leap years by date.ok().
bool Possible(const Civil& c, int minYear, int maxYear) {
    const year_month_day date{year{c[0]}, month{static_cast<unsigned>(c[1])},
                              day{static_cast<unsigned>(c[2])}};
    return c[0] >= minYear && c[0] <= maxYear && c[1] >= 1 && c[2] >= 1 && date.ok() && c[3] >= 0 &&
           c[3] < 24 && c[4] >= 0 && c[4] < 60 && c[5] >= 0 && c[5] < 60;
}

// Expects fields that Possible would accept, since the date is converted without another check.
sys_seconds ToSeconds(const Civil& c) {
    const sys_days date{year{c[0]} / month{static_cast<unsigned>(c[1])} /
                        day{static_cast<unsigned>(c[2])}};
    return date + hours(c[3]) + minutes(c[4]) + seconds(c[5]);
}

// Reverses ToSeconds. Rounding down to the day keeps the time of day positive before 1970 as well:
// -1 becomes 31 December 1969, 23:59:59.
Civil FromSeconds(sys_seconds t) {
    const sys_days today = floor<days>(t);
    const year_month_day date{today};
    const hh_mm_ss<seconds> time{t - today};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

// The computer's local time read as it is, as if it were UTC.
sys_seconds LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0. A leap second reported as 60 is held at 59 so
    // it does not spill into the next minute.
    return ToSeconds({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, std::min(local.tm_sec, 59)});
}

// Where a ticking clock stands: the time it was set to and when.
class Timebase {
  public:
    void Set(sys_seconds time, SteadyTime now) {
        base_ = time;
        steadyBase_ = now;
    }
    // Recomputed from the base on each call, so frequent or irregular refreshes add no drift. Set
    // to 12:00:00, it reads 12:00:02 after 2.9 s.
    sys_seconds At(SteadyTime now) const { return base_ + floor<seconds>(now - steadyBase_); }

  private:
    sys_seconds base_{};
    SteadyTime steadyBase_{};
};

// Returns -1 if either half is not a decimal digit: 0x59 gives 59, 0x5A gives -1.
int FromBcd(std::uint8_t b) {
    if ((b >> 4) > 9 || (b & 0x0F) > 9)
        return -1;
    return (b >> 4) * 10 + (b & 0x0F);
}

// Holds for 0 to 99 only; 47 becomes 0x47. A larger value would spill out of the upper digit.
std::uint8_t ToBcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// Packs six fields as BCD into three words, high byte first: year and month, day and hour, minute
// and second. 15 March 2024, 10:30:45 is 0x2403, 0x1510, 0x3045.
class BcdClockBehaviour : public Behaviour {
  public:
    explicit BcdClockBehaviour(std::uint16_t first) : first_(first) {}

    void Start(RegisterBank& bank, const Moment& at) override {
        time_.Set(LocalNow(), at.now);
        Refresh(bank, at);
    }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        Civil c = FromSeconds(time_.At(at.now));
        c[0] -= 2000;  // the layout holds 2000-2099 only; other years wrap within it
        // The remainder of a negative number is negative in C++, hence the added 100: 1999 gives
        // -1 and then 99, which ToBcd can encode.
        c[0] = (c[0] % 100 + 100) % 100;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto word = ToBcd(c[2 * i]) << 8 | ToBcd(c[2 * i + 1]);
            bank.Set(static_cast<std::uint16_t>(first_ + i), static_cast<std::uint16_t>(word));
        }
    }

    // Words outside the write are taken from the bank, so changing one word is accepted only if it
    // makes a possible time with the other two.
    std::uint8_t CheckWrite(const RegisterBank& bank, std::uint16_t first,
                            std::span<const std::uint16_t> values) override {
        if (!Touches(first, values.size(), first_, 3))
            return 0;
        std::array<std::uint16_t, 3> words{};
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t reg = first_ + i;
            words[i] = reg >= first && reg < first + values.size()
                           ? values[reg - first]
                           : bank.Get(static_cast<std::uint16_t>(reg));
        }
        return Decode(words) ? 0 : 3;  // illegal data value
    }

    void AfterWrite(RegisterBank& bank, std::uint16_t first, std::size_t count,
                    const Moment& at) override {
        if (!Touches(first, count, first_, 3))
            return;
        // Reads the bank rather than the written values, so it depends on being called once the
        // write is stored.
        const std::array<std::uint16_t, 3> words{bank.Get(first_),
                                                 bank.Get(static_cast<std::uint16_t>(first_ + 1)),
                                                 bank.Get(static_cast<std::uint16_t>(first_ + 2))};
        // Values set through the API are not checked; an impossible time keeps the old one.
        if (auto c = Decode(words))
            time_.Set(ToSeconds(*c), at.now);
        // Also undoes words that did not decode, by writing the running time over them.
        Refresh(bank, at);
    }

  private:
    // Gives no value for a non-decimal digit as well as for an impossible date, so both callers
    // need just one test.
    static std::optional<Civil> Decode(const std::array<std::uint16_t, 3>& words) {
        Civil c{};
        for (std::size_t i = 0; i < 3; ++i) {
            c[2 * i] = FromBcd(static_cast<std::uint8_t>(words[i] >> 8));
            c[2 * i + 1] = FromBcd(static_cast<std::uint8_t>(words[i] & 0xFF));
        }
        // Done before the century is added, which would turn a year of -1 into 1999.
        if (std::any_of(c.begin(), c.end(), [](int v) { return v < 0; }))
            return std::nullopt;
        c[0] += 2000;
        if (!Possible(c, 2000, 2099))
            return std::nullopt;
        return c;
    }

    std::uint16_t first_;
    Timebase time_;
};

// Takes a new time only when a write covers the flag register and leaves setValue_ in it.
// Otherwise the Refresh that ends AfterWrite puts the running time back, so new time words have to
// arrive in the same write as the flag.
class FlaggedClockBehaviour : public Behaviour {
  public:
    FlaggedClockBehaviour(std::uint16_t flag, std::uint16_t first, std::uint16_t setValue)
        : flag_(flag), first_(first), setValue_(setValue) {}

    void Start(RegisterBank& bank, const Moment& at) override {
        time_.Set(LocalNow(), at.now);
        Refresh(bank, at);
    }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        const Civil c = FromSeconds(time_.At(at.now));
        for (std::size_t i = 0; i < c.size(); ++i)
            bank.Set(static_cast<std::uint16_t>(first_ + i), static_cast<std::uint16_t>(c[i]));
        // Clears the flag on each refresh, so a set request acts once and the next one has to
        // write the value again.
        bank.Set(flag_, 0);
    }

    std::uint8_t CheckWrite(const RegisterBank& bank, std::uint16_t first,
                            std::span<const std::uint16_t> values) override {
        // Reads a register as it will be after the write: the new value where the write covers it,
        // the bank's current one elsewhere.
        auto written = [&](std::size_t reg) {
            return reg >= first && reg < first + values.size()
                       ? values[reg - first]
                       : bank.Get(static_cast<std::uint16_t>(reg));
        };
        // Without a set request the time words are not judged at all, since they will not be
        // adopted.
        if (!Touches(first, values.size(), flag_) || written(flag_) != setValue_)
            return 0;
        Civil c{};
        for (std::size_t i = 0; i < c.size(); ++i)
            c[i] = written(first_ + i);
        return Possible(c, 1970, 9999) ? 0 : 3;  // illegal data value
    }

    void AfterWrite(RegisterBank& bank, std::uint16_t first, std::size_t count,
                    const Moment& at) override {
        // Both tests matter: the flag must be part of this write, not just hold the value.
        if (Touches(first, count, flag_) && bank.Get(flag_) == setValue_) {
            Civil c{};
            for (std::size_t i = 0; i < c.size(); ++i)
                c[i] = bank.Get(static_cast<std::uint16_t>(first_ + i));
            // Values set through the API are not checked; an impossible time keeps the old one.
            if (Possible(c, 1970, 9999))
                time_.Set(ToSeconds(c), at.now);
        }
        Refresh(bank, at);
    }

  private:
    std::uint16_t flag_, first_, setValue_;
    Timebase time_;
};

// Shows one 32-bit count across two registers. When not ticking, it serves as a fixed time stamp:
// Start writes it once and Refresh then leaves it alone.
class EpochSecondsBehaviour : public Behaviour {
  public:
    EpochSecondsBehaviour(std::uint16_t reg, bool ticking, seconds ago)
        : reg_(reg), ticking_(ticking), ago_(ago) {}

    void Start(RegisterBank& bank, const Moment& at) override {
        // ago_ puts the first value in the past: 3600 starts it an hour behind local time.
        time_.Set(LocalNow() - ago_, at.now);
        Write(bank, at);
    }

    void Refresh(RegisterBank& bank, const Moment& at) override {
        if (ticking_)
            Write(bank, at);
    }

    // No refresh is needed here, because the registers already hold the new count; only the base
    // has to follow, so that ticking goes on from there.
    void AfterWrite(RegisterBank& bank, std::uint16_t first, std::size_t count,
                    const Moment& at) override {
        if (Touches(first, count, reg_, 2))
            time_.Set(sys_seconds(seconds(bank.GetU32(reg_))), at.now);
    }

  private:
    void Write(RegisterBank& bank, const Moment& at) const {
        const auto count = time_.At(at.now).time_since_epoch().count();
        // Times before 1970 show as 0 instead of wrapping to a huge unsigned number.
        bank.SetU32(reg_, static_cast<std::uint32_t>(std::max<std::int64_t>(count, 0)));
    }

    std::uint16_t reg_;
    bool ticking_;
    seconds ago_;
    Timebase time_;
};

}  // namespace

// The clock factories ignore the seed, as nothing in these clocks is random.
BehaviourFactory BcdClock(std::uint16_t first) {
    return [=](std::uint32_t) { return std::make_unique<BcdClockBehaviour>(first); };
}

BehaviourFactory FlaggedClock(std::uint16_t flagReg, std::uint16_t first, std::uint16_t setValue) {
    return [=](std::uint32_t) {
        return std::make_unique<FlaggedClockBehaviour>(flagReg, first, setValue);
    };
}

// ago is counted back from the moment of Start, not from the call that makes the factory.
BehaviourFactory EpochSeconds(std::uint16_t reg, bool ticking, std::chrono::seconds ago) {
    return
        [=](std::uint32_t) { return std::make_unique<EpochSecondsBehaviour>(reg, ticking, ago); };
}

}  // namespace sim
