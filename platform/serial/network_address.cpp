#include "network_address.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace serial {
namespace {

constexpr std::string_view kTcpScheme = "tcp://";
constexpr std::string_view kRfc2217Scheme = "rfc2217://";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char want, char got) {
               return std::tolower(static_cast<unsigned char>(got)) == want;
           });
}

std::optional<std::uint16_t> PortNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    unsigned long value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<unsigned long>(c - '0');
    if (value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

bool IsNetworkName(const std::string& name) {
    return StartsWithNoCase(name, kTcpScheme) || StartsWithNoCase(name, kRfc2217Scheme);
}

std::optional<NetworkAddress> ParseNetworkAddress(const std::string& name) {
    NetworkAddress address;
    std::string_view rest;
    if (StartsWithNoCase(name, kTcpScheme)) {
        rest = std::string_view(name).substr(kTcpScheme.size());
    } else if (StartsWithNoCase(name, kRfc2217Scheme)) {
        address.protocol = NetworkProtocol::Rfc2217;
        rest = std::string_view(name).substr(kRfc2217Scheme.size());
    } else {
        return std::nullopt;
    }
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
            return std::nullopt;
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 2);
    } else {
        const std::size_t colon = rest.rfind(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        host = rest.substr(0, colon);
        rest = rest.substr(colon + 1);
        if (host.find(':') != std::string_view::npos)
            return std::nullopt;  // an IPv6 host needs its brackets
    }
    const std::optional<std::uint16_t> port = PortNumber(rest);
    // A host name, an IPv4 address or an IPv6 address with its zone: nothing else, so that
    // an address stays one word wherever it is stored or shown.
    const bool hostChars = std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' ||
               c == '_' || c == ':' || c == '%';
    });
    if (host.empty() || !port || !hostChars)
        return std::nullopt;
    address.host = std::string(host);
    address.port = *port;
    return address;
}

std::vector<std::string> WithRecentPort(std::vector<std::string> recent, const std::string& name) {
    if (!ParseNetworkAddress(name))
        return recent;
    std::erase(recent, name);
    recent.insert(recent.begin(), name);
    if (recent.size() > kRecentPortCount)
        recent.resize(kRecentPortCount);
    return recent;
}

}  // namespace serial
