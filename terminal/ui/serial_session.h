#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "port/orn_comm.h"
#include "send_scheduler.h"
#include "traffic_counters.h"
#include "translatable.h"

class QTimer;

namespace skelmar {

class PortReceiver;
class PortSender;

// What a port is opened with, and reopened with when it comes back after a loss.
struct LineRequest {
    std::string port;  // "COM3", a device path, or a serial server ("tcp://HOST:PORT")
    // None when the baud rate typed is no number: the device is opened, as always, and then
    // closed again with OpenFailure::BaudRateInvalid, so that a missing device is told first.
    std::optional<std::int32_t> baudRate = 9600;
    std::uint8_t dataBits = 8;  // 5..8
    std::uint8_t parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t stopBits = 0;  // 0 one, 1 one and a half, 2 two
    bool dtr = false;
    bool rts = false;
};

// The terminal's connection to its port, without a window. It opens the port with its line
// settings and puts it back as it found it when it closes; connects a serial server on a
// thread of its own; receives on a waiting thread and writes frames on another (it is the
// send scheduler's line); notices a line that went away, closes it and, when asked, looks
// for it until it comes back and reopens it; and counts what the line carried. What happens
// is reported through its signals, on the thread it lives on.
class SerialSession : public QObject, public SendScheduler::Line {
    Q_OBJECT
  public:
    using Clock = std::chrono::steady_clock;

    enum class State { Closed, Connecting, Open };
    // Why an opening failed: the device could not be opened, the request holds no baud rate,
    // or the driver refused the line settings.
    enum class OpenFailure { NotOpened, BaudRateInvalid, SettingsRefused };
    // What became of a line setting: in force, kept for the next opening, refused by the
    // driver (the previous settings stay), or set by a raw TCP server and not from here.
    enum class Change { Applied, Stored, Refused, LineFixed };

    explicit SerialSession(QObject* parent = nullptr);
    ~SerialSession() override;

    // Opens the port and applies the request. Reported by Opened or OpenFailed: at once, or
    // for a serial server once the connect has ended (Connecting meanwhile, up to 3 s).
    // A lost port is no longer looked for.
    void Open(const LineRequest& request);
    // Puts the port back as found and closes it; a lost port is no longer looked for. A write
    // going out is abandoned, its outcome kept for Abort.
    void Close();

    State CurrentState() const { return state_; }
    bool IsOpen() const override;  // open and configured

    // The settings of the open port, each applied at once; while closed they are kept for the
    // next opening and for a reopening.
    Change SetBaudRate(std::int32_t value);
    Change SetDataBits(std::uint8_t value);
    Change SetParity(std::uint8_t code);
    Change SetStopBits(std::uint8_t code);
    void SetDTR(bool on);
    void SetRTS(bool on);

    // Whether a lost port is looked for (every 300 ms, a serial server every 2 s) and reopened
    // with the request it was opened with.
    void SetReconnect(bool on);
    bool Looking() const;
    // Asked before each look: false when the port is not wanted any more (another one chosen).
    std::function<bool(const std::string& port)> stillWanted;

    // The line for the send scheduler: one write at a time on the sending thread, answered
    // by Written.
    void Write(std::vector<std::uint8_t> bytes) override;
    std::optional<FrameOutcome> Abort() override;

    TOrnComm& Port() { return *port_; }
    const TOrnComm& Port() const { return *port_; }
    const LineRequest& Request() const { return request_; }
    TrafficCounters& Counters() { return counters_; }
    std::optional<serial::ModemLines> ModemStatus() const;

  signals:
    // The connecting, open or closed state changed.
    void StateChanged();
    // Open and receiving; reopened after a loss, or opened as asked.
    void Opened(bool reopened);
    // reason: why the device could not be opened (empty when the settings were refused).
    void OpenFailed(OpenFailure failure, const CoreText& reason);
    // The line went away and the port is closed; when the reconnect is on it is looked for.
    void Lost(const CoreText& reason);
    void Received(const std::vector<std::uint8_t>& bytes, Clock::time_point arrival);
    void Written(const FrameOutcome& outcome);

  private:
    void OpenNow(bool quiet);
    void ConnectDone(bool opened, bool quiet);
    // The request's settings on the port just opened; the failure when it is closed again.
    std::optional<OpenFailure> Configure();
    void Opening(bool quiet);
    void CloseNow();
    void SetState(State state);
    void Look();
    void ReceiveData(bool woken);
    void WriteDone();
    void LineLost();

    std::unique_ptr<TOrnComm> port_;
    std::unique_ptr<PortReceiver> receiver_;
    std::unique_ptr<PortSender> sender_;  // declared after the port: stopped before it goes
    std::thread connector_;               // a serial server being connected
    State state_ = State::Closed;
    LineRequest request_;
    SavedPortState saved_;
    TrafficCounters counters_;
    bool reconnect_ = true;
    QTimer* lookTimer_;
    std::vector<std::uint8_t> readBuffer_;
};

}  // namespace skelmar
