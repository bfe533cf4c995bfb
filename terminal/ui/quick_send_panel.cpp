#include "quick_send_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "shown_text.h"

namespace skelmar {

QuickSendPanel::QuickSendPanel(QWidget* parent) : QWidget(parent) {
    // The rows scroll when the display is lower than they are, rather than being squeezed.
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    for (std::size_t i = 0; i < kQuickSendCount; ++i) {
        const int row = static_cast<int>(i);
        auto* send = new QPushButton(QString::number(i + 1), rows);
        send->setFixedWidth(32);
        send->setToolTip(i < 9 ? tr("发送（Ctrl+%1）").arg(i + 1) : tr("发送"));
        auto* name = new QLineEdit(rows);
        name->setPlaceholderText(tr("名称"));
        name->setMaximumWidth(90);
        auto* frame = new QLabel(rows);
        frame->setMinimumWidth(120);
        auto* store = new QToolButton(rows);
        store->setText(tr("存"));
        store->setToolTip(tr("存入发送区的内容、输入模式、校验和结束符"));
        auto* load = new QToolButton(rows);
        load->setText(tr("取"));
        load->setToolTip(tr("放回发送区"));
        grid->addWidget(send, row, 0);
        grid->addWidget(name, row, 1);
        grid->addWidget(frame, row, 2);
        grid->addWidget(store, row, 3);
        grid->addWidget(load, row, 4);
        Buttons_Send[i] = send;
        Edits_Name[i] = name;
        Labels_Frame[i] = frame;
        Buttons_Store[i] = store;
        Buttons_Load[i] = load;
        connect(send, &QPushButton::clicked, this, [this, i] { emit SendRequested(i); });
        connect(store, &QToolButton::clicked, this, [this, i] { emit StoreRequested(i); });
        connect(load, &QToolButton::clicked, this, [this, i] { emit LoadRequested(i); });
    }
    grid->setColumnStretch(2, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(rows->sizeHint().width() + 20);

    Edit_Sequence = new QLineEdit(this);
    Edit_Sequence->setPlaceholderText(tr("序列，如 1 200ms 2 200ms 3"));
    CheckBox_Repeat = new QCheckBox(tr("循环"), this);
    Button_Sequence = new QPushButton(tr("运行序列"), this);
    auto* sequence = new QHBoxLayout;
    sequence->addWidget(Edit_Sequence, 1);
    sequence->addWidget(CheckBox_Repeat);
    sequence->addWidget(Button_Sequence);

    Button_SendFile = new QPushButton(tr("发送文件…"), this);
    ProgressBar_File = new QProgressBar(this);
    ProgressBar_File->setRange(0, 1);
    ProgressBar_File->setValue(0);
    Button_StopFile = new QPushButton(tr("停止"), this);
    auto* file = new QHBoxLayout;
    file->addWidget(Button_SendFile);
    file->addWidget(ProgressBar_File, 1);
    file->addWidget(Button_StopFile);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 7, 7, 7);
    column->addWidget(scroll, 1);
    column->addLayout(sequence);
    column->addLayout(file);
    ShowFileProgress(false, 0, 0);
}

std::vector<QuickSend> QuickSendPanel::Sends() const {
    std::vector<QuickSend> sends;
    for (std::size_t i = 0; i < kQuickSendCount; ++i)
        sends.push_back({Edits_Name[i]->text().toStdString(), frames_[i]});
    return sends;
}

void QuickSendPanel::SetSends(const std::vector<QuickSend>& sends) {
    for (std::size_t i = 0; i < kQuickSendCount; ++i) {
        const QuickSend send = i < sends.size() ? sends[i] : QuickSend{};
        Edits_Name[i]->setText(QString::fromStdString(send.name));
        SetFrame(i, send.frame);
    }
}

void QuickSendPanel::SetFrame(std::size_t index, const TypedFrame& frame) {
    frames_[index] = frame;
    const QString summary = QString::fromStdString(QuickSendSummary(frame, CoreTranslator()));
    Labels_Frame[index]->setText(
        fontMetrics().elidedText(summary, Qt::ElideRight, Labels_Frame[index]->width()));
    Labels_Frame[index]->setToolTip(summary);
    Buttons_Send[index]->setEnabled(!frame.text.empty());
}

void QuickSendPanel::ShowSequenceRunning(bool running) {
    Button_Sequence->setText(running ? tr("停止序列") : tr("运行序列"));
    Edit_Sequence->setEnabled(!running);
}

void QuickSendPanel::ShowFileProgress(bool sending, std::size_t done, std::size_t total) {
    Button_SendFile->setEnabled(!sending);
    Button_StopFile->setEnabled(sending);
    // The bar counts in kilobytes, so that files beyond 2 GB fit its int range.
    ProgressBar_File->setRange(0, std::max(1, static_cast<int>((total + 1023) / 1024)));
    ProgressBar_File->setValue(static_cast<int>((done + 1023) / 1024));
}

}  // namespace skelmar
