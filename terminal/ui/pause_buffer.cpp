#include "pause_buffer.h"

#include <utility>

namespace skelmar {

void PauseBuffer::Take(Chunk chunk, bool keep) {
    const std::size_t room = keep ? limit_ - kept_ : 0;
    if (chunk.bytes.size() > room) {
        dropped_ += chunk.bytes.size() - room;
        chunk.bytes.resize(room);
    }
    if (chunk.bytes.empty())
        return;
    kept_ += chunk.bytes.size();
    chunks_.push_back(std::move(chunk));
}

std::vector<PauseBuffer::Chunk> PauseBuffer::Release() {
    std::vector<Chunk> out = std::move(chunks_);
    chunks_.clear();
    kept_ = 0;
    dropped_ = 0;
    return out;
}

}  // namespace skelmar
