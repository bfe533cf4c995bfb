#pragma once

// What a Windows driver is told to do with its RTS output (the DCB's fRtsControl), chosen as a
// plain function so that every system's tests can check the choice.

#include <optional>

namespace serial {

// The four policies of fRtsControl: RTS_CONTROL_DISABLE, _ENABLE, _HANDSHAKE and _TOGGLE.
// Toggle raises RTS while bytes go out and drops it once the last has left: the transmit
// enable of an RS-485 converter that switches direction by RTS.
enum class RtsControl { Disable, Enable, Handshake, Toggle };

// The policy for the port: `found` is the one the driver had when the port was opened (or put
// back with RestoreState), `level` the level the program set with SetRts (none yet: nullopt),
// `direction` whether RTS is to switch the RS-485 direction (SetRs485Direction).
// - Direction asked for: Toggle.
// - A level the program set: that level, Enable or Disable.
// - Otherwise the driver's own: Toggle stays (a converter may depend on it), a handshake
//   becomes a plain Enable (flow control is always off), Enable and Disable stay.
RtsControl ChooseRtsControl(RtsControl found, std::optional<bool> level, bool direction);

// The level of RTS the program keeps while the policy is neither Toggle nor its own: the
// level set, else on unless the driver had it disabled or toggling.
bool RtsLevelKept(RtsControl found, std::optional<bool> level);

}  // namespace serial
