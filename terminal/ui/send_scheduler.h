#pragma once

// What goes out on the line, and when: frames pressed (the send area, a quick send), the send
// area again every period, a sequence of quick sends with waits, and a file in pieces. The line
// carries one write at a time; frames pressed meanwhile wait their turn.
//
// Plain C++ that neither waits nor starts a thread: the line is handed writes and answers
// with Written, and time comes from the clock it is given, so that a test runs it on a
// clock of its own. Its owner wakes it with Tick at the time it asks for (Listener::WakeAt).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codec/frame.h"
#include "frame_outcome.h"
#include "quick_sends.h"
#include "traffic_counters.h"

namespace skelmar {

// Frames pressed while one is going out wait for it, in order, at most this many.
inline constexpr std::size_t kSendQueueLength = 16;
// A file goes out in pieces this big, so that it can be stopped and its progress shown.
inline constexpr std::size_t kFileChunk = 256;

class SendScheduler {
  public:
    using Clock = std::chrono::steady_clock;
    using Bytes = std::vector<std::uint8_t>;

    // A typed frame made into bytes, or what makes that impossible, worded by the builder.
    struct Built {
        Bytes bytes;
        std::string problem;
    };
    using Builder = std::function<Built(const TypedFrame&)>;

    // The line the bytes go out on.
    class Line {
      public:
        virtual ~Line() = default;
        virtual bool IsOpen() const = 0;
        // Starts a write, which is answered with Written. Never called while one is going out.
        virtual void Write(Bytes bytes) = 0;
        // Ends the write going out at once and tells what became of it; nothing when none is.
        virtual std::optional<FrameOutcome> Abort() = 0;
    };

    // What happened, for the window to show. Each has nothing to do unless overridden.
    class Listener {
      public:
        virtual ~Listener() = default;
        // A frame has gone, whole or in part (write.written of frame.size(); possibly none),
        // with the input mode it was typed in.
        virtual void FrameSent(const FrameOutcome& /*outcome*/, bool /*hexMode*/) {}
        // A frame did not go out whole while the line stayed open: worth a message.
        virtual void FrameFailed(const FrameOutcome& /*outcome*/) {}
        // Frames that waited behind one that failed, or for a port now closed, do not go.
        virtual void QueueDropped(std::size_t /*count*/) {}
        // A frame of a running sequence or of the periodic send could not be built; that one
        // has stopped (SequenceRunning, PeriodicStopped follow).
        virtual void NotBuilt(const std::string& /*problem*/) {}
        virtual void PeriodicStopped() {}
        virtual void SequenceRunning(bool /*running*/) {}
        virtual void FileProgress(std::size_t /*sent*/, std::size_t /*total*/) {}
        // The peer holds the line back; the file waits (told once until it moves again).
        virtual void FileStalled() {}
        // The file's end: all of it, or how much went before it stopped. last is the write
        // that ended it, when one did.
        virtual void FileFinished(std::size_t /*sent*/, std::size_t /*total*/,
                                  const FrameOutcome* /*last*/) {}
        // A write is going out: "发送" waits meanwhile.
        virtual void LineBusy(bool /*busy*/) {}
        // When Tick is wanted next; nothing when no time is waited for.
        virtual void WakeAt(std::optional<Clock::time_point> /*when*/) {}
    };

    // What became of a frame pressed.
    enum class SendAnswer {
        Started,     // on the line now
        Queued,      // waits for the writes before it
        PortClosed,  // built, but the port is closed: nothing goes (the window shows it anyway)
        NotBuilt,    // problem says why
        FileGoing,   // a file is going out, which may take minutes: refused
        QueueFull,   // kSendQueueLength frames wait already: refused
    };
    struct SendReply {
        SendAnswer answer = SendAnswer::NotBuilt;
        Bytes frame;  // as built, for Started, Queued and PortClosed
        std::string problem;
    };

