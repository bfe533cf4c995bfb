/*
 * Times single-register reads against a simulated device and sets them beside the shortest time
 * the serial line itself would allow. MeasureRoundTrips starts the device, puts the chosen reader
 * behind one common callable, discards a few warm-up reads, times the rest one by one, and shuts
 * everything down before it works out the figures. The callable may refer to locals of that
 * function, so it is cleared before the link, server and device behind it are closed.
 */
#include "round_trip.h"

#include <algorithm>
#include <vector>

#include "link_session.h"
#include "modbus/register_client.h"
#include "network_server.h"
#include "simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kAddress = 1;
constexpr std::uint16_t kRegister = 1;  // the temperature
constexpr std::size_t kWarmUpReads = 5;
// A function 03 request for one register, and its reply.
constexpr int kRequestCharacters = 8;
// Address, function, byte count, two data bytes and a two-byte CRC.
constexpr int kReplyCharacters = 7;
constexpr int kBitsPerCharacter = 10;

std::chrono::nanoseconds LineTime(int characters, std::uint32_t baudRate) {
    // Multiplying in 64 bits before dividing loses less than a nanosecond: 15 characters at 9600
    // baud give 150 * 10^9 / 9600 = 15,625,000 ns. The baud rate must not be zero.
    return std::chrono::nanoseconds(std::int64_t{characters} * kBitsPerCharacter * 1'000'000'000 /
                                    baudRate);
}

}  // namespace

serial::Result<RoundTripFigures> MeasureRoundTrips(std::uint32_t baudRate, std::size_t reads,
                                                   Reader reader) {
    sim::Simulator device;
    sim::Options options;
    options.profile = "temp-humidity";
    options.address = kAddress;
    options.baudRate = baudRate;
    if (serial::Status started = device.Start(options); !started)
        return serial::Status::Fail("the simulated device did not start: " + started.reason());
    // Declared after the device, so that an early return destroys the reader, client and link
    // before the device they talk to.
    CLink link;
    CRegisterClient client;
    client.SetLink(&link);
    RegisterRead read;
    sim::NetworkServer server;
    if (reader == Reader::Ravelto || reader == Reader::RaveltoOverTcp) {
        std::string port = device.DevicePath();
        if (reader == Reader::RaveltoOverTcp) {
            if (serial::Status listening = server.Start(device.DevicePath(), {}); !listening)
                return listening;
            port = "tcp://127.0.0.1:" + std::to_string(server.Port());
        }
        if (serial::Status opened = OpenLink(link, port, baudRate, kAddress); !opened)
            return opened;
        read = [&client](std::uint16_t& value) { return client.ReadReg16(kRegister, value).ok(); };
    } else {
        serial::Result<RegisterRead> opened =
            OpenLibmodbus(device.DevicePath(), baudRate, kAddress, kRegister);
        if (!opened)
            return opened.status();
        read = opened.value();
    }
    std::uint16_t value = 0;
    // The first exchanges pay for page faults and the first wake-ups of both threads.
    for (std::size_t i = 0; i < kWarmUpReads; ++i)
        read(value);

    RoundTripFigures figures;
    figures.baudRate = baudRate;
    figures.reads = reads;
    std::vector<std::chrono::nanoseconds> times;
    // Reserved up front so that no reallocation falls between timed reads.
    times.reserve(reads);
    for (std::size_t i = 0; i < reads; ++i) {
        const Clock::time_point start = Clock::now();
        const bool ok = read(value);
        const Clock::time_point end = Clock::now();
        // Failed reads are counted but not timed, so a timeout cannot distort the median or the
        // slowest figure.
        if (ok)
            times.push_back(end - start);
        else
            ++figures.failures;
    }
    read = nullptr;  // closes libmodbus's port
    link.Close();
    server.Stop();
    device.Stop();

    figures.turnaround = options.turnaround;
    // Modbus RTU keeps 3.5 characters of silence between frames (a fixed 1.75 ms above 19200
    // baud): the least time before the next request may leave.
    const std::chrono::nanoseconds frameSpace =
        baudRate > 19200 ? std::chrono::nanoseconds(1'750'000) : LineTime(7, baudRate) / 2;
    // At 9600 baud this is 15.625 ms for the 15 characters, plus the turnaround, plus 7.29 / 2 =
    // 3.65 ms of silence.
    figures.lineMinimum =
        LineTime(kRequestCharacters + kReplyCharacters, baudRate) + options.turnaround + frameSpace;
    // With no successful read the median, fastest and slowest stay zero, while the line minimum is
    // still filled in.
    if (times.empty())
        return figures;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    // An even count takes the mean of the middle two: for n = 4, times[1] and times[2].
    figures.median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    figures.fastest = times.front();
    figures.slowest = times.back();
    return figures;
}
