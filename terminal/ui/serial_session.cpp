#include "serial_session.h"

#include <QTimer>

#include "codec/escape_codec.h"
#include "port/failure_text.h"
#include "port_receiver.h"
#include "port_sender.h"
#include "serial/network_address.h"
#include "settings/terminal_settings.h"

namespace skelmar {
namespace {

// Received bytes taken in one go before the owner's thread gets to do anything else.
constexpr std::size_t kReceiveBudget = 64 * 1024;
// How often a lost port is looked for.
constexpr int kLookMs = 300;
// A serial server on the network is asked again every 2 s: each try may take a connect timeout.
constexpr int kNetworkLookMs = 2000;

}  // namespace

SerialSession::SerialSession(QObject* parent)
    : QObject(parent),
      port_(std::make_unique<TOrnComm>()),
      lookTimer_(new QTimer(this)),
      readBuffer_(kFrameBufferSize) {
    // Both threads only say that something is there; it is taken on this object's thread.
    receiver_ = std::make_unique<PortReceiver>(*port_, [this] {
        QMetaObject::invokeMethod(
            this, [this] { ReceiveData(true); }, Qt::QueuedConnection);
    });
    sender_ = std::make_unique<PortSender>(*port_, [this] {
        QMetaObject::invokeMethod(
            this, [this] { WriteDone(); }, Qt::QueuedConnection);
    });
    connect(lookTimer_, &QTimer::timeout, this, &SerialSession::Look);
}

SerialSession::~SerialSession() {
    // A connect to a serial server still going uses the port: it ends within its timeout.
    if (connector_.joinable())
        connector_.join();
    sender_->Stop();
    receiver_->Stop();
    if (state_ == State::Open)
        port_->RestorePortState(saved_);
}

bool SerialSession::IsOpen() const {
    // While a connect goes on, the port belongs to the connecting thread.
    return state_ == State::Open && port_->Active();
}

void SerialSession::SetState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    emit StateChanged();
}

void SerialSession::Open(const LineRequest& request) {
    if (state_ == State::Connecting)
        return;
    lookTimer_->stop();  // the port is taken in hand
    if (state_ == State::Open)
        CloseNow();
    request_ = request;
    OpenNow(false);
}

void SerialSession::OpenNow(bool quiet) {
    if (serial::IsNetworkName(request_.port)) {
        SetState(State::Connecting);
        connector_ = std::thread([this, name = request_.port, quiet] {
            const bool opened = port_->Open(name);
            QMetaObject::invokeMethod(
                this, [this, opened, quiet] { ConnectDone(opened, quiet); }, Qt::QueuedConnection);
        });
        return;
    }
    const int com = ComPortIndex(request_.port);
    const bool opened = com >= 0 ? port_->Open(com + 1) : port_->Open(request_.port);
    if (!opened) {
        if (!quiet)
            emit OpenFailed(OpenFailure::NotOpened, DescribePortFailure(port_->LastError()));
        return;
    }
    Opening(quiet);
}

void SerialSession::ConnectDone(bool opened, bool quiet) {
    if (connector_.joinable())
        connector_.join();
    if (state_ != State::Connecting)
        return;  // closed meanwhile
    if (!opened) {
        SetState(State::Closed);
        if (!quiet)
            emit OpenFailed(OpenFailure::NotOpened, DescribePortFailure(port_->LastError()));
        return;
    }
    Opening(quiet);
}

// The port has just been opened; quiet when it is a reopening, which tells no failure.
void SerialSession::Opening(bool quiet) {
    if (const std::optional<OpenFailure> failure = Configure()) {
        SetState(State::Closed);
        if (!quiet)
            emit OpenFailed(*failure, {});
        return;
    }
    receiver_->Start();
    lookTimer_->stop();
    SetState(State::Open);
    emit Opened(quiet);
}

std::optional<SerialSession::OpenFailure> SerialSession::Configure() {
    port_->BackupPortState(saved_);
    const auto fail = [this](OpenFailure failure) {
        port_->RestorePortState(saved_);
        port_->Close();
        return failure;
    };
    if (!request_.baudRate)
        return fail(OpenFailure::BaudRateInvalid);
    port_->SetBaudRate(*request_.baudRate, false);
    port_->SetDataBits(request_.dataBits, false);
    port_->SetParity(request_.parity, false);
    port_->SetStopBits(request_.stopBits, false);
    if (!port_->ApplyState())
        return fail(OpenFailure::SettingsRefused);
    // DTR and RTS are driven here and when they are changed, never again with the settings.
    port_->SetDTR(request_.dtr);
    port_->SetRTS(request_.rts);
    return std::nullopt;
}

