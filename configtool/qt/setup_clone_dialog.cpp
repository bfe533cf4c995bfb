/*
 * Writes one setup file to several devices and tabulates the outcome for each. Start and Scan take
 * turns under running_: each posts a job to the command thread and returns, and the job sends its
 * progress and results back through OnGui. A run ends in Finished or ScanFinished, which unlock
 * the controls. A scan only fills the address field, which Start then parses. The dialog and its
 * job share a Work object whose stop flag asks a run to end early.
 */
#include "setup_clone_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <atomic>
#include <optional>

#include "app/atomic_file.h"
#include "app/bus_scan.h"
#include "app/command_thread.h"
#include "app/main_dialog.h"
#include "setup_jobs.h"

// Held by shared_ptr in both the dialog and the posted job, so the flag outlives a dialog deleted
// in mid-run. Atomic, because the GUI thread sets it while the command thread uses it.
struct SetupCloneDialog::Work {
    std::atomic<bool> stop{false};
};

SetupCloneDialog::SetupCloneDialog(CMainDlg& logic, CommandThread& commands, int resource,
                                   SetupFile file, const QString& fileName, QWidget* parent)
    : QDialog(parent),
      logic_(logic),
      commands_(commands),
      resource_(resource),
      file_(std::move(file)),
      work_(std::make_shared<Work>()) {
    setWindowTitle("克隆参数到多台设备");
    auto* layout = new QVBoxLayout(this);
    // Reads file_, since the parameter has been moved from by now.
    layout->addWidget(new QLabel(QString("文件 %1（页面 %2，%3 行）")
                                     .arg(fileName, QString::fromStdString(file_.title))
                                     .arg(file_.rows.size()),
                                 this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("设备地址", this));
    addresses_ = new QLineEdit(this);
    addresses_->setPlaceholderText("例如 3,4,7 或 10-20");
    row->addWidget(addresses_, 1);
    scan_ = new QPushButton("扫描总线…", this);
    scan_->setToolTip("按连接栏的设置查找总线上应答的地址");
    row->addWidget(scan_);
    layout->addLayout(row);
    calibration_ = new QCheckBox("包括校准值（每台传感器自己的校准，通常不克隆）", this);
    layout->addWidget(calibration_);
    auto* actions = new QHBoxLayout;
    start_ = new QPushButton("开始", this);
    stop_ = new QPushButton("停止", this);
    stop_->setEnabled(false);
    actions->addWidget(start_);
    actions->addWidget(stop_);
    actions->addStretch(1);
    layout->addLayout(actions);
    progress_ = new QProgressBar(this);
    layout->addWidget(progress_);
    state_ = new QLabel(this);
    layout->addWidget(state_);
    table_ = new QTableWidget(0, 4, this);
    table_->setHorizontalHeaderLabels({"地址", "结果", "不一致的行", "说明"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton("保存为 CSV…", QDialogButtonBox::ActionRole);
    save_->setEnabled(false);
    buttons->addButton("关闭", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(start_, &QPushButton::clicked, this, &SetupCloneDialog::Start);
    // Only sets the flag. The controls stay locked until the job reports back, so a new run cannot
    // overlap the one being stopped.
    connect(stop_, &QPushButton::clicked, this, [this] { work_->stop = true; });
    connect(scan_, &QPushButton::clicked, this, &SetupCloneDialog::Scan);
    connect(save_, &QPushButton::clicked, this, &SetupCloneDialog::SaveCsv);
    connect(buttons, &QDialogButtonBox::rejected, this, &SetupCloneDialog::reject);
    resize(640, 440);
}

// Covers deletion without reject, such as by the parent.
SetupCloneDialog::~SetupCloneDialog() {
    work_->stop = true;
}

// The dialog's close button, Escape and the window's own close all come through here, so leaving
// the dialog also asks the run to stop.
void SetupCloneDialog::reject() {
    work_->stop = true;
    QDialog::reject();
}

void SetupCloneDialog::SetAddresses(const QString& text) {
    addresses_->setText(text);
}

void SetupCloneDialog::SetIncludeCalibration(bool include) {
    calibration_->setChecked(include);
}

// Locks and unlocks the controls for both kinds of run. Saving as CSV also needs at least one
// result, so it stays off after a refused plan but comes back after a scan if an earlier clone's
// results are still held.
void SetupCloneDialog::SetRunning(bool running) {
    running_ = running;
    for (QWidget* w : std::initializer_list<QWidget*>{start_, scan_, addresses_, calibration_})
        w->setEnabled(!running);
    stop_->setEnabled(running);
    save_->setEnabled(!running && !results_.empty());
}

void SetupCloneDialog::Start() {
    if (running_)
        return;
    std::string error;
    const std::vector<int> addresses = ParseAddressList(addresses_->text().toStdString(), error);
    // Nothing has been cleared yet, so the previous results survive a mistyped address list.
    if (!error.empty()) {
        state_->setText("地址：" + QString::fromStdString(error));
        return;
    }
    // Table rows and results_ are emptied together here and grow together in AddResult.
    results_.clear();
    table_->setRowCount(0);
    // The flag may still be set from an earlier run, so it has to be cleared before the job is
    // posted.
    work_->stop = false;
    SetRunning(true);
    progress_->setRange(0, static_cast<int>(addresses.size()));
    progress_->setValue(0);
    state_->setText("正在写入…");
    QPointer<SetupCloneDialog> self(this);
    auto work = work_;
    CLink* link = &logic_.Link();
    // The job gets copies instead of reading members, which belong to the GUI thread and may be
    // gone by the time it runs.
    const int resource = resource_;
    const SetupFile file = file_;
    const bool calibration = calibration_->isChecked();
    commands_.Post([self, work, link, resource, file, calibration, addresses] {
        SetupSession session(resource, link);
        // Planned again although the file was checked on loading, since this session has the real
        // link and the checkbox decides about calibration rows. A refusal ends the run before
        // CloneSetup is called.
        const SetupPlan plan = PlanSetup(session, file, calibration);
        if (!plan.error.empty()) {
            const QString refusal = QString::fromStdString(plan.error) + "；未发送任何数据";
            OnGui(self, [refusal](SetupCloneDialog* d) { d->Finished(refusal); });
            return;
        }
        CloneSetup(
            session, plan, addresses,
            [&](int done, int total, const std::string& what) {
                const QString text = QString::fromStdString(what);
                OnGui(self, [=](SetupCloneDialog* d) { d->ShowProgress(done, total, text); });
            },
            &work->stop,
            [&](const DeviceResult& result) {
                OnGui(self, [result](SetupCloneDialog* d) { d->AddResult(result); });
            });
        OnGui(self, [](SetupCloneDialog* d) { d->Finished(""); });
    });
}

void SetupCloneDialog::ShowProgress(int done, int total, const QString& what) {
    progress_->setRange(0, total);
    progress_->setValue(done);
    state_->setText(what);
}

void SetupCloneDialog::AddResult(const DeviceResult& result) {
    results_.push_back(result);
    const int r = table_->rowCount();
    table_->insertRow(r);
    QStringList rows;
    for (const std::string& label : result.differing)
        rows << QString::fromStdString(label);
    table_->setItem(r, 0, new QTableWidgetItem(QString::number(result.address)));
    auto* state = new QTableWidgetItem(QString::fromStdString(DeviceStateText(result.state)));
    state->setForeground(result.state == DeviceResult::State::Equal ? QColor("#2e7d32")
                                                                    : QColor("#c62828"));
    table_->setItem(r, 1, state);
    table_->setItem(r, 2, new QTableWidgetItem(rows.join("、")));
    table_->setItem(r, 3, new QTableWidgetItem(QString::fromStdString(result.message)));
}

// A non-empty state is shown as it is. An empty one asks for the summary, which counts the devices
// that have a result, not the addresses asked for: five results of which three are Equal read as 5
// and 3, even if more addresses were given.
void SetupCloneDialog::Finished(const QString& state) {
    SetRunning(false);
    if (!state.isEmpty()) {
        state_->setText(state);
        return;
    }
    int equal = 0;
    for (const DeviceResult& r : results_)
        equal += r.state == DeviceResult::State::Equal ? 1 : 0;
    state_->setText(QString("完成：%1 台中 %2 台全部一致").arg(results_.size()).arg(equal));
}

// Shares running_ and the stop flag with Start, so a scan and a clone cannot run at once.
void SetupCloneDialog::Scan() {
    if (running_)
        return;
    SetRunning(true);
    // Both ends count: a first address of 1 and a last of 10 would give 10 steps.
    progress_->setRange(0, kScanLastAddress - kScanFirstAddress + 1);
    progress_->setValue(0);
    state_->setText("正在扫描总线…");
    QPointer<SetupCloneDialog> self(this);
    auto work = work_;
    work->stop = false;
    CMainDlg* logic = &logic_;
    commands_.Post([self, work, logic] {
        const std::optional<std::vector<std::uint8_t>> found = logic->ScanBus(
            kScanFirstAddress, kScanLastAddress,
            [&](const ScanStep& s) {
                OnGui(self, [s](SetupCloneDialog* d) {
                    d->ShowProgress(s.done, s.total, QString("地址 %1").arg(s.address));
                });
            },
            work->stop);
        // Splits the optional in two: no value means that the port did not open, an empty list
        // that no device was found.
        const bool opened = found.has_value();
        const std::vector<std::uint8_t> list = found.value_or(std::vector<std::uint8_t>{});
        OnGui(self, [list, opened](SetupCloneDialog* d) { d->ScanFinished(list, opened); });
    });
}

void SetupCloneDialog::ScanFinished(const std::vector<std::uint8_t>& found, bool opened) {
    SetRunning(false);
    if (!opened) {
        state_->setText("串口未能打开，未扫描");
        return;
    }
    QStringList list;
    for (std::uint8_t a : found)
        list << QString::number(a);
    // Replaces whatever was typed with a list such as 3,4,7, the form Start parses. A port that
    // did not open has returned above and leaves the field as it was.
    addresses_->setText(list.join(","));
    state_->setText(QString("扫描完成：找到 %1 台设备").arg(found.size()));
}

void SetupCloneDialog::SaveCsv() {
    const QString path = QFileDialog::getSaveFileName(this, "保存克隆记录", "", "CSV 文件 (*.csv)");
    if (path.isEmpty())
        return;
    // Written from results_, not from the table's text. An empty string back means success.
    const std::string error = WriteFileAtomically(path.toStdString(), CloneResultsCsv(results_));
    if (!error.empty())
        QMessageBox::warning(this, "Ravelto", QString::fromStdString(error));
    else
        state_->setText("已保存 " + path);
}
