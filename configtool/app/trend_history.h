#pragma once

// The history of a page's live values: one time column shared by every series and one column
// of floats per series, in a ring that keeps the newest day at one sample a second. A failed
// read is NaN (a gap), never 0.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "trend_time.h"

inline constexpr std::size_t kTrendCapacity = 24 * 60 * 60;
inline constexpr float kTrendGap = std::numeric_limits<float>::quiet_NaN();

inline bool IsTrendGap(float value) {
    return std::isnan(value);
}

class TrendHistory {
  public:
    explicit TrendHistory(std::size_t capacity = kTrendCapacity);

    std::size_t Capacity() const { return capacity_; }
    std::size_t Size() const { return times_.size(); }
    std::size_t SeriesCount() const { return values_.size(); }

    // A new series; it has gaps where samples were taken before it.
    std::size_t AddSeries();
    // One sample of every series (values beyond `values` are gaps). Once the ring is full the
    // oldest sample goes. A time before the newest (the clock was set back) is taken as the
    // newest, so that times never go backwards.
    void Append(TrendTime time, std::span<const float> values);
    void Clear();

    // Samples by age: 0 is the oldest held.
    TrendTime Time(std::size_t i) const { return times_[Slot(i)]; }
    float Value(std::size_t series, std::size_t i) const { return values_[series][Slot(i)]; }
    // The first sample at or after `t` (Size() when none).
    std::size_t LowerBound(TrendTime t) const;

    // Samples [first, last) as at most two runs of the storage: f(values, count) for
    // `series`, oldest first.
    template <typename F>
    void ForEachRun(std::size_t series, std::size_t first, std::size_t last, F&& f) const {
        const float* data = values_[series].data();
        while (first < last) {
            const std::size_t slot = Slot(first);
            const std::size_t count = std::min(last - first, times_.size() - slot);
            f(data + slot, count);
            first += count;
        }
    }

    // What the samples take in memory, reserved room included.
    std::size_t MemoryBytes() const;

  private:
    std::size_t Slot(std::size_t i) const {
        const std::size_t slot = head_ + i;
        return slot < times_.size() ? slot : slot - times_.size();
    }

    std::size_t capacity_;
    std::size_t head_ = 0;  // the slot of the oldest sample once the ring is full
    std::vector<TrendTime> times_;
    std::vector<std::vector<float>> values_;
};
