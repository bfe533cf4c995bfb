#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "register_bank.h"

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

}  // namespace sim
