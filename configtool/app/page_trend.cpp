/*
 * Turns each live refresh into one sample of a page's trend. Add gives a field a series when it
 * first shows a number, then appends one value per series, a gap where nothing was read. Each
 * method here takes the same lock, so a reader never finds the series list and the history out of
 * step.
 */
#include "page_trend.h"

#include <algorithm>

namespace {

// The digits after the point of a number's text ("23.50" has two).
int DecimalsOf(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return 0;
    // For "23.50" the point is at 2 and no other character follows the digits, so 5 - 2 - 1 = 2.
    const std::size_t end = text.find_first_not_of("0123456789", point + 1);
    return static_cast<int>((end == std::string::npos ? text.size() : end) - point - 1);
}

}  // namespace

void PageTrend::Add(TrendTime time, const std::vector<RefreshField>& fields) {
    std::lock_guard lock(mutex_);
    std::vector<float> values(series_.size(), kTrendGap);
    for (const RefreshField& f : fields) {
        const auto series = std::find_if(series_.begin(), series_.end(),
                                         [&](const TrendSeries& s) { return s.field == f.field; });
        const std::optional<double> number = FieldNumber(f.text);
        if (!number) {
            // Text that is no number marks a field of names; an empty field is a gap.
            if (!f.text.empty() && series == series_.end())
                textFields_.insert(f.field);
            continue;
        }
        // Once a field has shown text before any number, it stays unplotted even if a number
        // appears later.
        if (textFields_.contains(f.field))
            continue;
        std::size_t index = static_cast<std::size_t>(series - series_.begin());
        if (series == series_.end()) {
            // The history, series_ and this sample grow together, so one index fits all three.
            index = history_.AddSeries();
            series_.push_back({f.field, FieldHeading(f), true});
            values.push_back(kTrendGap);
        }
        values[index] = static_cast<float>(*number);
        series_[index].decimals = std::max(series_[index].decimals, DecimalsOf(f.text));
    }
    history_.Append(time, values);
}

std::vector<TrendSeries> PageTrend::Series() const {
    std::lock_guard lock(mutex_);
    return series_;
}

void PageTrend::SetShown(std::size_t series, bool shown) {
    std::lock_guard lock(mutex_);
    if (series < series_.size())
        series_[series].shown = shown;
}

std::size_t PageTrend::Samples() const {
    std::lock_guard lock(mutex_);
    return history_.Size();
}
