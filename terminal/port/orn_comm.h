#pragma once

// TOrnComm: the serial port of the terminal. A thin object over one device that opens it by
// name, applies the line settings at any moment, drives DTR and RTS, writes a frame and waits
// until it is on the wire, and reads what has arrived. It starts no thread; the window calls
// it from one thread, except that WaitReadable may run on a waiting thread (see there).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "frame_write.h"
#include "serial/serial_device.h"

namespace skelmar {

// The whole state of the device as the terminal found it; kept by the window between
// BackupPortState after opening and RestorePortState before closing.
using SavedPortState = serial::SavedState;

class TOrnComm {
  public:
    TOrnComm();
    ~TOrnComm();  // closes the port
    TOrnComm(const TOrnComm&) = delete;
    TOrnComm& operator=(const TOrnComm&) = delete;

    // Closes whatever was open, then opens COM port n (PortNameForNumber) or the named device,
    // which may be a serial server on the network ("tcp://HOST:PORT", "rfc2217://HOST:PORT":
    // the connect may take up to 3 s, so a window calls it off its own thread).
    // Applies no line settings: the caller sets them next. False leaves the port closed.
    bool Open(int portNumber);
    bool Open(const std::string& name);
    // Waits until the output has gone out, discards both queues and closes. Nothing when closed.
    void Close();

    // Store the value; with apply, return ApplyState, else return true and leave the device
    // alone. A refused value stays stored and goes out with the next successful apply.
    bool SetBaudRate(std::int32_t value, bool apply);
    bool SetDataBits(std::uint8_t value, bool apply);  // 5..8
    bool SetParity(std::uint8_t code, bool apply);     // 0 none, 1 odd, 2 even, 3 mark, 4 space
    bool SetStopBits(std::uint8_t code, bool apply);   // 0 one, 1 one and a half, 2 two
    // Applies the four stored settings with no flow control. A combination the driver refuses
    // returns false and leaves the device as it was. On a raw TCP server the line is the
    // server's: nothing is applied, and the answer is true (LineFixed says why).
    bool ApplyState();
    // True while open on a raw TCP server, whose line settings cannot be set from here.
    bool LineFixed() const { return device_.LineFixed(); }
    // True when the port's name is a serial server on the network.
    bool OnNetwork() const;

    // Store the request and drive the line.
    bool SetDTR(bool on);
    bool SetRTS(bool on);

    // CTS, DSR, DCD and RI as the device reports them; nothing on a device without modem lines
    // (a pseudo-terminal) or when the port is closed.
    std::optional<serial::ModemLines> ModemStatus() const;

    // Received bytes waiting in the driver (0 also when that cannot be asked).
    std::size_t InQueueCount();
    // Writes the frame and waits until the driver has sent it; LastSendTick is taken after
    // that, so a response time measured from it runs from the end of transmission.
    bool Write(const std::uint8_t* buffer, std::size_t count);

    // What became of a frame written with WriteFrame.
    using WriteOutcome = FrameWriteOutcome;
    // Write for a sending thread: touches nothing the window's thread uses (reads and setting
    // changes may go on meanwhile), hands the frame to the driver whole (WriteWholeFrame),
    // counts exactly how many bytes the driver took, and gives up when cancel is set and the
    // output discarded (DiscardOutput) or when timeout has passed (see WriteTimeout). Opening
    // and closing wait until it has returned.
    WriteOutcome WriteFrame(std::span<const std::uint8_t> frame, std::chrono::milliseconds timeout,
                            const std::atomic<bool>& cancel);
    // Discards output the driver still holds, which also ends a WriteFrame waiting for it to go
    // out; may be called from any thread while the port is open.
    void DiscardOutput();
    // How long a frame of count bytes may take at the current baud rate: its line time twice
    // over plus a second, so that a peer that never takes the data cannot hold it for ever.
    std::chrono::milliseconds WriteTimeout(std::size_t count) const;
    // Reads what is queued, at most capacity bytes, without waiting. False with count 0 when
    // nothing is queued.
    bool Read(std::uint8_t* buffer, std::size_t capacity, std::size_t& count);
    // After a wake-up for input that brought no bytes: true when the line is gone (the other
    // end hung up, the adapter was unplugged, the device reports an error), with LastError
    // saying why. A device that is fine answers false and loses nothing.
    bool LineLost();
    // The receiver saw the device go away: remember why, for the message that follows.
    void NoteDisconnected();

    bool BackupPortState(SavedPortState& saved);
    bool RestorePortState(const SavedPortState& saved);

    // The settings the device holds now (after a refusal: the previous ones).
    serial::Result<serial::LineSettings> CurrentLineSettings() const;

    // For event-driven reception: waits until bytes can be read. May run on a waiting thread
    // while the window's thread writes; Interrupt (any thread) wakes it, and must be followed
    // by joining that thread before Close or Open.
    serial::WaitResult WaitReadable(std::chrono::microseconds timeout);
    void Interrupt();

    const std::string& PortName() const { return portName_; }
    std::int32_t BaudRate() const { return baudRate_; }
    std::uint8_t DataBits() const { return dataBits_; }
    std::uint8_t Parity() const { return parity_; }
    std::uint8_t StopBits() const { return stopBits_; }
    bool DTR() const { return dtr_; }
    bool RTS() const { return rts_; }
    bool Active() const { return device_.IsOpen(); }
    // TickCount() when the last write had gone out; the construction time before any write.
    std::uint32_t LastSendTick() const { return lastSendTick_.load(); }
    // Why the last failed operation failed, worded for the person at the screen.
    const std::string& LastError() const { return lastError_; }

  private:
    bool Fail(const std::string& reason);
    std::string DisconnectedReason() const;
    bool Check(const serial::Status& status);

    std::string portName_;
    std::int32_t baudRate_ = 9600;
    std::uint8_t dataBits_ = 8;
    std::uint8_t parity_ = 0;
    std::uint8_t stopBits_ = 0;
    bool dtr_ = false;
    bool rts_ = false;
    serial::SerialDevice device_;  // the handle; open exactly when Active
    // A byte that LineLost read while telling a quiet line from a lost one; Read returns it
    // first.
    std::optional<std::uint8_t> pending_;
    std::atomic<std::uint32_t> lastSendTick_;
    std::string lastError_;
};

}  // namespace skelmar
