#pragma once

#include <QWidget>
#include <optional>

#include "traffic_counters.h"

class QLabel;
class QPushButton;

namespace skelmar {

// The status bar under the display: the port in use, bytes and frames sent and received with a
// button that sets them to zero, errors, and the modem lines CTS, DSR, DCD and RI.
class TerminalStatusBar : public QWidget {
    Q_OBJECT
  public:
    explicit TerminalStatusBar(QWidget* parent = nullptr);

    void ShowCounters(const TrafficCounters& counters);
    void ShowModemLines(const std::optional<serial::ModemLines>& lines);
    // "tcp://10.0.0.5:4001 已连接", "正在连接 …", or empty when no port is open.
    void ShowPort(const QString& text);
    // "暂停中：未显示 120 字节" while the display is paused; empty hides it.
    void ShowPause(const QString& text);
    // "记录到 Skelmar.txt" while the display is logged to a file; empty hides it.
    void ShowLog(const QString& text);

    QLabel* Label_Port;
    QLabel* Label_Pause;
    QLabel* Label_Log;
    QLabel* Label_Counters;
    QPushButton* Button_ResetCounters;
    QLabel* Label_ModemLines;
};

}  // namespace skelmar
