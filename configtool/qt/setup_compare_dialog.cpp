/*
 * Shows a setup file next to the values in the device and writes the ticked rows. Compare must run
 * first: its job builds the session and plan on the command thread, reads the device and sends the
 * comparisons to ShowComparison, which ticks rows and enables writing. WriteTicked then posts a
 * second job that uses the same session and plan, and ShowWritten updates each row as it is done.
 * One index serves as table row, file row, plan row and comparison. The busy_ flag keeps the two
 * jobs from overlapping.
 */
#include "setup_compare_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <atomic>

#include "app/command_thread.h"
#include "app/main_dialog.h"
#include "setup_jobs.h"

namespace {

// Column numbers of table_, in the order of its header labels.
enum Column { kRow, kDevice, kFile, kResult };

QString Joined(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& t : texts)
        list << QString::fromStdString(t);
    return list.join("  ");
}

// A calibration row labelled 温度上限 with the unit ℃ reads "温度上限 (℃)（校准）".
QString RowName(const SetupFileRow& row) {
    QString name = QString::fromStdString(row.label);
    if (!row.unit.empty())
        name += " (" + QString::fromStdString(row.unit) + ")";
    if (row.calibration)
        name += "（校准）";
    return name;
}

}  // namespace

// The session and its plan live on the command thread, from the first job to the last; the
// dialog may go before a job ends.
struct SetupCompareDialog::Work {
    // Made by Compare's job and used again by WriteTicked's, so it has to outlive the first job.
    std::unique_ptr<SetupSession> session;
    SetupPlan plan;
    // Atomic, as the GUI thread sets it and the command thread reads it. It is set when the dialog
    // closes and nothing here resets it.
    std::atomic<bool> stop{false};
};