    enum class SequenceAnswer { Started, PortClosed, EmptySlot, NotBuilt };
    struct SequenceReply {
        SequenceAnswer answer = SequenceAnswer::Started;
        int slot = 0;         // the quick send (1..12) that is empty or cannot be built
        std::string problem;  // why it cannot be built
    };

    enum class FileAnswer { Started, PortClosed, Busy, Empty };

    // counters: the sent side is counted there (bytes, frames, failed or cut-short sends).
    SendScheduler(Line& line, Listener& listener, Builder build, TrafficCounters& counters,
                  std::function<Clock::time_point()> now = Clock::now);

    SendReply Send(const TypedFrame& frame);

    // Sends the frame source gives now and then every period, built afresh each time, until
    // stopped. A turn that finds a write going out is skipped; a closed port, a frame that
    // cannot be built or a send that fails stops it. The reply is the first frame's.
    SendReply StartPeriodic(std::chrono::milliseconds period, std::function<TypedFrame()> source);
    // From now on: the next turn comes one new period from now.
    void SetPeriod(std::chrono::milliseconds period);
    void StopPeriodic();
    bool PeriodicRunning() const { return periodicSource_ != nullptr; }

    // Runs the steps with the quick sends as they are now, once or looped (LoopedSteps). Every
    // slot the steps name is checked first: nothing goes unless all can. A frame goes when
    // the line is free; a wait counts from when the frame before it has gone out.
    SequenceReply StartSequence(const std::vector<SequenceStep>& steps,
                                const std::vector<QuickSend>& sends, bool repeat);
    // Whether it starts over at its end: takes effect there.
    void SetSequenceRepeat(bool repeat);
    void StopSequence();
    bool SequenceRunning() const { return sequenceRunning_; }

    // Sends the bytes in pieces of kFileChunk. A piece the peer does not take in time is sent
    // again (the peer holds the line back) until it goes or StopFile; any other failure ends
    // the file.
    FileAnswer SendFile(Bytes data);
    void StopFile();
    bool SendingFile() const { return fileSending_; }

    // The line's answer to Write.
    void Written(FrameOutcome outcome);
    // The port is being closed: the write going out is abandoned and told, frames waiting are
    // dropped, and the periodic send, a sequence and a file stop. Gives the frame the closing
    // cut short, when it was a frame that did not go out whole.
    std::optional<FrameOutcome> Closing();
    // The time asked for has come.
    void Tick();

    // A write is going out, a file is, or frames wait.
    bool Sending() const { return lineBusy_ || fileSending_ || !queued_.empty(); }

  private:
    struct Pending {
        Bytes bytes;
        bool hexMode = false;
    };
    void Start(Pending frame);
    void FrameWritten(const FrameOutcome& outcome);
    void FileWritten(const FrameOutcome& outcome);
    void WriteFilePiece();
    void FinishFile(const FrameOutcome* last);
    void DropQueued();
    SendReply PeriodicTurn();
    void StopPeriodicAndTell();
    void RunSequence();
    void StopSequenceAndTell();
    // Tells the listener when to wake next, when that changed or always.
    void UpdateWake(bool always);

    Line& line_;
    Listener& listener_;
    Builder build_;
    TrafficCounters& counters_;
    std::function<Clock::time_point()> now_;

    bool lineBusy_ = false;
    bool sendingHex_ = false;  // the input mode of the frame going out
    std::deque<Pending> queued_;

    std::function<TypedFrame()> periodicSource_;
    Clock::duration period_{};
    Clock::time_point periodicDue_;

    bool sequenceRunning_ = false;
    std::vector<SequenceStep> steps_;
    bool repeat_ = false;
    std::vector<TypedFrame> slots_;  // the quick sends as they were when it started
    std::size_t step_ = 0;
    std::optional<Clock::time_point> sequenceDue_;  // a wait in progress

    bool fileSending_ = false;
    Bytes file_;
    std::size_t fileSent_ = 0;
    bool fileStalled_ = false;

    std::optional<Clock::time_point> wake_;
};

}  // namespace skelmar
