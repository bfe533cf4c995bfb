#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "display_document.h"
#include "translatable.h"

namespace skelmar {

// Inserts sent or received bytes at the end of the display: a line break first when asked,
// then the bytes as hexadecimal pairs (each followed by a space) or as characters and escape
// forms, in the colours of their direction.
// A stamp, when not empty, goes in grey after the line break and before the data.
void ShowData(DisplayDocument& display, std::span<const std::uint8_t> data, bool hexMode,
              bool isSend, bool lineBreakFirst, std::string_view stamp = {});

// The response interval, "(15 ms)", on a new line when lineBreakFirst.
std::string IntervalText(std::uint32_t milliseconds, bool lineBreakFirst);

// Shown in grey when a frame is sent while the port is closed.
inline constexpr const char* kPortNotOpenNote = "\r\n" TRANSLATABLE("TerminalCore", "(串口未打开)");

}  // namespace skelmar
