#include "network_device.h"

#include <algorithm>
#include <cstring>

#include "rfc2217.h"

namespace serial {
namespace {

constexpr std::chrono::milliseconds kCommandTimeout{1000};

// What SaveState keeps: the line as this end last set it, when it set one.
struct NetworkState {
    bool known;
    LineSettings settings;
};

}  // namespace

NetworkDevice::NetworkDevice()
    : negotiator_({telnet::kBinary, telnet::kComPortOption, telnet::kSuppressGoAhead},
                  {telnet::kBinary, telnet::kSuppressGoAhead}) {}

NetworkDevice::~NetworkDevice() {
    Close();
}

Status NetworkDevice::Open(const std::string& name) {
    Close();
    const std::optional<NetworkAddress> address = ParseNetworkAddress(name);
    if (!address) {
        return Status::Fail(name +
                                " is not a valid address (tcp://HOST:PORT or "
                                "rfc2217://HOST:PORT)",
                            Failure::NotFound);
    }
    if (Status s = socket_.Connect(address->host, address->port, kConnectTimeout, name); !s)
        return s;
    name_ = name;
    address_ = *address;
    {
        std::lock_guard lock(receiveMutex_);
        decoder_.Reset();
        negotiator_ =
            telnet::Negotiator({telnet::kBinary, telnet::kComPortOption, telnet::kSuppressGoAhead},
                               {telnet::kBinary, telnet::kSuppressGoAhead});
        data_.clear();
        peerGone_.reset();
        modemLines_.reset();
    }
    settings_.reset();
    if (Telnet()) {
        // The server learns at once that this end speaks binary and the COM port option; the
        // settings that follow travel behind these requests on the same stream.
        std::vector<std::uint8_t> start;
        {
            std::lock_guard lock(receiveMutex_);
            start = negotiator_.Start();
        }
        if (Status s = SendRaw(start); !s) {
            socket_.Close();
            return s;
        }
    }
    return Status::Ok();
}

void NetworkDevice::Close() {
    socket_.Close();
}

bool NetworkDevice::IsOpen() const {
    return socket_.IsOpen();
}

Status NetworkDevice::NotOnRawTcp(const std::string& what) const {
    return Status::Fail(
        what + " is not possible over raw TCP: " + name_ + " runs the line as the server is set",
        Failure::LineFixed);
}

Status NetworkDevice::SendRaw(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(sendMutex_);
    const WriteResult sent = socket_.Send(bytes.data(), bytes.size(), kCommandTimeout);
    return sent.status();
}

Status NetworkDevice::Configure(const LineSettings& settings) {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    if (!Telnet())
        return NotOnRawTcp("setting the line");
    if (Status s = SendRaw(rfc2217::LineRequests(settings)); !s)
        return s;
    settings_ = settings;
    return Status::Ok();
}

Result<LineSettings> NetworkDevice::CurrentSettings() const {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    if (!Telnet())
        return NotOnRawTcp("reading the line settings");
    if (!settings_)
        return Status::Fail("the line of " + name_ + " has not been set yet");
    return *settings_;
}

Status NetworkDevice::SetDtr(bool on) {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    if (!Telnet())
        return NotOnRawTcp("setting DTR");
    const std::uint8_t value[] = {on ? rfc2217::kDtrOn : rfc2217::kDtrOff};
    return SendRaw(rfc2217::Request(rfc2217::kSetControl, value));
}

Status NetworkDevice::SetRts(bool on) {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    if (!Telnet())
        return NotOnRawTcp("setting RTS");
    const std::uint8_t value[] = {on ? rfc2217::kRtsOn : rfc2217::kRtsOff};
    return SendRaw(rfc2217::Request(rfc2217::kSetControl, value));
}

Status NetworkDevice::SetRs485Direction(bool on) {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    if (!on)
        return Status::Ok();
    return Status::Fail(name_ +
                            " is a serial server on the network, which switches the RS-485 "
                            "direction of its line itself",
                        Failure::Rs485Unsupported);
}

Result<ModemLines> NetworkDevice::ModemStatus() const {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    if (!Telnet())
        return NotOnRawTcp("reading the modem lines");
    // As last reported: taking input in here could leave it where a waiting reader, whose
    // socket would then be empty, does not look.
    std::lock_guard lock(receiveMutex_);
    if (!modemLines_)
        return Status::Fail(name_ + " has not reported its modem lines");
    return *modemLines_;
}

bool NetworkDevice::PumpLocked() const {
    if (peerGone_)
        return false;
    std::uint8_t chunk[4096];
    for (;;) {
        const Result<std::size_t> n = socket_.Receive(chunk, sizeof chunk);
        if (!n) {
            peerGone_ = Status::Fail(name_ + " was disconnected (" + n.reason() + ")",
                                     Failure::Disconnected);
            return false;
        }
        if (n.value() == 0)
            return true;
        const std::span<const std::uint8_t> got(chunk, n.value());
        if (!Telnet()) {
            data_.insert(data_.end(), got.begin(), got.end());
            continue;
        }
        std::vector<telnet::Event> events;
        decoder_.Feed(got, data_, events);
        std::vector<std::uint8_t> answers;
        for (const telnet::Event& event : events) {
            if (event.kind == telnet::Event::Kind::Subnegotiation) {
                // The server's notice of its modem lines; its answers to the settings confirm
                // what was sent and need nothing more.
                if (event.option == telnet::kComPortOption && event.payload.size() == 2 &&
                    event.payload[0] == rfc2217::kNotifyModemState + rfc2217::kServerOffset) {
                    modemLines_ = rfc2217::ModemLinesOfState(event.payload[1]);
                }
                continue;
            }
            const std::vector<std::uint8_t> answer = negotiator_.Answer(event);
            answers.insert(answers.end(), answer.begin(), answer.end());
        }
        if (!answers.empty()) {
            std::lock_guard lock(sendMutex_);
            socket_.Send(answers.data(), answers.size(), kCommandTimeout);
        }
    }
}

Result<std::size_t> NetworkDevice::BytesWaiting() const {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    std::lock_guard lock(receiveMutex_);
    PumpLocked();
    return data_.size();
}

Result<std::size_t> NetworkDevice::Read(std::uint8_t* buffer, std::size_t maxBytes) {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    std::lock_guard lock(receiveMutex_);
    if (data_.size() < maxBytes)
        PumpLocked();
    if (data_.empty() && peerGone_)
        return *peerGone_;
    const std::size_t n = std::min(maxBytes, data_.size());
    std::copy_n(data_.begin(), n, buffer);
    data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

WriteResult NetworkDevice::Write(const std::uint8_t* data, std::size_t count,
                                 std::chrono::milliseconds timeout) {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    std::lock_guard lock(sendMutex_);
    if (!Telnet())
        return socket_.Send(data, count, timeout);
    std::vector<std::uint8_t> escaped;
    escaped.reserve(count + count / 8);
    telnet::AppendEscaped(std::span<const std::uint8_t>(data, count), escaped);
    const WriteResult sent = socket_.Send(escaped.data(), escaped.size(), timeout);
    if (sent)
        return count;
    // Line bytes whose whole escaped form the system took.
    std::size_t taken = 0;
    for (std::size_t used = 0; taken < count; ++taken) {
        used += data[taken] == telnet::kIac ? 2 : 1;
        if (used > sent.written())
            break;
    }
    return {sent.status(), taken};
}

Status NetworkDevice::Drain() {
    // Sent bytes are in the system's hands; when they leave the server's port is the
    // server's affair.
    return IsOpen() ? Status::Ok() : Status::Fail("the port is not open");
}

Status NetworkDevice::Purge(bool input, bool output) {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    if (input) {
        std::lock_guard lock(receiveMutex_);
        PumpLocked();
        data_.clear();
    }
    if (Telnet() && (input || output)) {
        const std::uint8_t which[] = {input && output ? rfc2217::kPurgeBoth
                                      : input         ? rfc2217::kPurgeReceive
                                                      : rfc2217::kPurgeTransmit};
        return SendRaw(rfc2217::Request(rfc2217::kPurgeData, which));
    }
    return Status::Ok();
}

WaitResult NetworkDevice::WaitReadable(std::chrono::microseconds timeout) {
    if (!IsOpen())
        return WaitResult::Error;
    using Clock = std::chrono::steady_clock;
    const bool forever = timeout.count() < 0;
    const auto deadline = Clock::now() + (forever ? std::chrono::microseconds(0) : timeout);
    for (;;) {
        {
            std::lock_guard lock(receiveMutex_);
            if (!data_.empty())
                return WaitResult::Readable;
            if (peerGone_)
                return WaitResult::Error;
        }
        std::chrono::microseconds left(-1);
        if (!forever) {
            left = std::max(
                std::chrono::microseconds(0),
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()));
        }
        const WaitResult r = socket_.WaitReadable(left);
        if (r != WaitResult::Readable)
            return r;
        // Telnet commands alone are no input: take them in and wait on.
        std::lock_guard lock(receiveMutex_);
        PumpLocked();
        if (data_.empty() && !peerGone_ && !forever && Clock::now() >= deadline)
            return WaitResult::Timeout;
    }
}

void NetworkDevice::Interrupt() {
    socket_.Interrupt();
}

Result<SavedState> NetworkDevice::SaveState() const {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    NetworkState record{settings_.has_value(), settings_.value_or(LineSettings{})};
    SavedState state;
    state.bytes.resize(sizeof record);
    std::memcpy(state.bytes.data(), &record, sizeof record);
    return state;
}

Status NetworkDevice::RestoreState(const SavedState& state) {
    if (!IsOpen())
        return Status::Fail("the port is not open");
    // A server's line as found is not known here: there is nothing to put back.
    if (state.bytes.size() != sizeof(NetworkState))
        return Status::Ok();
    NetworkState record{};
    std::memcpy(&record, state.bytes.data(), sizeof record);
    if (!record.known || !Telnet())
        return Status::Ok();
    return Configure(record.settings);
}

}  // namespace serial
