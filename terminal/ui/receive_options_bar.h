#pragma once

#include <QWidget>
#include <chrono>

#include "codec/line_framer.h"

class QCheckBox;
class QSpinBox;

namespace skelmar {

// The row of display options for received data: "按行显示" (lines of the data end the display's
// lines) and, under it, "按间隔分帧" (a silence of the given time ends a frame instead); and
// "HEX视图" (HEX display in rows of 16 bytes with their offsets).
class ReceiveOptionsBar : public QWidget {
    Q_OBJECT
  public:
    explicit ReceiveOptionsBar(QWidget* parent = nullptr);

    ReceiveFraming Framing() const;
    std::chrono::milliseconds Gap() const;
    // "HEX视图" shapes the HEX display only: greyed while received data is shown as text.
    void SetHexShown(bool hexShown);

    QCheckBox* CheckBox_LineDisplay;
    QCheckBox* CheckBox_GapFraming;
    QSpinBox* SpinEdit_Gap;
    QCheckBox* CheckBox_HexView;

  signals:
    void Changed();

  private:
    void UpdateEnabled();
    bool hexShown_ = false;
};

}  // namespace skelmar