SetupCompareDialog::SetupCompareDialog(CMainDlg& logic, CommandThread& commands, int resource,
                                       SetupFile file, const QString& fileName, QWidget* parent)
    : QDialog(parent),
      logic_(logic),
      commands_(commands),
      resource_(resource),
      file_(std::move(file)),
      work_(std::make_shared<Work>()) {
    setWindowTitle("载入参数");
    auto* layout = new QVBoxLayout(this);
    auto* origin = new QLabel(QString("文件 %1\n页面 %2（%3），保存自地址 %4，%5 bps，%6")
                                  .arg(fileName, QString::fromStdString(file_.title))
                                  .arg(file_.page)
                                  .arg(file_.address)
                                  .arg(file_.baud)
                                  .arg(QString::fromStdString(file_.saved)),
                              this);
    origin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(origin);

    table_ = new QTableWidget(static_cast<int>(file_.rows.size()), 4, this);
    table_->setHorizontalHeaderLabels({"行", "设备中的值", "文件中的值", "结果"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(kRow, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < table_->rowCount(); ++r) {
        const SetupFileRow& row = file_.rows[static_cast<std::size_t>(r)];
        auto* name = new QTableWidgetItem(RowName(row));
        // Setting a check state draws the box, but without ItemIsUserCheckable the user cannot
        // tick it. ShowComparison adds that flag once the row has been read.
        name->setFlags(Qt::ItemIsEnabled);
        name->setCheckState(Qt::Unchecked);
        table_->setItem(r, kRow, name);
        std::vector<std::string> texts;
        for (const SetupFieldValue& f : row.fields)
            texts.push_back(f.text);
        table_->setItem(r, kDevice, new QTableWidgetItem("…"));
        table_->setItem(r, kFile, new QTableWidgetItem(Joined(texts)));
        table_->setItem(r, kResult, new QTableWidgetItem(""));
    }
    layout->addWidget(table_, 1);
    progress_ = new QProgressBar(this);
    layout->addWidget(progress_);
    state_ = new QLabel(this);
    layout->addWidget(state_);
    auto* buttons = new QDialogButtonBox(this);
    write_ = buttons->addButton("写入", QDialogButtonBox::ActionRole);
    write_->setToolTip("把打勾的行写入设备，逐行读回比较");
    write_->setEnabled(false);
    buttons->addButton("关闭", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(write_, &QPushButton::clicked, this, &SetupCompareDialog::WriteTicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &SetupCompareDialog::reject);
    resize(620, 420);
}

// Also stops the job when the dialog is deleted without reject, such as with its parent.
SetupCompareDialog::~SetupCompareDialog() {
    work_->stop = true;
}

void SetupCompareDialog::reject() {
    work_->stop = true;
    QDialog::reject();
}

void SetupCompareDialog::Compare() {
    if (busy_)
        return;
    busy_ = true;
    write_->setEnabled(false);
    state_->setText("正在读取设备…");
    progress_->setRange(0, static_cast<int>(file_.rows.size()));
    progress_->setValue(0);
    QPointer<SetupCompareDialog> self(this);
    auto work = work_;
    CLink* link = &logic_.Link();
    const int resource = resource_;
    const SetupFile file = file_;
    commands_.Post([self, work, link, resource, file] {
        // Created inside the job so that the session is used on the command thread alone. The plan
        // is made anew for it, because the check on loading used a session without a link.
        work->session = std::make_unique<SetupSession>(resource, link);
        work->plan = PlanSetup(*work->session, file, true);
        if (!work->plan.error.empty()) {
            const QString error = QString::fromStdString(work->plan.error);
            // The address 0 is never read here: ShowComparison returns on the error before it
            // compares addresses.
            OnGui(self, [error](SetupCompareDialog* d) { d->ShowComparison({}, error, 0); });
            return;
        }
        const std::vector<RowComparison> comparisons = CompareSetup(
            *work->session, work->plan,
            [&](int done, int total, const std::string& what) {
                const QString text = QString::fromStdString(what);
                OnGui(self, [=](SetupCompareDialog* d) { d->ShowProgress(done, total, text); });
            },
            &work->stop);
        const int address = link->Address();
        OnGui(self, [comparisons, address](SetupCompareDialog* d) {
            d->ShowComparison(comparisons, "", address);
        });
    });
}

void SetupCompareDialog::ShowProgress(int done, int total, const QString& what) {
    progress_->setRange(0, total);
    progress_->setValue(done);
    state_->setText(what);
}

void SetupCompareDialog::SetResult(int row, const QString& text, bool good) {
    QTableWidgetItem* item = table_->item(row, kResult);
    item->setText(text);
    item->setForeground(good ? QColor("#2e7d32") : QColor("#c62828"));
}

void SetupCompareDialog::ShowComparison(const std::vector<RowComparison>& comparisons,
                                        const QString& error, int address) {
    busy_ = false;
    // Writing stays disabled, as Compare left it, because a refused plan has no comparison to
    // choose rows from.
    if (!error.isEmpty()) {
        state_->setText(error + "；未发送任何数据");
        return;
    }
    // The sensor's own calibration is ticked only for the device it was saved from.
    const bool sameDevice = file_.address == address;
    int differing = 0;
    for (std::size_t i = 0; i < comparisons.size(); ++i) {
        const RowComparison& c = comparisons[i];
        const int r = static_cast<int>(i);
        if (!c.read) {
            table_->item(r, kDevice)->setText("");
            SetResult(r, "失败：" + QString::fromStdString(c.error), false);
            // Skips the flag set at the end of the loop, so a row that could not be read does not
            // become tickable.
            continue;
        }
        table_->item(r, kDevice)->setText(Joined(c.device));
        const bool calibration = file_.rows[i].calibration;
        if (c.differs) {
            // Counts unticked calibration rows too: with three rows differing, one of them
            // calibration from another address, the text says 3 while two are ticked.
            ++differing;
            SetResult(r, "不同", false);
            // With a file saved from address 3 and the link at 5, a differing calibration row
            // stays unticked and any other differing row is ticked.
            if (!calibration || sameDevice)
                table_->item(r, kRow)->setCheckState(Qt::Checked);
        } else {
            SetResult(r, "一致", true);
        }
        // Every row that was read can now be ticked or cleared by hand, calibration from another
        // device included.
        table_->item(r, kRow)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    progress_->setValue(progress_->maximum());
    state_->setText(differing == 0 ? "设备与文件一致"
                                   : QString("%1 行与文件不同，打勾的行将被写入").arg(differing));
    write_->setEnabled(differing > 0);
}

void SetupCompareDialog::WriteTicked() {
    if (busy_)
        return;
    // The ticks are read here on the GUI thread, and the job gets only the row indexes.
    std::vector<int> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        if (table_->item(r, kRow)->checkState() == Qt::Checked)
            rows.push_back(r);
    }
    if (rows.empty())
        return;
    busy_ = true;
    write_->setEnabled(false);
    progress_->setRange(0, static_cast<int>(rows.size()));
    progress_->setValue(0);
    state_->setText("正在写入…");
    QPointer<SetupCompareDialog> self(this);
    auto work = work_;
    commands_.Post([self, work, rows] {
        int done = 0;
        for (int r : rows) {
            // A stop takes effect between rows: the row in hand is finished and the rest are left
            // unwritten. A missing session ends the loop as well.
            if (work->stop || !work->session)
                break;
            const RowWrite write =
                WriteSetupRow(*work->session, work->plan.rows[static_cast<std::size_t>(r)]);
            // Counts the rows handled, while r names the row: with rows 2, 5 and 6 ticked, r goes
            // 2, 5, 6 and the bar 1, 2, 3.
            ++done;
            OnGui(self, [r, write, done](SetupCompareDialog* d) {
                d->ShowWritten(r, write);
                d->progress_->setValue(done);
            });
        }
        OnGui(self, [](SetupCompareDialog* d) { d->Finished("写入完成"); });
    });
}

// The tick goes whatever the verdict, so pressing the button again writes only what has been
// ticked anew. With nothing read back, the device column keeps its earlier text.
void SetupCompareDialog::ShowWritten(int row, const RowWrite& write) {
    table_->item(row, kRow)->setCheckState(Qt::Unchecked);
    if (!write.readBack.empty())
        table_->item(row, kDevice)->setText(Joined(write.readBack));
    QString text = QString::fromStdString(RowVerdictText(write.verdict));
    if (!write.message.empty())
        text += "：" + QString::fromStdString(write.message);
    SetResult(row, text, write.verdict == RowVerdict::Equal);
}

void SetupCompareDialog::Finished(const QString& state) {
    busy_ = false;
    state_->setText(state);
    // Enabled again so that rows ticked by hand afterwards can be written without a new
    // comparison.
    write_->setEnabled(true);
}
