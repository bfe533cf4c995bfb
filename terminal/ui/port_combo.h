#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace skelmar {

// The port list (ComboBox_Port). On Windows the fixed list "COM1" to "COM255". Elsewhere the
// serial devices present, each with a short description where one is known, listed afresh
// every time the list is opened; any device path may also be typed in. On every system the
// serial servers on the network opened lately follow, and an address
// ("tcp://HOST:PORT", "rfc2217://HOST:PORT") may be typed in.
class PortComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit PortComboBox(QWidget* parent = nullptr);

    // The chosen port: "COM3" or a device path.
    QString PortName() const;
    void SetPortName(const QString& name);
    // Fills the list with the devices present now, keeping the chosen port.
    void Refresh();
    // The serial servers to offer after the ports, newest first.
    void SetRecent(const std::vector<std::string>& addresses);

    static bool FixedComList();

  protected:
    void showPopup() override;

  private:
    void AddRecent();
    std::vector<std::string> recent_;
};

}  // namespace skelmar
