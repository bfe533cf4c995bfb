#include "connection_choice.h"

#include <algorithm>
#include <optional>

#include "address_field.h"
#include "serial/network_address.h"

namespace {

constexpr std::int64_t kLowestBaud = 300;
constexpr std::int64_t kHighestBaud = 4000000;

// A whole number and nothing else (blanks around it aside), or nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::string digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(digits);
}

}  // namespace

const std::vector<std::uint32_t>& OfferedBaudRates() {
    static const std::vector<std::uint32_t> rates = {1200,  2400,  4800,  9600,
                                                     19200, 38400, 57600, 115200};
    return rates;
}

std::vector<std::string> RetryItems() {
    std::vector<std::string> items;
    for (unsigned n = 0; n <= kMaxRetries; ++n)
        items.push_back(std::to_string(n));
    return items;
}

std::uint8_t ParityFromIndex(int index) {
    return index == 1 ? 1 : index == 2 ? 2 : 0;
}

int IndexOfParity(std::uint8_t parity) {
    return parity == 1 ? 1 : parity == 2 ? 2 : 0;
}

std::uint8_t StopBitsFromIndex(int index) {
    return index == 1 ? 2 : 0;
}

int IndexOfStopBits(std::uint8_t stopBits) {
    return stopBits == 2 ? 1 : 0;
}

ConnectionCheck CheckConnectionFields(const ConnectionFields& fields) {
    ConnectionCheck check;
    ConnectionChoice& c = check.choice;
    c.port = fields.port;
    if (c.port.empty()) {
        check.error = "请选择串口";
        return check;
    }
    if (serial::IsNetworkName(c.port) && !serial::ParseNetworkAddress(c.port)) {
        check.error = kNetworkAddressText;
        return check;
    }
    const auto baud = WholeNumber(fields.baudRate);
    if (!baud || *baud < kLowestBaud || *baud > kHighestBaud) {
        check.error = "波特率错误";
        return check;
    }
    c.baudRate = static_cast<std::uint32_t>(*baud);
    c.parity = ParityFromIndex(fields.parityIndex);
    c.stopBits = StopBitsFromIndex(fields.stopBitsIndex);
    const AddressField address = ReadAddressField(fields.address);
    if (address.check != AddressCheck::Ok) {
        check.error = address.check == AddressCheck::Zero ? kAddressZeroText : kAddressRangeText;
        return check;
    }
    c.address = address.address;
    const auto timeout = WholeNumber(fields.timeoutMs);
    if (!timeout || *timeout < kMinReplyTimeout.count() || *timeout > kMaxReplyTimeout.count()) {
        check.error = "超时范围100-5000毫秒";
        return check;
    }
    c.options.replyTimeout = std::chrono::milliseconds(*timeout);
    c.options.retries =
        static_cast<unsigned>(std::clamp(fields.retriesIndex, 0, static_cast<int>(kMaxRetries)));
    const auto gap = WholeNumber(fields.frameGapMs);
    if (!gap || *gap > kMaxFrameGap.count()) {
        check.error = "帧间隔范围0-1000毫秒";
        return check;
    }
    c.options.frameGap = std::chrono::milliseconds(*gap);
    c.rtsDirection = fields.rtsDirection;
    return check;
}

ConnectionFields FieldsOf(const ConnectionChoice& c) {
    ConnectionFields f;
    f.port = c.port;
    f.baudRate = std::to_string(c.baudRate);
    f.parityIndex = IndexOfParity(c.parity);
    f.stopBitsIndex = IndexOfStopBits(c.stopBits);
    f.address = std::to_string(c.address);
    f.timeoutMs = std::to_string(c.options.replyTimeout.count());
    f.retriesIndex = static_cast<int>(c.options.retries);
    f.frameGapMs = std::to_string(c.options.frameGap.count());
    f.rtsDirection = c.rtsDirection;
    return f;
}
