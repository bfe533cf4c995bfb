#include "status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "elided_label.h"
#include "shown_text.h"

namespace skelmar {

TerminalStatusBar::TerminalStatusBar(QWidget* parent) : QWidget(parent) {
    // The port's name and the log file's are the user's: a long path is shortened in the
    // middle (the tooltip keeps it whole) rather than widening the window past the screen.
    Label_Port = new ElidedLabel(this);
    Label_Pause = new QLabel(this);
    Label_Pause->setStyleSheet("color: #a05000; font-weight: bold;");
    Label_Log = new ElidedLabel(this);
    Label_Counters = new QLabel(this);
    Button_ResetCounters = new QPushButton(tr("清零"), this);
    Button_ResetCounters->setToolTip(tr("计数清零"));
    Label_ModemLines = new QLabel(this);
    Label_ModemLines->setToolTip(tr("●：线路有效  ○：无效  —：此串口没有这些线路"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(7, 0, 7, 2);
    row->addWidget(Label_Port);
    row->addWidget(Label_Pause);
    row->addWidget(Label_Log);
    row->addWidget(Label_Counters);
    row->addWidget(Button_ResetCounters);
    row->addStretch();
    row->addWidget(Label_ModemLines);
    ShowPort({});
    ShowPause({});
    ShowLog({});
    ShowCounters({});
    ShowModemLines(std::nullopt);
}

void TerminalStatusBar::ShowCounters(const TrafficCounters& counters) {
    Label_Counters->setText(ShownCoreText(CountersText(counters)));
}

void TerminalStatusBar::ShowPort(const QString& text) {
    Label_Port->setText(text);
    Label_Port->setToolTip(text);
    Label_Port->setVisible(!text.isEmpty());
}

void TerminalStatusBar::ShowPause(const QString& text) {
    Label_Pause->setText(text);
    Label_Pause->setVisible(!text.isEmpty());
}

void TerminalStatusBar::ShowLog(const QString& text) {
    Label_Log->setText(text);
    Label_Log->setVisible(!text.isEmpty());
}

void TerminalStatusBar::ShowModemLines(const std::optional<serial::ModemLines>& lines) {
    Label_ModemLines->setText(QString::fromStdString(ModemLinesText(lines)));
}

}  // namespace skelmar
