#pragma once

// One connection to a bus: the port, the thread that cuts its bytes into frames, the request
// and reply buffers, the device address requests go to, the reply timeout and retries, and
// the traffic log. The register client, the pages, discovery and the window are handed the
// link they use; several links live side by side.
//
// Exchanges run one at a time on the thread that owns the link's commands: it hands Exchange
// a request and gets back what became of it, the reply included. The receive thread
// publishes frames into the frame ring; nothing else touches the rings.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include "byte_ring.h"
#include "exchange.h"
#include "exchange_outcome.h"
#include "owed_replies.h"
#include "serial_port.h"
#include "traffic_log.h"

inline constexpr std::size_t kLinkBufferSize = 1024;
// A frame ends after this much silence, unless the reply in flight is complete earlier.
// Long enough for USB adapters that deliver a frame in bursts up to 16 ms apart.
inline constexpr std::chrono::milliseconds kFrameSilence{30};

inline constexpr int kNetworkAllowanceMs = 200;
inline constexpr std::chrono::milliseconds kMaxNetworkAllowance{5000};

// What the user chose beside the port and its line settings.
struct LinkOptions {
    // Takes the place of the standard 500 ms; exchanges that wait longer keep their time.
    std::chrono::milliseconds replyTimeout{kStandardReplyTimeoutMs};
    // Further attempts after no reply or a damaged one (never after a device's refusal).
    unsigned retries = 0;
    // Added to every reply timeout when the port is a serial server on the network, for the
    // round trip to the server and its own gathering of the reply.
    std::chrono::milliseconds networkAllowance{kNetworkAllowanceMs};
    // Silence kept before every request beyond the 3.5 characters Modbus RTU asks for, for
    // slaves that take longer to turn their transceiver back to receive.
    std::chrono::milliseconds frameGap{0};

    bool operator==(const LinkOptions&) const = default;
};

inline constexpr std::chrono::milliseconds kMinReplyTimeout{100};
inline constexpr std::chrono::milliseconds kMaxReplyTimeout{5000};
inline constexpr unsigned kMaxRetries = 5;
inline constexpr std::chrono::milliseconds kMaxFrameGap{1000};

class CLink {
  public:
    CLink();
    virtual ~CLink();
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;

    CSerialPort& Port() { return port_; }
    const CSerialPort& Port() const { return port_; }
    // Whether the port is open, for those that must know before any request: the register
    // client, which sends nothing on a closed port (RegisterOutcome::PortClosed), a page that
    // asks the user first or tests the port, the window's status and connection row.
    bool IsOpen() const { return port_.IsOpen(); }
    // Opens the port with the settings given to Port().SetParams; the receive thread starts
    // with the first open. A new port starts with its echo unknown.
    bool Open();
    void Close();

    std::uint8_t Address() const { return address_; }
    void SetAddress(std::uint8_t address) { address_ = address; }
    LinkOptions Options() const;
    void SetOptions(const LinkOptions& options);
    // True once replies were seen to start with the request: the adapter echoes what it
    // sends, and the link strips the echo from every reply.
    bool EchoFiltered() const { return echoFiltered_; }

    TrafficLog& Traffic() { return traffic_; }
    const TrafficLog& Traffic() const { return traffic_; }

    // One request and its reply, judged (ClassifyExchange); no reply in time is
    // ExchangeOutcome::NoReply with an empty reply. A reply is what answers this request: the
    // adapter's echo is stripped, and after a request that went wrong the next one waits
    // until the line is quiet, so a late reply is discarded and never taken for another's.
    // Retries as the options say; the result is the last attempt's.
    ExchangeResult Exchange(std::span<const std::uint8_t> request,
                            const ExchangeTiming& timing = {});
    // The same, once, whatever the retries (discovery tries each speed once).
    ExchangeResult ExchangeOnce(std::span<const std::uint8_t> request,
                                const ExchangeTiming& timing);
    // How long an exchange of this timing waits for its reply (over a network, with the
    // options' allowance added).
    std::chrono::milliseconds ReplyTimeout(const ExchangeTiming& timing) const;

    // The frame ring, for the exchange and for tests.
    // Moves up to maxBytes of published frames into buffer; returns how many.
    std::uint16_t ReadRing(std::uint8_t* buffer, std::uint16_t maxBytes);
    // Waits until a frame is published or the deadline passes, then reads like ReadRing.
    std::uint16_t WaitReadRing(std::uint8_t* buffer, std::uint16_t maxBytes,
                               std::chrono::steady_clock::time_point deadline);
    std::uint16_t FrameBytes();
    std::uint16_t StagedBytes() const { return stagedCount_; }

    // What the staged bytes, the first of which came in at `firstByteAt`, are to the request
    // in flight. While an expectation is set, the receive thread publishes the staged bytes as
    // soon as they form its reply instead of waiting for the line to fall silent, and drops
    // a whole reply that came too early to be one (logged as late). Over a network, when bytes
    // arrive says nothing of when they were on the line: they are judged with
    // `kArrivalUnknown`, which no expectation may find early.
    enum class StagedReply { Incomplete, Complete, Early };
    using ReplyComplete = std::function<StagedReply(
        std::span<const std::uint8_t> staged, std::chrono::steady_clock::time_point firstByteAt)>;
    static constexpr std::chrono::steady_clock::time_point kArrivalUnknown =
        std::chrono::steady_clock::time_point::max();
    void SetReplyExpectation(ReplyComplete isComplete);
    void ClearReplyExpectation() { SetReplyExpectation(nullptr); }

