#include "bus_scan_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "app/bus_scan.h"
#include "app/command_thread.h"
#include "app/main_dialog.h"

BusScanDialog::BusScanDialog(CMainDlg& logic, CommandThread& commands, QWidget* parent)
    : QDialog(parent), logic_(logic), commands_(commands) {
    setWindowTitle(tr("扫描总线"));
    auto* layout = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    from_ = new QSpinBox(this);
    to_ = new QSpinBox(this);
    for (QSpinBox* box : {from_, to_})
        box->setRange(1, 255);
    from_->setValue(kScanFirstAddress);
    to_->setValue(kScanLastAddress);
    range->addWidget(new QLabel(tr("地址从"), this));
    range->addWidget(from_);
    range->addWidget(new QLabel(tr("到"), this));
    range->addWidget(to_);
    range->addStretch(1);
    start_ = new QPushButton(tr("开始"), this);
    stopButton_ = new QPushButton(tr("停止"), this);
    stopButton_->setEnabled(false);
    range->addWidget(start_);
    range->addWidget(stopButton_);
    layout->addLayout(range);

    auto* note = new QLabel(
        tr("按连接栏的串口、波特率和超时逐个地址读一个寄存器；回复异常码的设备也算在线。"), this);
    note->setWordWrap(true);
    note->setStyleSheet("color: #555;");
    layout->addWidget(note);
    progress_ = new QProgressBar(this);
    layout->addWidget(progress_);
    state_ = new QLabel(this);
    layout->addWidget(state_);
    found_ = new QListWidget(this);
    found_->setToolTip(tr("双击连接到该地址"));
    layout->addWidget(found_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    layout->addWidget(buttons);
    resize(380, 360);

    connect(start_, &QPushButton::clicked, this, [this] { Start(from_->value(), to_->value()); });
    connect(stopButton_, &QPushButton::clicked, this, &BusScanDialog::Stop);
    connect(buttons, &QDialogButtonBox::rejected, this, &BusScanDialog::reject);
    connect(found_, &QListWidget::itemDoubleClicked, this, &BusScanDialog::ConnectTo);
}

BusScanDialog::~BusScanDialog() {
    if (stop_)
        *stop_ = true;
}

void BusScanDialog::Start(int from, int to) {
    if (running_)
        return;
    if (from > to)
        std::swap(from, to);
    running_ = true;
    from_->setValue(from);
    to_->setValue(to);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    found_->clear();
    progress_->setRange(0, to - from + 1);
    progress_->setValue(0);
    state_->setText(tr("正在打开串口…"));
    start_->setEnabled(false);
    stopButton_->setEnabled(true);

    QPointer<BusScanDialog> self(this);
    CMainDlg* logic = &logic_;
    auto stop = stop_;
    commands_.Post([self, logic, stop, from, to] {
        const auto onGui = [self](auto call) {
            QMetaObject::invokeMethod(
                qApp,
                [self, call] {
                    if (self)
                        call(self.data());
                },
                Qt::QueuedConnection);
        };
        const std::optional<std::vector<std::uint8_t>> found = logic->ScanBus(
            from, to,
            [&](const ScanStep& s) {
                onGui(
                    [s](BusScanDialog* d) { d->ShowStep(s.address, s.done, s.total, s.present); });
            },
            *stop);
        const int count = found ? static_cast<int>(found->size()) : -1;
        const bool stopped = stop->load();
        onGui([count, stopped](BusScanDialog* d) { d->Finished(count, stopped); });
    });
}

void BusScanDialog::ShowStep(int address, int done, int total, bool present) {
    progress_->setValue(done);
    state_->setText(tr("地址 %1 (%2/%3)").arg(address).arg(done).arg(total));
    if (present) {
        auto* item = new QListWidgetItem(tr("地址 %1").arg(address), found_);
        item->setData(Qt::UserRole, address);
    }
}

void BusScanDialog::Finished(int count, bool stopped) {
    running_ = false;
    start_->setEnabled(true);
    stopButton_->setEnabled(false);
    if (count < 0)
        state_->setText(tr("串口未能打开，未扫描"));
    else
        state_->setText(
            (stopped ? tr("已停止：找到 %1 台设备") : tr("扫描完成：找到 %1 台设备")).arg(count));
}

void BusScanDialog::Stop() {
    if (stop_)
        *stop_ = true;
}

void BusScanDialog::reject() {
    Stop();
    QDialog::reject();
}

void BusScanDialog::ConnectTo(QListWidgetItem* item) {
    const int address = item->data(Qt::UserRole).toInt();
    CMainDlg* logic = &logic_;
    commands_.Post(
        [logic, address] { logic->ConnectToAddress(static_cast<std::uint8_t>(address)); });
    accept();
}
