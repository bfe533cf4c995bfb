#pragma once

// The Telnet side of a serial server on the network, without sockets: the decoder that takes
// every byte the peer sends apart into line data, option requests and subnegotiations; the
// option negotiation; and the escaping of data going out. Fed whatever the network delivers,
// split or merged anywhere.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace serial::telnet {

// Telnet commands (RFC 854) and the options these programs speak.
inline constexpr std::uint8_t kIac = 255;
inline constexpr std::uint8_t kDont = 254;
inline constexpr std::uint8_t kDo = 253;
inline constexpr std::uint8_t kWont = 252;
inline constexpr std::uint8_t kWill = 251;
inline constexpr std::uint8_t kSb = 250;
inline constexpr std::uint8_t kSe = 240;
inline constexpr std::uint8_t kBinary = 0;           // RFC 856
inline constexpr std::uint8_t kSuppressGoAhead = 3;  // RFC 858
inline constexpr std::uint8_t kComPortOption = 44;   // RFC 2217

// Something the peer said that is not line data.
struct Event {
    enum class Kind : std::uint8_t { Will, Wont, Do, Dont, Subnegotiation, Command };
    Kind kind = Kind::Command;
    std::uint8_t option = 0;            // the option, or the command byte of a bare command
    std::vector<std::uint8_t> payload;  // a subnegotiation's bytes after the option, unescaped

    friend bool operator==(const Event&, const Event&) = default;
};

// Takes the peer's byte stream apart. IAC IAC is one 0xFF of data; IAC SB ... IAC SE is a
// subnegotiation and never reaches the data. A subnegotiation that runs on beyond
// kMaxSubnegotiation bytes keeps only its start; an IAC inside one that is followed by neither
// IAC nor SE ends it, and the command is taken as such.
class Decoder {
  public:
    static constexpr std::size_t kMaxSubnegotiation = 64;

    void Feed(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& data,
              std::vector<Event>& events);
    void Reset() { *this = Decoder(); }

  private:
    enum class State : std::uint8_t { Data, Iac, Verb, SbOption, SbData, SbIac };
    void EndSubnegotiation(std::vector<Event>& events);

    State state_ = State::Data;
    std::uint8_t verb_ = 0;
    Event sub_;
};

// The option negotiation of RFC 1143 cut down to what these programs need: each side of each
// option is off, on or asked for; a request is answered only when it changes something, so
// two peers never loop.
class Negotiator {
  public:
    // Options this end enables itself (WILL) and options it lets the peer enable (DO).
    Negotiator(std::initializer_list<std::uint8_t> weWill,
               std::initializer_list<std::uint8_t> theyMay);

    // Our own requests, sent once after connecting.
    std::vector<std::uint8_t> Start();
    // The answer to the peer's WILL, WONT, DO or DONT; empty when none is due.
    std::vector<std::uint8_t> Answer(const Event& event);

    bool Local(std::uint8_t option) const { return us_[option] == Q::Yes; }
    bool Remote(std::uint8_t option) const { return him_[option] == Q::Yes; }

  private:
    enum class Q : std::uint8_t { No, Yes, WantYes };
    std::array<Q, 256> us_{};
    std::array<Q, 256> him_{};
    std::array<bool, 256> weWill_{};
    std::array<bool, 256> theyMay_{};
};

// Line data with every 0xFF doubled, appended to out.
void AppendEscaped(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);
// IAC verb option.
std::vector<std::uint8_t> Command(std::uint8_t verb, std::uint8_t option);
// IAC SB option payload IAC SE, the payload escaped.
std::vector<std::uint8_t> Subnegotiation(std::uint8_t option,
                                         std::span<const std::uint8_t> payload);

}  // namespace serial::telnet
