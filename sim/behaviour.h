#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "register_bank.h"
#include "register_entry.h"

namespace sim {

using SteadyTime = std::chrono::steady_clock::time_point;

// What a behaviour needs to know about the moment it runs.
struct Moment {
    SteadyTime now;
    bool live = true;  // false: measurements hold still (the clock keeps ticking)
};

// Something a device does by itself besides storing registers: a measurement that drifts,
// a clock that ticks, a value derived from others. The device calls the hooks with its lock
// held, so a behaviour needs no locking of its own.
class Behaviour {
  public:
    virtual ~Behaviour() = default;

    // Once, when the device starts: put the first values into the bank.
    virtual void Start(RegisterBank& /*bank*/, const Moment& /*at*/) {}
    // Before registers are read (by the master or through the API): bring the values this
    // behaviour owns up to the moment.
    virtual void Refresh(RegisterBank& /*bank*/, const Moment& /*at*/) {}
    // Before a write is stored: 0 accepts it, anything else is the Modbus exception code
    // the device answers with (the write is then not stored).
    virtual std::uint8_t CheckWrite(const RegisterBank& /*bank*/, std::uint16_t /*first*/,
                                    std::span<const std::uint16_t> /*values*/) {
        return 0;
    }
    // After a write was stored.
    virtual void AfterWrite(RegisterBank& /*bank*/, std::uint16_t /*first*/, std::size_t /*count*/,
                            const Moment& /*at*/) {}
};

// Makes a fresh behaviour for one running device; `seed` varies random walks between devices.
using BehaviourFactory = std::function<std::unique_ptr<Behaviour>(std::uint32_t seed)>;

// A measurement that wanders once a second by up to maxStep in either direction, kept
// within [low, high] (signed 16-bit register values, e.g. tenths of a degree).
BehaviourFactory Wander(std::uint16_t reg, int low, int high, int maxStep);

// A dew point in tenths of a degree computed from a temperature and a relative humidity,
// both in tenths (Magnus formula).
BehaviourFactory DewPoint(std::uint16_t dewReg, std::uint16_t temperatureReg,
                          std::uint16_t humidityReg);

// A calendar clock in seven registers from `first`: year, month, day, hour, minute, second,
// day of week. It starts at the computer's local time (day of week 1 = Monday .. 7 = Sunday),
// ticks every second, and accepts writes of any of its registers; the day-of-week word keeps
// the convention of whoever set it and advances with the date. A write that makes the date or
// time impossible is refused with exception 03.
BehaviourFactory CalendarClock(std::uint16_t first);

// A detector state: `normal`, except for the last `alarmSeconds` of every `periodSeconds`
// after the device started, when it reads `alarm`.
BehaviourFactory AlarmCycle(std::uint16_t reg, std::uint16_t normal, std::uint16_t alarm,
                            int periodSeconds, int alarmSeconds);

// Where an illuminance appears in the map: lux divided by `divisor`, in one register (capped at
// 65535) or, when `wide`, in two with the high word first.
struct LuxRegister {
    std::uint16_t reg = 0;
    bool wide = false;
    std::uint32_t divisor = 1;
};

// Daylight drifting by up to 3 % a second within [low, high] lux, shown in every listed
// register at once.
BehaviourFactory Illuminance(std::uint32_t low, std::uint32_t high,
                             std::vector<LuxRegister> outputs);

// A float measurement (IEEE single in two registers, high word first) that wanders once a
// second by up to maxStep in either direction within [low, high]. Left alone while either
// register is pinned.
BehaviourFactory WanderFloat(std::uint16_t reg, float low, float high, float maxStep);

// A register value computed from others before every read, in the order the behaviours are
// listed (put it after what it reads). A pinned register is left alone.
//   Derived(0, [](const RegisterBank& b) { return b.Get(2) >= b.Get(91) ? 1 : 0; })
BehaviourFactory Derived(std::uint16_t reg, std::function<int(const RegisterBank&)> compute);
// The same for a float in two registers (high word first).
BehaviourFactory DerivedFloat(std::uint16_t reg, std::function<float(const RegisterBank&)> compute);

// A write that makes the device act: `value` written to `reg` (by 06 or 16, or SetRegister).
struct CommandWrite {
    std::uint16_t reg = 0;
    std::uint16_t value = 0;
};

// When the command is written, the registers of `sets` take their values (wide ones included:
// U32(1000, 0), F32(16, 1.0f)): zeroing totals, a reset, factory values. The command register
// itself keeps what was written to it, as any register does, unless `sets` gives it a value
// (e.g. {{55, 0}} to read back 0). Any other value written there is simply stored.
BehaviourFactory OnCommand(CommandWrite command, std::vector<RegisterSpec> sets);

// A total that only grows (rainfall, flow volume): every second it rises by a random amount
// from 0 to maxStep, wrapping as a counter does.
struct AccumulatorSettings {
    std::uint16_t reg = 0;
    bool wide = true;  // true: u32 in reg and reg+1, high word first; false: u16 in reg
    std::uint32_t maxStep = 1;
    // Writing this value to this register zeroes the total; the register may be one of the
    // total's own (it then reads 0 afterwards, with the rest of the total).
    std::optional<CommandWrite> clearOn;
};
// A value written into the total (or set through the API) is where it goes on from; a pinned
// total holds still.
BehaviourFactory Accumulator(AccumulatorSettings settings);

// A wind vane: a direction that swings by up to maxStep degrees a second around the whole
// rose (359 is next to 0), shown in degrees 0-359 and/or as a compass code 0..points-1 counted
// clockwise from north (0 north, 1 the next point clockwise...).
struct VaneSettings {
    std::optional<std::uint16_t> codeReg;
    std::optional<std::uint16_t> degreesReg;
    int points = 16;
    int maxStep = 10;
};
BehaviourFactory WindVane(VaneSettings settings);

// A real-time clock in three registers of BCD bytes from `first`: (year - 2000, month),
// (day, hour), (minute, second), the first of each pair in the high byte; 0x2403 0x1514 0x3005
// is 2024-03-15 14:30:05. It starts at the computer's local time, ticks, and takes writes of
// any of its registers (06 or 16); a write that leaves a digit above 9 or an impossible date or
// time is refused with exception 03.
BehaviourFactory BcdClock(std::uint16_t first);

// A clock in six plain registers from `first` (year, month, day, hour, minute, second) that is
// set by writing the time together with `setValue` in `flagReg`: when a write leaves setValue in
// the flag register, the six registers as they then stand become the time (refused with
// exception 03 when impossible). Time words written without the flag are ignored: the clock
// shows its own time again at once. The flag register reads 0. Starts at the computer's local
// time and ticks.
BehaviourFactory FlaggedClock(std::uint16_t flagReg, std::uint16_t first,
                              std::uint16_t setValue = 1);

// Seconds since 1970-01-01 00:00:00 of the device's own time (no time zone: the local time of
// the computer is taken as it reads), as a u32 in two registers, high word first. Starts `ago`
// before now; a ticking one counts on every second. A write of either word sets it (a ticking
// one counts on from there).
BehaviourFactory EpochSeconds(std::uint16_t reg, bool ticking,
                              std::chrono::seconds ago = std::chrono::seconds(0));

}  // namespace sim
