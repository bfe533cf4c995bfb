#pragma once

// Why the serial layer failed, worded for the person at ravelto's window, in its language.

#include <string>

#include "serial/status.h"

// `port` is the name the user chose; `baudRate` the speed that was asked for.
std::string SerialReasonText(const serial::Status& failure, const std::string& port,
                             unsigned baudRate);
