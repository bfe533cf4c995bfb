#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Whether the bytes received so far are already the whole reply to `request`, so that the
// receiver need not wait for the line to fall silent. Judged the way a Modbus master
// reads a reply step by step: address and function first, then the length they imply
// (function 03: 5 + a byte count that is two for each register asked for; 06 and 16: 8; an
// exception: 5; the FD FD FD discovery reply: 7), then the CRC. Anything else is not complete
// and ends at silence.
bool IsCompleteReply(std::span<const std::uint8_t> request, std::span<const std::uint8_t> staged);

// The byte count a function 03 reply to `request` must carry: two for each register asked for
// (0 for a request too short to ask).
std::size_t ReadByteCount(std::span<const std::uint8_t> request);
