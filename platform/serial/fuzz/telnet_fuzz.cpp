// libFuzzer target for the Telnet side of a serial server, which is fed every byte the network
// delivers: the decoder gives the same data and events however the stream is cut, never lets
// a command's bytes into the data, keeps subnegotiations within their bound, and the data a
// peer escaped comes back unchanged; the negotiation answers each request with one command
// at most.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "serial/rfc2217.h"
#include "serial/telnet_codec.h"

namespace {

using serial::telnet::Decoder;
using serial::telnet::Event;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

struct Decoded {
    std::vector<std::uint8_t> data;
    std::vector<Event> events;
};

Decoded Decode(std::span<const std::uint8_t> in, std::size_t piece) {
    Decoded out;
    Decoder decoder;
    for (std::size_t at = 0; at < in.size(); at += piece)
        decoder.Feed(in.subspan(at, std::min(piece, in.size() - at)), out.data, out.events);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 7;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    const Decoded whole = Decode(stream, stream.empty() ? 1 : stream.size());
    const Decoded cut = Decode(stream, piece);
    Require(whole.data == cut.data);
    Require(whole.events == cut.events);
    // Every data byte costs at least one byte of the stream, a 0xFF two.
    std::size_t cost = 0;
    for (std::uint8_t b : whole.data)
        cost += b == serial::telnet::kIac ? 2 : 1;
    Require(cost <= stream.size());

    serial::telnet::Negotiator negotiator(
        {serial::telnet::kBinary, serial::telnet::kComPortOption},
        {serial::telnet::kBinary, serial::telnet::kSuppressGoAhead});
    for (const Event& event : whole.events) {
        Require(event.payload.size() <= Decoder::kMaxSubnegotiation);
        Require(negotiator.Answer(event).size() <= 3);
        if (event.kind == Event::Kind::Subnegotiation && event.payload.size() == 2)
            serial::rfc2217::ModemLinesOfState(event.payload[1]);
    }

    // What this end sends: the stream taken as data, escaped, comes back as it was.
    std::vector<std::uint8_t> escaped;
    serial::telnet::AppendEscaped(stream, escaped);
    const Decoded back = Decode(escaped, piece);
    Require(back.events.empty());
    Require(std::equal(back.data.begin(), back.data.end(), stream.begin(), stream.end()));
    return 0;
}
