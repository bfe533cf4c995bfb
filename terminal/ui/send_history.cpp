#include "send_history.h"

namespace skelmar {

void SendHistory::Add(const std::string& frame) {
    if (!frame.empty() && (frames_.empty() || frames_.back() != frame))
        frames_.push_back(frame);
    if (frames_.size() > limit_)
        frames_.erase(frames_.begin(), frames_.end() - static_cast<std::ptrdiff_t>(limit_));
    cursor_ = frames_.size();
}

std::optional<std::string> SendHistory::Older(const std::string& typing) {
    if (cursor_ == 0)
        return std::nullopt;
    if (cursor_ == frames_.size())
        typing_ = typing;
    return frames_[--cursor_];
}

std::optional<std::string> SendHistory::Newer() {
    if (cursor_ >= frames_.size())
        return std::nullopt;
    ++cursor_;
    return cursor_ == frames_.size() ? typing_ : frames_[cursor_];
}

void SendHistory::SetFrames(std::vector<std::string> frames) {
    frames_.clear();
    for (const std::string& frame : frames)
        Add(frame);
}

}  // namespace skelmar
