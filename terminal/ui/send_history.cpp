#include "send_history.h"

namespace skelmar {

void SendHistory::Add(const TypedFrame& frame) {
    if (!frame.text.empty() && (frames_.empty() || frames_.back() != frame))
        frames_.push_back(frame);
    if (frames_.size() > limit_)
        frames_.erase(frames_.begin(), frames_.end() - static_cast<std::ptrdiff_t>(limit_));
    cursor_ = frames_.size();
}

std::optional<TypedFrame> SendHistory::Older(const TypedFrame& typing) {
    if (cursor_ == 0)
        return std::nullopt;
    if (cursor_ == frames_.size())
        typing_ = typing;
    return frames_[--cursor_];
}

std::optional<TypedFrame> SendHistory::Newer() {
    if (cursor_ >= frames_.size())
        return std::nullopt;
    ++cursor_;
    return cursor_ == frames_.size() ? typing_ : frames_[cursor_];
}

void SendHistory::SetFrames(std::vector<TypedFrame> frames) {
    frames_.clear();
    for (const TypedFrame& frame : frames)
        Add(frame);
}

}  // namespace skelmar
