#pragma once

#include <cstddef>
#include <cstdint>

// The reply the replaced exchange hands to the next request.
void SetFuzzReply(const std::uint8_t* data, std::size_t size);
