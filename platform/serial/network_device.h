#pragma once

// A serial line behind a server on the network, opened by its address (network_address.h):
// raw TCP carries the line's bytes as they are; RFC 2217 wraps them in Telnet and lets this end
// set the remote line. The calls mean what they mean on SerialDevice; what a raw TCP server
// cannot do (set the line, drive or read the modem lines) fails with Failure::LineFixed.
//
// Threading as SerialDevice: Interrupt from any thread; the receiving calls (Read,
// WaitReadable, BytesWaiting, Purge) and the sending calls may run on two threads at once.

#include <mutex>
#include <optional>

#include "network_address.h"
#include "serial_transport.h"
#include "tcp_socket.h"
#include "telnet_codec.h"

namespace serial {

class NetworkDevice final : public SerialTransport {
  public:
    NetworkDevice();
    ~NetworkDevice() override;

    Status Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override;
    const std::string& Name() const override { return name_; }
    // True while open on raw TCP: the speed and format are the server's.
    bool LineFixed() const override {
        return IsOpen() && address_.protocol == NetworkProtocol::RawTcp;
    }

    Status Configure(const LineSettings& settings) override;
    Result<LineSettings> CurrentSettings() const override;
    Status SetDtr(bool on) override;
    Status SetRts(bool on) override;
    // Off is nothing to do; on is refused: the server drives its own line's direction.
    Status SetRs485Direction(bool on) override;
    Result<ModemLines> ModemStatus() const override;
    Result<std::size_t> BytesWaiting() const override;
    Result<std::size_t> Read(std::uint8_t* buffer, std::size_t maxBytes) override;
    WriteResult Write(const std::uint8_t* data, std::size_t count,
                      std::chrono::milliseconds timeout) override;
    Status Drain() override;
    Status Purge(bool input, bool output) override;
    WaitResult WaitReadable(std::chrono::microseconds timeout) override;
    void Interrupt() override;
    Result<SavedState> SaveState() const override;
    Status RestoreState(const SavedState& state) override;
    const SavedState& StateAsFound() const override { return asFound_; }

  private:
    bool Telnet() const { return address_.protocol == NetworkProtocol::Rfc2217; }
    Status NotOnRawTcp(const std::string& what) const;
    Status SendRaw(const std::vector<std::uint8_t>& bytes);
    // Takes what the socket holds into `data_`, answering the server's negotiation on the way;
    // with receiveMutex_ held. False once the connection has ended (peerGone_ says why).
    bool PumpLocked() const;

    std::string name_;
    NetworkAddress address_;
    mutable TcpSocket socket_;
    mutable std::mutex sendMutex_;  // keeps the answers of the receiving side apart from writes

    mutable std::mutex receiveMutex_;
    mutable telnet::Decoder decoder_;
    mutable telnet::Negotiator negotiator_;
    mutable std::vector<std::uint8_t> data_;  // received line data not yet read
    mutable std::optional<Status> peerGone_;  // why the connection ended
    mutable std::optional<ModemLines> modemLines_;
    std::optional<LineSettings> settings_;  // as last set by this end (RFC 2217)
    SavedState asFound_;
};

}  // namespace serial
