#pragma once

#include <QComboBox>

namespace skelmar {

// The port list (ComboBox_Port). On Windows the fixed list "COM1" to "COM255". Elsewhere the
// serial devices present, each with a short description where one is known, listed afresh
// every time the list is opened; any device path may also be typed in.
class PortComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit PortComboBox(QWidget* parent = nullptr);

    // The chosen port: "COM3" or a device path.
    QString PortName() const;
    void SetPortName(const QString& name);
    // Fills the list with the devices present now, keeping the chosen port.
    void Refresh();

    static bool FixedComList();

  protected:
    void showPopup() override;
};

}  // namespace skelmar
