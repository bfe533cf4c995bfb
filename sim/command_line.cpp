#include "command_line.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>

#include "frame.h"
#include "profile.h"

namespace sim {
namespace {

bool ToNumber(const std::string& text, unsigned long long max, unsigned long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && out <= max;
}

// "3,17,200": numbers up to 255 separated by commas; what they may be is CheckOptions' call.
bool ToAddresses(const std::string& text, std::vector<std::uint8_t>& out) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        unsigned long long n = 0;
        if (!ToNumber(text.substr(from, comma - from), 255, n))
            return false;
        out.push_back(static_cast<std::uint8_t>(n));
        if (comma == std::string::npos)
            return true;
        from = comma + 1;
    }
}

bool ToRate(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && out >= 0 && out <= 1;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    char two[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X", unsigned{b});
        if (!out.empty())
            out += ' ';
        out += two;
    }
    return out;
}

std::string WallClock(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()) % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(ms.count()));
    return text;
}

}  // namespace

std::string UsageText() {
    return "Usage: ravelto-sim [options]\n"
           "A simulated RS-485 Modbus RTU device on a pseudo-terminal. It prints the path of\n"
           "the device end; open that path (or the --link) in ravelto, skelmar or mbpoll.\n"
           "\n"
           "  --device NAME        device profile (default temp-humidity); see --list\n"
           "  --list               list the profiles and exit\n"
           "  --address N          Modbus address, 1..255 (default 1)\n"
           "  --addresses A,B,...  several devices of the profile on one bus, each answering\n"
           "                       at its own address (1..247) with its own registers; the\n"
           "                       discovery broadcast then gets colliding replies (a frame\n"
           "                       with a wrong CRC), as on a real bus\n"
           "  --baud N             baud rate: 1200 2400 4800 9600 19200 38400 57600 115200\n"
           "                       (default 9600); the device only understands a port set\n"
           "                       to this speed\n"
           "  --turnaround-ms N    delay from the end of a request to the reply (default 5;\n"
           "                       1 with --usb)\n"
           "  --any-speed          understand frames whatever speed the port is set to\n"
           "  --usb                a device behind a port faster than its baud rate, as a\n"
           "                       USB device: it understands whatever speed the port is\n"
           "                       set to and answers as fast as the port takes bytes, with\n"
           "                       no pacing of the request or the reply at the baud rate\n"
           "  --deaf-after-reply-ms N\n"
           "                       the transceiver takes N ms after each reply to listen\n"
           "                       again: a request that begins sooner is lost, unanswered\n"
           "                       (default 0: off)\n"
           "  --echo               the adapter echoes every byte sent to it, before the\n"
           "                       reply, as half-duplex RS-485 adapters do\n"
           "  --noise RATE         damage this fraction of replies (0..1), so their CRC\n"
           "                       fails; the same ones each run\n"
           "  --chaos SEED[:RATE]  a bad line: that fraction of replies (default 0.2) is\n"
           "                       dropped, damaged, truncated, delayed, split, followed by\n"
           "                       stray bytes, refused, duplicated, led by another\n"
           "                       master's frame or sent very late; the same ones for the\n"
           "                       same seed\n"
           "  --chaos-delay-ms N   how late a delayed reply comes (default 600)\n"
           "  --chaos-timeout-ms N the master's reply timeout (default 500): a very late\n"
           "                       reply comes 2 to 5 times that after the request, while\n"
           "                       the device goes on answering the requests that follow\n"
           "  --tcp PORT           also serve the line as a raw TCP serial server on PORT\n"
           "                       (the speed is the device's, as a server's is fixed)\n"
           "  --rfc2217 PORT       also serve the line as an RFC 2217 serial server on PORT;\n"
           "                       the client sets the speed, and the device answers only\n"
           "                       at its own (at any with --usb)\n"
           "  --listen HOST        address the servers listen on (default 127.0.0.1)\n"
           "  --log                print every request and reply in hex with a timestamp\n"
           "  --link PATH          make a symbolic link PATH to the device end\n"
           "  --version            print the version and exit\n"
           "  --help               show this text\n"
           "Runs until interrupted (Ctrl+C) or terminated.\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    bool addressGiven = false;
    std::optional<std::chrono::milliseconds> chaosDelay;
    std::optional<std::chrono::milliseconds> chaosTimeout;
    bool turnaroundGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                c.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        unsigned long long n = 0;
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--list") {
            c.list = true;
        } else if (a == "--log") {
            c.log = true;
        } else if (a == "--any-speed") {
            c.options.checkLineSpeed = false;
        } else if (a == "--usb") {
            c.options.usb = true;
        } else if (a == "--deaf-after-reply-ms") {
            if (!value(v))
                return c;
            if (!ToNumber(v, 60'000, n)) {
                c.error = "the time deaf after a reply must be 0 to 60000 ms, not " + v;
                return c;
            }
            c.options.deafAfterReply = std::chrono::milliseconds(n);
        } else if (a == "--echo") {
            c.options.echo = true;
        } else if (a == "--noise") {
            if (!value(v))
                return c;
            if (!ToRate(v, c.options.noiseRate)) {
                c.error = "the noise rate must be a number from 0 to 1, not " + v;
                return c;
            }
        } else if (a == "--chaos") {
            if (!value(v))
                return c;
            ChaosOptions chaos = c.options.chaos.value_or(ChaosOptions{});
            const std::size_t colon = v.find(':');
            if (!ToNumber(v.substr(0, colon), 0xFFFFFFFFULL, n) ||
                (colon != std::string::npos && !ToRate(v.substr(colon + 1), chaos.rate))) {
                c.error =
                    "--chaos takes a seed and optionally a rate from 0 to 1 (7 or 7:0.3), "
                    "not " +
                    v;
                return c;
            }
            chaos.seed = static_cast<std::uint32_t>(n);
            c.options.chaos = chaos;
        } else if (a == "--chaos-delay-ms") {
            if (!value(v))
                return c;
            if (!ToNumber(v, 60'000, n)) {
                c.error = "the chaos delay must be 0 to 60000 ms, not " + v;
                return c;
            }
            chaosDelay = std::chrono::milliseconds(n);
        } else if (a == "--chaos-timeout-ms") {
            if (!value(v))
                return c;
            if (!ToNumber(v, 60'000, n)) {
                c.error = "the master's timeout must be 0 to 60000 ms, not " + v;
                return c;
            }
            chaosTimeout = std::chrono::milliseconds(n);
        } else if (a == "--addresses") {
            if (!value(v))
                return c;
            c.options.addresses.clear();
            if (!ToAddresses(v, c.options.addresses)) {
                c.error = "--addresses takes addresses 1 to 247 separated by commas, not " + v;
                return c;
            }
        } else if (a == "--device") {
            if (!value(v))
                return c;
            if (!FindProfile(v)) {
                c.error = "no device profile named " + v + " (see --list)";
                return c;
            }
            c.options.profile = v;
        } else if (a == "--address") {
            if (!value(v))
                return c;
            if (!ToNumber(v, 255, n) || n == 0) {
                c.error = "the address must be 1 to 255, not " + v;
                return c;
            }
            c.options.address = static_cast<std::uint8_t>(n);
            addressGiven = true;
        } else if (a == "--baud") {
            if (!value(v))
                return c;
            if (!ToNumber(v, 1'000'000, n) || CodeOfBaudRate(static_cast<std::uint32_t>(n)) == 0) {
                c.error =
                    "the baud rate must be one of 1200 2400 4800 9600 19200 38400 "
                    "57600 115200, not " +
                    v;
                return c;
            }
            c.options.baudRate = static_cast<std::uint32_t>(n);
        } else if (a == "--turnaround-ms") {
            if (!value(v))
                return c;
            if (!ToNumber(v, 60'000, n)) {
                c.error = "the turnaround must be 0 to 60000 ms, not " + v;
                return c;
            }
            c.options.turnaround = std::chrono::milliseconds(n);
            turnaroundGiven = true;
        } else if (a == "--link") {
            if (!value(c.link))
                return c;
        } else if (a == "--tcp" || a == "--rfc2217") {
            if (!value(v))
                return c;
            if (!ToNumber(v, 65535, n) || n == 0) {
                c.error = a + " takes a TCP port 1 to 65535, not " + v;
                return c;
            }
            (a == "--tcp" ? c.tcpPort : c.rfc2217Port) = static_cast<std::uint16_t>(n);
        } else if (a == "--listen") {
            if (!value(c.listenHost))
                return c;
        } else {
            c.error = "unknown option " + a + " (see --help)";
            return c;
        }
    }
    if ((chaosDelay || chaosTimeout) && !c.options.chaos) {
        c.error = std::string(chaosDelay ? "--chaos-delay-ms" : "--chaos-timeout-ms") +
                  " goes with --chaos";
        return c;
    }
    if (chaosDelay)
        c.options.chaos->delay = *chaosDelay;
    if (chaosTimeout)
        c.options.chaos->masterTimeout = *chaosTimeout;
    // A USB device answers within a millisecond unless told to take longer.
    if (c.options.usb && !turnaroundGiven)
        c.options.turnaround = std::chrono::milliseconds(1);
    if (c.tcpPort != 0 && c.tcpPort == c.rfc2217Port) {
        c.error = "--tcp and --rfc2217 need two different ports";
        return c;
    }
    if (addressGiven && !c.options.addresses.empty()) {
        c.error = "--address and --addresses do not go together";
        return c;
    }
    if (serial::Status valid = CheckOptions(c.options); !valid)
        c.error = valid.reason();
    return c;
}

std::string FormatLogEntry(const LogEntry& entry) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + temporary.
    std::string text = WallClock(entry.wallTime);
    text.append(" rx ").append(Hex(entry.request));
    if (entry.echoed)
        text.append("  (echoed)");
    text.append("\n");
    if (entry.reply.empty()) {
        text.append(WallClock(entry.wallTime)).append(" -- ").append(entry.note);
        return text;
    }
    const auto sent =
        entry.wallTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                             entry.replyEnd - entry.received);
    text.append(WallClock(sent)).append(" tx ").append(Hex(entry.reply));
    text.append("  (").append(entry.note).append(")");
    return text;
}

}  // namespace sim
