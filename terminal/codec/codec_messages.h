#pragma once

// The texts the terminal shows in message boxes for input it cannot send. They are the
// program's own words and are matched exactly by its users' documentation.

#include <cstddef>
#include <string>
#include <string_view>

#include "translatable.h"

namespace skelmar::messages {

// Escape sequences and HEX input.
inline constexpr std::string_view kEscapeLength = TRANSLATABLE("TerminalCore", "转义符长度错误");
inline constexpr std::string_view kEscapeData = TRANSLATABLE("TerminalCore", "转义符数据错误");
inline constexpr std::string_view kHexInput = TRANSLATABLE("TerminalCore", "HEX输入错误");
inline constexpr std::string_view kHexInputLength = TRANSLATABLE("TerminalCore", "HEX输入长度错误");
inline constexpr std::string_view kNoInputData = TRANSLATABLE("TerminalCore", "无输入数据");
// Put in front of every message about the terminator text.
inline constexpr std::string_view kTerminatorPrefix = TRANSLATABLE("TerminalCore", "结束符,");

// Checksums.
inline constexpr std::string_view kCheckStart = TRANSLATABLE("TerminalCore", "校验起始位置错误");
inline constexpr std::string_view kLrcLength =
    TRANSLATABLE("TerminalCore", "LRC校验输入数据长度错误");
inline constexpr std::string_view kLrcCharacters =
    TRANSLATABLE("TerminalCore", "LRC校验输入字符必须是0~9,A~F");

// A frame (data, checksum and terminator together) must fit the send buffer; longer input
// is refused as a whole rather than cut.
std::string TooLongMessage(std::size_t capacity);

}  // namespace skelmar::messages
