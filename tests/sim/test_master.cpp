#include "test_master.h"

#include <algorithm>

namespace simtest {

Bytes WithCrc(Bytes frame) {
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t b : frame) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 1U) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                             : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

Bytes TestMaster::Reply::Joined() const {
    Bytes all;
    for (const Chunk& c : chunks)
        all.insert(all.end(), c.bytes.begin(), c.bytes.end());
    return all;
}

TestMaster::TestMaster(const std::string& path, std::uint32_t baudRate) {
    Reopen(path, baudRate);
}

bool TestMaster::Reopen(const std::string& path, std::uint32_t baudRate) {
    if (!port_.Open(path))
        return false;
    return SetBaudRate(baudRate);
}

bool TestMaster::SetBaudRate(std::uint32_t baudRate) {
    serial::LineSettings settings;
    settings.baudRate = baudRate;
    return port_.Configure(settings).ok();
}

TestMaster::Reply TestMaster::Exchange(const Bytes& request, std::chrono::milliseconds wait,
                                       std::chrono::milliseconds quiet) {
    port_.Purge(true, false);
    const auto sent = Clock::now();
    port_.Write(request.data(), request.size(), std::chrono::milliseconds(1000));
    Reply reply = Listen(wait, quiet);
    reply.sent = sent;
    return reply;
}

TestMaster::Reply TestMaster::Listen(std::chrono::milliseconds wait,
                                     std::chrono::milliseconds quiet) {
    Reply reply;
    reply.sent = Clock::now();
    std::chrono::microseconds timeout = wait;
    while (port_.WaitReadable(timeout) == serial::WaitResult::Readable) {
        std::uint8_t buffer[512];
        auto n = port_.Read(buffer, sizeof buffer);
        if (!n || n.value() == 0)
            break;
        reply.chunks.push_back({Clock::now(), Bytes(buffer, buffer + n.value())});
        timeout = quiet;
    }
    return reply;
}

Bytes TestMaster::AskFor(const Bytes& request, std::size_t length, std::chrono::milliseconds wait) {
    port_.Purge(true, false);
    port_.Write(request.data(), request.size(), std::chrono::milliseconds(1000));
    const auto deadline = Clock::now() + wait;
    Bytes got;
    while (got.size() < length) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0 || port_.WaitReadable(left) != serial::WaitResult::Readable)
            break;
        std::uint8_t buffer[512];
        auto n = port_.Read(buffer, std::min(sizeof buffer, length - got.size()));
        if (!n || n.value() == 0)
            break;
        got.insert(got.end(), buffer, buffer + n.value());
    }
    return got;
}

}  // namespace simtest
