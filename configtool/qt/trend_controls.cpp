/*
 * Links the live trend, ticked on the command thread, to the chart pane and status bar on the GUI
 * thread. Tick works through trends_ and dialog_ alone; its report is queued to OnTick, which
 * notes the shown page, enables the buttons and passes new data to the pane. The other members
 * belong to the GUI thread. AddTo has to run before the first report is delivered, because OnTick
 * uses both buttons unchecked.
 */
#include "trend_controls.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>

#include "app/main_dialog.h"
#include "trend_pane.h"

namespace {

constexpr const char* kRecordText = "记录…";
constexpr const char* kStopRecordText = "停止记录";

}  // namespace

TrendControls::TrendControls(CMainDlg& dialog, QWidget* window)
    : QObject(window), dialog_(dialog), window_(window) {
    pane_ = new TrendPane(window);
    pane_->hide();
    pane_->ShowTrend(nullptr, false);
    // The report is copied into a queued call, so the ticking thread neither waits nor touches
    // widgets; Qt drops the call if this object is destroyed first.
    trends_.SetTickListener([this](const LiveTrends::TickReport& report) {
        QMetaObject::invokeMethod(
            this, [this, report] { OnTick(report); }, Qt::QueuedConnection);
    });
}

TrendControls::~TrendControls() {
    // Detached first, so that later ticks do not report to an object being torn down.
    trends_.SetTickListener(nullptr);
}

void TrendControls::AddTo(QStatusBar* bar) {
    recordLabel_ = new QLabel(bar);
    recordLabel_->hide();
    bar->addPermanentWidget(recordLabel_);

    paneToggle_ = new QToolButton(bar);
    paneToggle_->setText("趋势");
    paneToggle_->setToolTip("在页面下方显示实时数值的曲线");
    paneToggle_->setCheckable(true);
    paneToggle_->setAutoRaise(true);
    paneToggle_->setEnabled(false);
    connect(paneToggle_, &QToolButton::toggled, this, [this](bool on) {
        // OnTick passes nothing to a hidden pane, so opening fetches the current page's trend
        // before the window makes room.
        if (on) {
            paneTrend_ = trends_.TrendOf(shown_);
            pane_->ShowTrend(paneTrend_, shownLive_);
        }
        if (showPane_)
            showPane_(on);
    });
    bar->addPermanentWidget(paneToggle_);

    record_ = new QToolButton(bar);
    record_->setText(kRecordText);
    record_->setToolTip("把这个页面每次实时刷新的数值写入 CSV 文件");
    record_->setAutoRaise(true);
    record_->setEnabled(false);
    connect(record_, &QToolButton::clicked, this, [this] { ToggleRecording(); });
    bar->addPermanentWidget(record_);
}

void TrendControls::Tick() {
    // As the refresh itself: a page not created yet has no box ticked, and the tick creates
    // nothing.
    CDevicePage* shown =
        SelectedPage(dialog_.Tabs(), dialog_.Model(), kTabCategories, PageLookup::CreatedOnly);
    trends_.Tick(shown, [this] { dialog_.RefreshVisiblePage(); });
}

void TrendControls::OnTick(const LiveTrends::TickReport& report) {
    shown_ = report.page;
    shownLive_ = report.live;
    // An open pane and a running record keep their buttons enabled on a page with no live refresh,
    // so that they can still be closed or stopped.
    paneToggle_->setEnabled(report.live || paneToggle_->isChecked());
    record_->setEnabled(report.live || recording_);
    if (pane_->isVisible()) {
        std::shared_ptr<PageTrend> trend = trends_.TrendOf(shown_);
        // A different trend object resets chart and legend; the same one is told only when this
        // tick took a sample.
        if (trend != paneTrend_) {
            paneTrend_ = std::move(trend);
            pane_->ShowTrend(paneTrend_, report.live);
        } else if (report.sampled) {
            pane_->NewSample();
        }
    }
    UpdateRecordLabel();
}

void TrendControls::ToggleRecording() {
    if (recording_) {
        StopRecording();
        return;
    }
    const CDevicePage* page = shown_;
    if (page == nullptr)
        return;  // no tick has told the page yet
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested =
        QDir(folder).filePath(QString("ravelto-%1-%2.csv")
                                  .arg(page->Resource())
                                  .arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss")));
    const QString name =
        QFileDialog::getSaveFileName(window_, "记录实时数值", suggested, "CSV 文件 (*.csv)");
    if (name.isEmpty())
        return;
    const std::string error = StartRecording(name);
    if (!error.empty())
        QMessageBox::warning(window_, kAppTitle, QString::fromStdString(error));
}

// Returns an empty string on success and the reason otherwise; recording_ and the button change
// only once the record has begun.
std::string TrendControls::StartRecording(const QString& path) {
    if (shown_ == nullptr)
        return "没有可记录的页面";
    const std::string error = trends_.StartRecording(shown_, path.toStdString());
    if (!error.empty())
        return error;
    recording_ = true;
    record_->setText(kStopRecordText);
    UpdateRecordLabel();
    return "";
}

void TrendControls::ShowPane(bool show) {
    paneToggle_->setChecked(show);
}

void TrendControls::StopRecording() {
    trends_.StopRecording();
    // Cleared before the label is updated, or UpdateRecordLabel would take the stop for a failed
    // write and warn.
    recording_ = false;
    if (record_)
        record_->setText(kRecordText);
    UpdateRecordLabel();
}

void TrendControls::UpdateRecordLabel() {
    if (!recordLabel_)
        return;
    const LiveTrends::Recording state = trends_.RecordingState();
    if (recording_ && !state.on) {
        // The record stopped on its own: a row could not be written.
        recording_ = false;
        record_->setText(kRecordText);
        recordLabel_->hide();
        // recording_ is already false here, because the box runs its own event loop, in which
        // further reports can arrive and would warn again.
        QMessageBox::warning(window_, kAppTitle, QString::fromStdString(state.error));
        return;
    }
    recordLabel_->setVisible(state.on);
    if (!state.on)
        return;
    const QString path = QString::fromStdString(state.path);
    recordLabel_->setText(
        QString("记录 %1：%2 行").arg(QFileInfo(path).fileName()).arg(state.rows));
    recordLabel_->setToolTip(QDir::toNativeSeparators(path));
}
