#pragma once

// The state the whole configuration program shares about its one serial link.
//
// Exchanges run one at a time on the command thread: it builds a request in g_txBuffer,
// drains the frame ring, writes, and waits for a frame that the receive thread publishes
// into g_frameRing. g_txBuffer, g_rxBuffer and g_deviceAddress belong to that thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

#include "byte_ring.h"
#include "serial_port.h"

inline constexpr std::size_t kLinkBufferSize = 1024;

extern CSerialPort g_port;
extern std::uint8_t g_deviceAddress;
extern std::uint8_t g_txBuffer[kLinkBufferSize];
extern std::uint8_t g_rxBuffer[kLinkBufferSize];
extern CByteRing g_stagingRing;  // receive thread only
extern CByteRing g_frameRing;    // receive thread publishes, command thread reads

// Clears both rings and the buffers. Call before the receive thread starts.
void ResetLink();

// Moves up to maxBytes of published frames into buffer; returns how many.
std::uint16_t ReadRing(std::uint8_t* buffer, std::uint16_t maxBytes);

// Waits until a frame is published or the deadline passes, then reads like ReadRing.
std::uint16_t WaitReadRing(std::uint8_t* buffer, std::uint16_t maxBytes,
                           std::chrono::steady_clock::time_point deadline);

// Moves everything in the staging ring into the frame ring as one frame: the reader sees
// all of its bytes or none of them.
void PublishStagedFrame();

// What a complete reply to the request in flight looks like. While one is set, the receive
// thread publishes the staged bytes as soon as they form such a reply instead of waiting for
// the line to fall silent.
using ReplyComplete = std::function<bool(std::span<const std::uint8_t> staged)>;
void SetReplyExpectation(ReplyComplete isComplete);
void ClearReplyExpectation();
// True when an expectation is set and the staged bytes satisfy it.
bool StagedReplyIsComplete();
