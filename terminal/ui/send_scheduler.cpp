#include "send_scheduler.h"

#include <algorithm>

namespace skelmar {

SendScheduler::SendScheduler(Line& line, Listener& listener, Builder build,
                             TrafficCounters& counters, std::function<Clock::time_point()> now)
    : line_(line),
      listener_(listener),
      build_(std::move(build)),
      counters_(counters),
      now_(std::move(now)) {}

SendScheduler::SendReply SendScheduler::Send(const TypedFrame& typed) {
    // A frame waits behind frames, which take moments; behind a file, which may take minutes,
    // it would go out long after the key was pressed.
    if (fileSending_)
        return {SendAnswer::FileGoing, {}, {}};
    if (line_.IsOpen() && Sending() && queued_.size() >= kSendQueueLength)
        return {SendAnswer::QueueFull, {}, {}};
    Built built = build_(typed);
    if (!built.problem.empty() || built.bytes.empty())
        return {SendAnswer::NotBuilt, {}, std::move(built.problem)};
    SendReply reply{SendAnswer::Started, built.bytes, {}};
    if (!line_.IsOpen()) {
        reply.answer = SendAnswer::PortClosed;
        return reply;
    }
    // Built now, it goes as it was when pressed, whatever changes before its turn.
    Pending frame{std::move(built.bytes), typed.hexMode};
    if (Sending()) {
        queued_.push_back(std::move(frame));
        reply.answer = SendAnswer::Queued;
    } else {
        Start(std::move(frame));
    }
    return reply;
}

void SendScheduler::Start(Pending frame) {
    sendingHex_ = frame.hexMode;
    lineBusy_ = true;
    line_.Write(std::move(frame.bytes));
    listener_.LineBusy(true);
}

void SendScheduler::Written(FrameOutcome outcome) {
    if (!lineBusy_)
        return;  // Closing or StopFile took it already
    lineBusy_ = false;
    listener_.LineBusy(false);
    if (fileSending_)
        FileWritten(outcome);
    else
        FrameWritten(outcome);
    UpdateWake(false);
}

void SendScheduler::FrameWritten(const FrameOutcome& outcome) {
    const std::size_t written = outcome.write.written;
    counters_.sentBytes += written;
    counters_.sentFrames += written > 0 ? 1 : 0;
    // Once per frame: cut short, or failed after its last byte.
    counters_.errors += written < outcome.frame.size() || !outcome.write.ok() ? 1 : 0;
    listener_.FrameSent(outcome, sendingHex_);
    if (outcome.write.ok()) {
        if (!queued_.empty()) {
            Pending next = std::move(queued_.front());
            queued_.pop_front();
            Start(std::move(next));
        } else {
            RunSequence();
        }
        return;
    }
    // What waited behind a frame that did not go out whole would reach the device out of its
    // context; so would the rest of a sequence, and the next periodic turn would fail the same
    // way, with a message each time.
    DropQueued();
    if (sequenceRunning_)
        StopSequenceAndTell();
    if (PeriodicRunning())
        StopPeriodicAndTell();
    listener_.FrameFailed(outcome);
}

void SendScheduler::DropQueued() {
    if (queued_.empty())
        return;
    const std::size_t dropped = queued_.size();
    queued_.clear();
    listener_.QueueDropped(dropped);
}

SendScheduler::SendReply SendScheduler::StartPeriodic(std::chrono::milliseconds period,
                                                      std::function<TypedFrame()> source) {
    periodicSource_ = std::move(source);
    period_ = std::max<Clock::duration>(period, std::chrono::milliseconds(1));
    periodicDue_ = now_() + period_;
    SendReply reply = PeriodicTurn();
    UpdateWake(false);
    return reply;
}

void SendScheduler::SetPeriod(std::chrono::milliseconds period) {
    period_ = std::max<Clock::duration>(period, std::chrono::milliseconds(1));
    if (PeriodicRunning())
        periodicDue_ = now_() + period_;
    UpdateWake(false);
}

void SendScheduler::StopPeriodic() {
    periodicSource_ = nullptr;
    UpdateWake(false);
}

void SendScheduler::StopPeriodicAndTell() {
    periodicSource_ = nullptr;
    listener_.PeriodicStopped();
}

SendScheduler::SendReply SendScheduler::PeriodicTurn() {
    if (!line_.IsOpen()) {
        StopPeriodicAndTell();
        return {SendAnswer::PortClosed, {}, {}};
    }
    if (Sending())
        return {SendAnswer::Queued, {}, {}};  // this turn is skipped
    SendReply reply = Send(periodicSource_());
    // A frame that cannot be built now cannot be built at the next turn either.
    if (reply.answer == SendAnswer::NotBuilt)
        StopPeriodicAndTell();
    return reply;
}

SendScheduler::SequenceReply SendScheduler::StartSequence(const std::vector<SequenceStep>& steps,
                                                          const std::vector<QuickSend>& sends,
                                                          bool repeat) {
    if (!line_.IsOpen())
        return {SequenceAnswer::PortClosed, 0, {}};
    // A sequence that stopped half-way would leave the device in a state nobody asked for.
    if (const int empty = FirstEmptySlot(steps, sends); empty != 0)
        return {SequenceAnswer::EmptySlot, empty, {}};
    for (const SequenceStep& step : steps) {
        if (step.frame == 0)
            continue;
        const Built built = build_(sends[static_cast<std::size_t>(step.frame - 1)].frame);
        if (!built.problem.empty() || built.bytes.empty())
            return {SequenceAnswer::NotBuilt, step.frame, built.problem};
    }
    slots_.clear();
    for (const QuickSend& send : sends)
        slots_.push_back(send.frame);
    steps_ = repeat ? LoopedSteps(steps) : steps;
    repeat_ = repeat;
    step_ = 0;
    sequenceDue_.reset();
    sequenceRunning_ = true;
    listener_.SequenceRunning(true);
    RunSequence();
    UpdateWake(false);
    return {SequenceAnswer::Started, 0, {}};
}

void SendScheduler::SetSequenceRepeat(bool repeat) {
    repeat_ = repeat;
}

void SendScheduler::StopSequence() {
    sequenceRunning_ = false;
    sequenceDue_.reset();
    UpdateWake(false);
}

void SendScheduler::StopSequenceAndTell() {
    sequenceRunning_ = false;
    sequenceDue_.reset();
    listener_.SequenceRunning(false);
}

void SendScheduler::RunSequence() {
    while (sequenceRunning_) {
        // A frame waits for the line; Written comes back here when it is free.
        if (Sending() || !line_.IsOpen())
            return;
        if (sequenceDue_) {
            if (now_() < *sequenceDue_)
                return;  // Tick comes back here
            sequenceDue_.reset();
        }
        if (step_ == steps_.size()) {
            if (!repeat_) {
                StopSequenceAndTell();
                return;
            }
            step_ = 0;
        }
        const SequenceStep step = steps_[step_++];
        if (step.frame == 0) {
            // Counted from now: the frame before has gone out.
            sequenceDue_ = now_() + std::chrono::milliseconds(step.waitMs);
            continue;
        }
        const SendReply reply = Send(slots_[static_cast<std::size_t>(step.frame - 1)]);
        if (reply.answer != SendAnswer::Started) {
            // Built at the start, it may not be now (another text encoding chosen meanwhile).
            StopSequenceAndTell();
            if (!reply.problem.empty())
                listener_.NotBuilt(reply.problem);
            return;
        }
    }
}

SendScheduler::FileAnswer SendScheduler::SendFile(Bytes data) {
    if (!line_.IsOpen())
        return FileAnswer::PortClosed;
    if (Sending())
        return FileAnswer::Busy;
    if (data.empty())
        return FileAnswer::Empty;
    file_ = std::move(data);
    fileSent_ = 0;
    fileSending_ = true;
    fileStalled_ = false;
    listener_.FileProgress(0, file_.size());
    WriteFilePiece();
    return FileAnswer::Started;
}

void SendScheduler::WriteFilePiece() {
    const std::size_t n = std::min(kFileChunk, file_.size() - fileSent_);
    const auto from = file_.begin() + static_cast<std::ptrdiff_t>(fileSent_);
    lineBusy_ = true;
    line_.Write(Bytes(from, from + static_cast<std::ptrdiff_t>(n)));
    listener_.LineBusy(true);
}

void SendScheduler::FileWritten(const FrameOutcome& outcome) {
    // A peer that holds the line back (flow control, a reader that stalls) is waited for until
    // the user stops the file; any other failure ends it.
    const bool stalled = outcome.write.timedOut();
    if ((!outcome.write.ok() && !stalled) || fileSent_ + outcome.write.written >= file_.size()) {
        FinishFile(&outcome);
        return;
    }
    counters_.sentBytes += outcome.write.written;
    fileSent_ += outcome.write.written;
    if (stalled && !fileStalled_)
        listener_.FileStalled();
    fileStalled_ = stalled;
    listener_.FileProgress(fileSent_, file_.size());
    WriteFilePiece();
}

void SendScheduler::StopFile() {
    if (!fileSending_)
        return;
    const std::optional<FrameOutcome> last = line_.Abort();
    if (lineBusy_) {
        lineBusy_ = false;
        listener_.LineBusy(false);
    }
    FinishFile(last ? &*last : nullptr);
    UpdateWake(false);
}

void SendScheduler::FinishFile(const FrameOutcome* last) {
    if (last) {
        counters_.sentBytes += last->write.written;
        fileSent_ += last->write.written;
    }
    const std::size_t sent = fileSent_;
    const std::size_t total = file_.size();
    // Stopped on purpose (停止, or the port closed): not an error.
    if (sent < total && last && !last->abandoned)
        ++counters_.errors;
    fileSending_ = false;
    file_.clear();
    fileSent_ = 0;
    listener_.FileFinished(sent, total, last);
    RunSequence();
}

std::optional<FrameOutcome> SendScheduler::Closing() {
    if (PeriodicRunning())
        StopPeriodicAndTell();
    if (sequenceRunning_)
        StopSequenceAndTell();
    // The line may hold the outcome of a write that has ended but not been told yet.
    const std::optional<FrameOutcome> last = line_.Abort();
    if (lineBusy_) {
        lineBusy_ = false;
        listener_.LineBusy(false);
    }
    std::optional<FrameOutcome> cutShort;
    if (fileSending_) {
        FinishFile(last ? &*last : nullptr);
    } else if (last) {
        // Told before anything that follows the closing.
        const std::size_t written = last->write.written;
        counters_.sentBytes += written;
        counters_.sentFrames += written > 0 ? 1 : 0;
        counters_.errors += written < last->frame.size() ? 1 : 0;
        listener_.FrameSent(*last, sendingHex_);
        if (written < last->frame.size())
            cutShort = last;
    }
    DropQueued();
    UpdateWake(false);
    return cutShort;
}

void SendScheduler::Tick() {
    const Clock::time_point now = now_();
    if (PeriodicRunning() && now >= periodicDue_) {
        // Turns that could not be kept (a busy machine) are not made up.
        while (periodicDue_ <= now)
            periodicDue_ += period_;
        const SendReply reply = PeriodicTurn();
        if (reply.answer == SendAnswer::NotBuilt && !reply.problem.empty())
            listener_.NotBuilt(reply.problem);
    }
    RunSequence();
    // Always: a timer that woke a little early needs setting again for the same time.
    UpdateWake(true);
}

void SendScheduler::UpdateWake(bool always) {
    std::optional<Clock::time_point> wake;
    if (PeriodicRunning())
        wake = periodicDue_;
    if (sequenceRunning_ && sequenceDue_)
        wake = wake ? std::min(*wake, *sequenceDue_) : *sequenceDue_;
    if (!always && wake == wake_)
        return;
    wake_ = wake;
    listener_.WakeAt(wake);
}

}  // namespace skelmar