    // Stops and joins the receive thread (the destructor does it too).
    void StopReceiving();

  private:
    using Clock = std::chrono::steady_clock;

    // `ownWaits`: the exchange keeps waits of its own (discovery) and the line's silence
    // before the request is not added.
    ExchangeResult Attempt(std::span<const std::uint8_t> request, const ExchangeTiming& timing,
                           bool ownWaits);
    // Before a request after a damaged or unexpected frame: waits for the line to fall quiet
    // and discards what comes meanwhile.
    void SettleAfterFailure();
    // Before a request whose reply could be taken for one still owed: waits until the owed
    // reply has come or is no longer expected, and discards it.
    void SettleOwedReplies(std::span<const std::uint8_t> request);
    // Before every request: the line quiet for 3.5 characters (at least 1.75 ms above 19200
    // baud) after the last byte sent or received, and the frame gap of the options.
    void KeepSilenceBeforeRequest();
    std::chrono::microseconds SilenceBeforeRequest() const;
    // When `frame` is the late reply to an owed request: logs it as late, learns how late its
    // device answers and says so when that is later than ever before. False for any other.
    bool TakeLateReply(std::span<const std::uint8_t> frame);
    // After an exchange: what its reply showed of the port's pace.
    void LearnPace(ExchangeOutcome outcome, Clock::time_point notBefore, bool droppedEarly,
                   bool behindEcho);
    // Before every request: when bytes are still coming in that no request asked for, waits
    // until they end and discards them.
    void WaitForQuietLine();
    // Strips the adapter's echo of the request from the start of the `n` bytes in rx_; returns
    // how many are left.
    std::uint16_t StripEcho(std::span<const std::uint8_t> request, std::uint16_t n);
    void DiscardFrames(bool late);

    void ReceiveLoop(std::stop_token stop);
    // Returns when the bytes came in.
    Clock::time_point StageBytes(const std::uint8_t* bytes, std::uint32_t n);
    // Publishes the first `count` staged bytes as a frame (all of them by default); the rest
    // stay staged and lead the next frame.
    void PublishStagedFrame(std::uint16_t count = kAllStaged);
    // On a serial line, after a chunk of bytes was staged behind `before` others: publishes
    // the reply the expectation finds at the start of them, and drops what it finds came too
    // early.
    void CheckStagedReply(std::uint16_t before, Clock::time_point chunkAt);
    // Over a network: publishes a complete reply found anywhere in the staged bytes, judged by
    // its shape alone. What came before it is left over from earlier and goes to the log as
    // stray; what came after it stays staged. False when there is none yet.
    bool TakeReplyFromStaged();
    bool ExpectingReply();
    // Receive thread: drops what was staged from the line before the port was reopened.
    void DropStaged();
    static constexpr std::uint16_t kAllStaged = 0xFFFF;

    CSerialPort port_;
    std::atomic<std::uint8_t> address_{0};
    mutable std::mutex optionsMutex_;
    LinkOptions options_;
    std::atomic<bool> echoFiltered_{false};
    TrafficLog traffic_;

    // What the exchange in flight has taken from the frame ring; command thread only.
    std::array<std::uint8_t, kLinkBufferSize> rx_{};

    // Exchange state, on the command thread only.
    bool unsettled_ = false;
    Clock::time_point failedAt_;
    OwedReplies owed_;
    // When the last request's last character left the line, at the line's speed.
    Clock::time_point lastSentEnd_{};
    // The pace this port was seen to have since it was opened: a reply that began no sooner
    // than its request could cross the line (`paceSeen_`), or one that began sooner
    // (`fasterThanBaud_`: USB devices, virtual COM ports, bridges). Only on a port seen to
    // keep its pace, and never faster, is a reply that begins too soon taken for another
    // frame already on its way (a reply sent twice).
    bool paceSeen_ = false;
    bool fasterThanBaud_ = false;

    // The receive side.
    CByteRing stagingRing_;             // receive thread only
    Clock::time_point stagingSince_{};  // receive thread only: when the first staged byte came
    std::atomic<std::uint16_t> stagedCount_{0};
    // Receive thread: when the last reply it handed over began to come in, and how many whole
    // replies it dropped as early.
    std::atomic<Clock::rep> replyBeganAt_{0};
    std::atomic<unsigned> earlyDrops_{0};
    std::atomic<Clock::rep> lastByteAt_{0};  // when the last byte came in
    std::mutex frameMutex_;                  // guards frameRing_
    std::condition_variable frameArrived_;
    CByteRing frameRing_;
    std::mutex expectationMutex_;
    ReplyComplete expectation_;
    std::mutex threadMutex_;
    std::jthread receiveThread_;
};
