#include "live_trends.h"

void LiveTrends::Tick(CDevicePage* visible, const std::function<void()>& refresh) {
    const bool live = visible != nullptr && visible->LiveChecked();
    if (!live) {
        refresh();
        return;
    }
    const TrendTime time = TrendNow();
    visible->Model().BeginTextLog();
    refresh();
    const std::set<int> written = visible->Model().EndTextLog();
    if (written.empty())
        return;  // nothing was read (the port is lost)
    const std::vector<RefreshField> fields = RefreshFieldsOf(*visible, written);

    std::function<void(const CDevicePage*)> listener;
    {
        std::lock_guard lock(mutex_);
        std::shared_ptr<PageTrend>& trend = trends_[visible];
        if (!trend)
            trend = std::make_shared<PageTrend>();
        trend->Add(time, fields);
        if (recorded_ == visible && csv_.IsOpen() && !csv_.Append(time, fields)) {
            recordError_ = csv_.Error();
            csv_.Close();
            recorded_ = nullptr;
        }
        listener = listener_;
    }
    if (listener)
        listener(visible);
}

std::shared_ptr<PageTrend> LiveTrends::TrendOf(const CDevicePage* page) const {
    std::lock_guard lock(mutex_);
    const auto it = trends_.find(page);
    return it == trends_.end() ? nullptr : it->second;
}

std::string LiveTrends::StartRecording(const CDevicePage* page, const std::string& path) {
    std::lock_guard lock(mutex_);
    recordError_.clear();
    recorded_ = nullptr;
    const std::string error = csv_.Open(path);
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

void LiveTrends::SetSampleListener(std::function<void(const CDevicePage*)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}
