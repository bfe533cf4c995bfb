#pragma once

// The texts the terminal shows in message boxes for input it cannot send. They are the
// program's own words and are matched exactly by its users' documentation.

#include <cstddef>
#include <string>
#include <string_view>

namespace skelmar::messages {

// Escape sequences and HEX input.
inline constexpr std::string_view kEscapeLength = "转义符长度错误";
inline constexpr std::string_view kEscapeData = "转义符数据错误";
inline constexpr std::string_view kHexInput = "HEX输入错误";
inline constexpr std::string_view kHexInputLength = "HEX输入长度错误";
inline constexpr std::string_view kNoInputData = "无输入数据";
// Put in front of every message about the terminator text.
inline constexpr std::string_view kTerminatorPrefix = "结束符,";

// Checksums.
inline constexpr std::string_view kCheckStart = "校验起始位置错误";
inline constexpr std::string_view kLrcLength = "LRC校验输入数据长度错误";
inline constexpr std::string_view kLrcCharacters = "LRC校验输入字符必须是0~9,A~F";

// A frame (data, checksum and terminator together) must fit the send buffer; longer input
// is refused as a whole rather than cut.
std::string TooLongMessage(std::size_t capacity);

}  // namespace skelmar::messages
