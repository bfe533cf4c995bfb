/*
 * Stores samples in a ring of parallel columns: one slot number addresses a time and its value in
 * each series. Until capacity_ is reached Append pushes at the end and head_ stays 0; after that
 * it overwrites the oldest slot and moves head_ on. LowerBound searches by age through Time, which
 * hides the wrap.
 */
#include "trend_history.h"

#include <algorithm>

TrendHistory::TrendHistory(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

std::size_t TrendHistory::AddSeries() {
    // Filling up to the current size keeps the new column's slots in line with times_.
    values_.emplace_back(times_.size(), kTrendGap);
    values_.back().reserve(times_.capacity());
    return values_.size() - 1;
}

void TrendHistory::Append(TrendTime time, std::span<const float> values) {
    // LowerBound's binary search needs times that never decrease.
    if (!times_.empty())
        time = std::max(time, Time(times_.size() - 1));
    const auto valueOf = [&](std::size_t s) { return s < values.size() ? values[s] : kTrendGap; };
    if (times_.size() < capacity_) {
        // Growing: the slots follow the ages, the oldest at 0.
        if (times_.size() == times_.capacity()) {
            // Doubling stops at the capacity: with 86400, room grows from 65536 to 86400, not
            // 131072.
            const std::size_t room =
                std::min(capacity_, std::max<std::size_t>(64, 2 * times_.size()));
            times_.reserve(room);
            for (std::vector<float>& series : values_)
                series.reserve(room);
        }
        times_.push_back(time);
        for (std::size_t s = 0; s < values_.size(); ++s)
            values_[s].push_back(valueOf(s));
        return;
    }
    times_[head_] = time;
    for (std::size_t s = 0; s < values_.size(); ++s)
        values_[s][head_] = valueOf(s);
    head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
}

void TrendHistory::Clear() {
    // Growth starts again at slot 0, so the oldest sample must be there too.
    head_ = 0;
    times_.clear();
    for (std::vector<float>& series : values_)
        series.clear();
}

std::size_t TrendHistory::LowerBound(TrendTime t) const {
    std::size_t low = 0;
    std::size_t high = times_.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (Time(mid) < t)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

std::size_t TrendHistory::MemoryBytes() const {
    std::size_t bytes = times_.capacity() * sizeof(TrendTime);
    for (const std::vector<float>& series : values_)
        bytes += series.capacity() * sizeof(float);
    return bytes;
}
