#include "line_framer.h"

namespace skelmar {

void LineFramer::SetMode(ReceiveFraming mode, std::chrono::milliseconds gap) {
    if (mode != mode_)
        BreakLine();
    mode_ = mode;
    gap_ = gap;
}

void LineFramer::BreakLine() {
    lineEnded_ = true;
    pendingCr_ = false;
}

std::vector<FramedPiece> LineFramer::Split(std::span<const std::uint8_t> bytes,
                                           Clock::time_point arrival) {
    std::vector<FramedPiece> pieces;
    if (bytes.empty())
        return pieces;
    const bool silenceBefore = seenAny_ && arrival - last_ > gap_;
    seenAny_ = true;
    last_ = arrival;

    switch (mode_) {
        case ReceiveFraming::Classic:
            pieces.push_back({0, bytes.size(), false});
            return pieces;
        case ReceiveFraming::Gaps:
            pieces.push_back({0, bytes.size(), lineEnded_ || silenceBefore});
            lineEnded_ = false;
            return pieces;
        case ReceiveFraming::Lines:
            break;
    }

    std::size_t begin = 0;
    std::size_t i = 0;
    // A CR at the end of the read before: an LF now completes that line end.
    if (pendingCr_) {
        pendingCr_ = false;
        if (bytes[0] == '\n') {
            pieces.push_back({0, 1, false});
            begin = i = 1;
        }
        lineEnded_ = true;
    }
    for (; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        bool ends = false;
        if (b == '\n') {
            ends = true;
        } else if (b == '\r') {
            if (i + 1 < bytes.size()) {
                ends = bytes[i + 1] != '\n';
            } else {
                pendingCr_ = true;  // decided by the next read
            }
        }
        if (ends) {
            pieces.push_back({begin, i + 1, lineEnded_});
            begin = i + 1;
            lineEnded_ = true;
        }
    }
    if (begin < bytes.size()) {
        pieces.push_back({begin, bytes.size(), lineEnded_});
        lineEnded_ = false;
    }
    return pieces;
}

}  // namespace skelmar
