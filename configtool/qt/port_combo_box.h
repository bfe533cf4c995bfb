#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <functional>

// The port box: asks for the list again each time its drop-down opens, so that an adapter
// plugged in after start appears and one pulled out disappears. The drop-down is as wide as
// its longest entry and the box's tooltip is the whole name, for device paths longer than
// the box.
class PortComboBox : public QComboBox {
    Q_DECLARE_TR_FUNCTIONS(PortComboBox)

  public:
    PortComboBox(std::function<void()> refresh, QWidget* parent);
    void showPopup() override;

  private:
    std::function<void()> refresh_;
};
