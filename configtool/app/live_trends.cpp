/*
 * Wraps each refresh tick so that the fields it wrote become one timed sample in the page's trend
 * and, for the page being recorded, one append to the CSV file. A single mutex guards the trends,
 * the recording state and the listener. It is not held while the refresh or the listener runs.
 */
#include "live_trends.h"

void LiveTrends::Tick(CDevicePage* visible, const std::function<void()>& refresh) {
    TickReport report{visible, visible != nullptr && visible->LiveBoxId() != 0, false};
    if (visible != nullptr && visible->LiveChecked()) {
        // Taken before the refresh, so a slow read does not shift the sample's time.
        const TrendTime time = TrendNow();
        visible->Model().BeginTextLog();
        refresh();
        const std::set<int> written = visible->Model().EndTextLog();
        // Nothing written: nothing was read (the port is lost).
        if (!written.empty()) {
            Keep(*visible, time, RefreshFieldsOf(*visible, written));
            report.sampled = true;
        }
    } else {
        refresh();
    }
    // The listener is copied under the lock and called after it is released: mutex_ is not
    // recursive, and a listener that calls TrendOf or RecordingState would otherwise deadlock.
    std::function<void(const TickReport&)> listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener)
        listener(report);
}

void LiveTrends::Keep(const CDevicePage& page, TrendTime time,
                      const std::vector<RefreshField>& fields) {
    std::lock_guard lock(mutex_);
    std::shared_ptr<PageTrend>& trend = trends_[&page];
    if (!trend)
        trend = std::make_shared<PageTrend>();
    trend->Add(time, fields);
    if (recorded_ == &page && csv_.IsOpen() && !csv_.Append(time, fields)) {
        // The disk is full or the file went away: the record stops and says why.
        recordError_ = csv_.Error();
        csv_.Close();
        recorded_ = nullptr;
    }
}

std::shared_ptr<PageTrend> LiveTrends::TrendOf(const CDevicePage* page) const {
    std::lock_guard lock(mutex_);
    const auto it = trends_.find(page);
    return it == trends_.end() ? nullptr : it->second;
}

std::string LiveTrends::StartRecording(const CDevicePage* page, const std::string& path,
                                       i18n::TextTranslator words) {
    std::lock_guard lock(mutex_);
    // Cleared before the file is opened, so a failed start leaves no page marked as recorded and
    // no old error showing.
    recordError_.clear();
    recorded_ = nullptr;
    const std::string error = csv_.Open(path, std::move(words));
    if (!error.empty())
        return error;
    recorded_ = page;
    recordPath_ = path;
    return "";
}

void LiveTrends::StopRecording() {
    std::lock_guard lock(mutex_);
    csv_.Close();
    recorded_ = nullptr;
}

LiveTrends::Recording LiveTrends::RecordingState() const {
    std::lock_guard lock(mutex_);
    return {recorded_ != nullptr, recordPath_, csv_.Rows(), recordError_};
}

void LiveTrends::SetTickListener(std::function<void(const TickReport&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}
