#pragma once

// One small helper per line setting, over the Linux termios2 record so that any baud
// rate the driver accepts can be set, not only the classic table.

#include <asm/termbits.h>

#include <cstdint>

#include "line_settings.h"
#include "status.h"

namespace serial::posix {

// Raw mode: no echo, no line editing, no signals, no character translation, no flow
// control; reads return what is there.
void MakeRaw(termios2& t);
Status SetDataBits(termios2& t, std::uint8_t dataBits);
Status SetParity(termios2& t, Parity parity);
Status SetStopBits(termios2& t, StopBits stopBits);
Status SetBaudRate(termios2& t, std::uint32_t baudRate);
Status ApplyLineSettings(termios2& t, const LineSettings& settings);
LineSettings ReadLineSettings(const termios2& t);

}  // namespace serial::posix
