#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "serial/serial_device.h"

namespace skelmar {

// The port list (ComboBox_Port). On Windows the fixed list "COM1" to "COM255". Elsewhere the
// serial devices present, each with its description where one is known, listed afresh every
// time the list is opened, which is made wide enough for the longest; any device path may also
// be typed in, and stays as typed (paths differ in letter case). On every system the serial
// servers on the network opened lately follow, and an address ("tcp://HOST:PORT",
// "rfc2217://HOST:PORT") may be typed in.
class PortComboBox : public QComboBox {
    Q_OBJECT
  public:
    // Where the devices present come from: the serial layer's list, or a test's.
    using PortLister = std::function<std::vector<serial::PortInfo>()>;
    explicit PortComboBox(QWidget* parent = nullptr, PortLister lister = serial::ListPorts);

    // The chosen port: "COM3" or a device path.
    QString PortName() const;
    void SetPortName(const QString& name);
    // Fills the list with the devices present now, keeping the chosen port.
    void Refresh();
    // The serial servers to offer after the ports, newest first.
    void SetRecent(const std::vector<std::string>& addresses);
    const std::vector<std::string>& Recent() const { return recent_; }

    static bool FixedComList();

    void showPopup() override;

  private:
    void AddRecent();
    PortLister lister_;
    std::vector<std::string> recent_;
};

}  // namespace skelmar
