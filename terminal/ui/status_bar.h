#pragma once

#include <QWidget>
#include <optional>

#include "traffic_counters.h"

class QLabel;
class QPushButton;

namespace skelmar {

// The status bar under the display: bytes and frames sent and received with a button that
// sets them to zero, errors, and the modem lines CTS, DSR, DCD and RI.
class TerminalStatusBar : public QWidget {
    Q_OBJECT
  public:
    explicit TerminalStatusBar(QWidget* parent = nullptr);

    void ShowCounters(const TrafficCounters& counters);
    void ShowModemLines(const std::optional<serial::ModemLines>& lines);

    QLabel* Label_Counters;
    QPushButton* Button_ResetCounters;
    QLabel* Label_ModemLines;
};

}  // namespace skelmar