void SerialSession::Close() {
    lookTimer_->stop();
    if (connector_.joinable())
        connector_.join();
    CloseNow();
}

void SerialSession::CloseNow() {
    sender_->Stop();  // its outcome stays for Abort
    receiver_->Stop();
    if (state_ == State::Open)
        port_->RestorePortState(saved_);
    port_->Close();
    SetState(State::Closed);
}

SerialSession::Change SerialSession::SetBaudRate(std::int32_t value) {
    request_.baudRate = value;
    if (!IsOpen())
        return Change::Stored;
    if (port_->LineFixed())
        return Change::LineFixed;
    return port_->SetBaudRate(value, true) ? Change::Applied : Change::Refused;
}

SerialSession::Change SerialSession::SetDataBits(std::uint8_t value) {
    request_.dataBits = value;
    if (!IsOpen())
        return Change::Stored;
    return port_->SetDataBits(value, true) ? Change::Applied : Change::Refused;
}

SerialSession::Change SerialSession::SetParity(std::uint8_t code) {
    request_.parity = code;
    if (!IsOpen())
        return Change::Stored;
    return port_->SetParity(code, true) ? Change::Applied : Change::Refused;
}

SerialSession::Change SerialSession::SetStopBits(std::uint8_t code) {
    request_.stopBits = code;
    if (!IsOpen())
        return Change::Stored;
    return port_->SetStopBits(code, true) ? Change::Applied : Change::Refused;
}

void SerialSession::SetDTR(bool on) {
    request_.dtr = on;
    if (IsOpen())
        port_->SetDTR(on);
}

void SerialSession::SetRTS(bool on) {
    request_.rts = on;
    if (IsOpen())
        port_->SetRTS(on);
}

void SerialSession::SetReconnect(bool on) {
    reconnect_ = on;
    if (!on)
        lookTimer_->stop();
}

bool SerialSession::Looking() const {
    return lookTimer_->isActive();
}

void SerialSession::Look() {
    if (state_ == State::Connecting)
        return;  // the last try is still connecting
    // Opened by hand meanwhile, or another port chosen: nothing to come back to.
    if (state_ == State::Open || (stillWanted && !stillWanted(request_.port))) {
        lookTimer_->stop();
        return;
    }
    OpenNow(true);  // not back yet, or back: Opening stops the looking
}

std::optional<serial::ModemLines> SerialSession::ModemStatus() const {
    if (state_ == State::Connecting)
        return std::nullopt;
    return port_->ModemStatus();
}

void SerialSession::Write(std::vector<std::uint8_t> bytes) {
    sender_->Send(std::move(bytes));
}

std::optional<FrameOutcome> SerialSession::Abort() {
    sender_->Stop();
    return sender_->TakeOutcome();
}

void SerialSession::WriteDone() {
    // Nothing to take when Abort took it already.
    const std::optional<FrameOutcome> outcome = sender_->TakeOutcome();
    if (outcome)
        emit Written(*outcome);
}

void SerialSession::ReceiveData(bool woken) {
    if (!IsOpen())
        return;
    if (receiver_->DeviceFailed()) {
        port_->NoteDisconnected();
        LineLost();
        return;
    }
    std::vector<std::uint8_t> batch;
    bool drained = false;
    while (batch.size() < kReceiveBudget) {
        std::size_t count = 0;
        if (!port_->Read(readBuffer_.data(), readBuffer_.size(), count)) {
            drained = true;
            break;
        }
        batch.insert(batch.end(), readBuffer_.begin(),
                     readBuffer_.begin() + static_cast<std::ptrdiff_t>(count));
    }
    const Clock::time_point arrival = receiver_->ArrivalTime();
    // Woken for input that brought nothing: on a hung-up line that wake-up would come again
    // at once, for ever; find out whether the line is gone.
    if (drained && woken && batch.empty() && port_->LineLost()) {
        LineLost();
        return;
    }
    if (drained) {
        receiver_->Rearm();
    } else {
        // More is waiting: take it after the owner's thread has had a chance to do its work.
        QMetaObject::invokeMethod(
            this, [this] { ReceiveData(false); }, Qt::QueuedConnection);
    }
    if (batch.empty())
        return;
    counters_.receivedBytes += batch.size();
    emit Received(batch, arrival);
}

void SerialSession::LineLost() {
    const CoreText reason = DescribePortFailure(port_->LastError());
    CloseNow();
    ++counters_.errors;
    // A USB adapter plugged in again comes back under its name: it is reopened as it was.
    if (reconnect_)
        lookTimer_->start(serial::IsNetworkName(request_.port) ? kNetworkLookMs : kLookMs);
    emit Lost(reason);
}

}  // namespace skelmar
