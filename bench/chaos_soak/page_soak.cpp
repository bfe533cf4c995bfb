#include "page_soak.h"

#include <algorithm>
#include <chrono>

#include "pages/page_catalog.h"

namespace {

constexpr std::uint32_t kBaudRate = 115200;
constexpr int kRefresh = 0;  // stands for the page's Refresh among the buttons

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Buttons that read ("查询…", "读取", the battery cells' "开始读取") and buttons that write
// what their fields show ("设置", "写入"). Calibration, clearing, factory reset and setting the
// clock change what the registers mean and stay out.
void SortButtons(const PageLayout& layout, std::vector<int>& reads, std::vector<int>& writes) {
    for (const LayoutLine& line : layout.lines) {
        for (const ControlDesc& c : line) {
            if (c.kind != ControlKind::Button || c.id == 0)
                continue;
            if (StartsWith(c.text, "查询") || StartsWith(c.text, "读") || c.text == "开始读取")
                reads.push_back(c.id);
            else if (c.text == "设置" || c.text == "写入")
                writes.push_back(c.id);
        }
    }
}

}  // namespace

PageSoak::PageSoak(int resource, const std::string& profile, const SoakLine& line) {
    sim::Options options;
    options.profile = profile;
    options.baudRate = kBaudRate;
    options.chaos = line.chaos;
    options.turnaround = line.turnaround;
    options.echo = line.echo;
    options.logCapacity = 1000;
    if (!device_.Start(options).ok())
        return;
    link_.SetAddress(options.address);
    link_.Port().SetParams(device_.DevicePath(), 8, 0, 0, kBaudRate);
    // The shortest timeout the user can choose, so that a soak spends its time on exchanges
    // rather than on waiting. No retries: a late reply then meets a request of its own.
    link_.SetOptions(LinkOptions{.replyTimeout = kMinReplyTimeout, .retries = 0});
    if (!link_.Open())
        return;
    page_ = PageCatalog::Instance().Create(resource);
    page_->AttachLink(&link_);
    messages_.Attach(page_->Model());
    messages_.AnswerQuestions(true);
    page_->OnInit();
    SortButtons(page_->Layout(), reads_, writes_);
    ready_ = true;
}

PageSoak::~PageSoak() {
    if (page_) {
        page_->AttachLink(nullptr);
        page_->Model().SetMessageSink(nullptr);
    }
    link_.Close();
    device_.Stop();
}

std::string PageSoak::ButtonsText() const {
    auto enabled = [this](const std::vector<int>& ids) {
        return std::count_if(ids.begin(), ids.end(),
                             [this](int id) { return page_->Model().Enabled(id); });
    };
    return std::to_string(reads_.size()) + " reads (" + std::to_string(enabled(reads_)) +
           " enabled), " + std::to_string(writes_.size()) + " writes (" +
           std::to_string(enabled(writes_)) + " enabled), port " +
           (link_.IsOpen() ? "open" : "closed");
}

void PageSoak::RunRound(SoakFigures& figures) {
    RunOperation(kRefresh, figures);
    for (int id : reads_)
        RunOperation(id, figures);
    for (int id : writes_) {
        // A button a failed read left disabled is no button a user could click.
        if (page_->Model().Enabled(id))
            RunOperation(id, figures);
    }
}

void PageSoak::RunOperation(int buttonId, SoakFigures& figures) {
    device_.ClearLog();
    link_.Traffic().Clear();
    messages_.Clear();
    if (buttonId == kRefresh)
        page_->Refresh();
    else
        page_->OnCommand(buttonId);

    const std::vector<TrafficEntry> traffic = link_.Traffic().Entries();
    // The device logs a frame once its reply has left, late ones included.
    device_.WaitForLog(SentRequests(traffic), std::chrono::seconds(3));
    const std::vector<sim::LogEntry> log = device_.Log();
    const std::vector<FormMessage> shown = messages_.Messages();
    const bool written = std::any_of(shown.begin(), shown.end(),
                                     [](const FormMessage& m) { return m.text == "写入成功"; });
    CheckOperation(traffic, log, written, figures);
}
