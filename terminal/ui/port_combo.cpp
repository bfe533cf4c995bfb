#include "port_combo.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

#include "port/port_name.h"
#include "serial/serial_device.h"
#include "settings/terminal_settings.h"

namespace skelmar {
namespace {

constexpr int kDescriptionRole = Qt::UserRole + 1;

// Shows the description beside the device name in the open list; the edit field keeps the
// bare name, which is what opening the port takes.
class PortItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString description = index.data(kDescriptionRole).toString();
        if (!description.isEmpty())
            option->text += "  (" + description + ")";
    }
};

}  // namespace

bool PortComboBox::FixedComList() {
    return PortsAreNumbered();
}

PortComboBox::PortComboBox(QWidget* parent) : QComboBox(parent) {
    // Editable everywhere, for the address of a serial server; on Windows also a COM port
    // beyond the list's reach.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    if (FixedComList()) {
        for (int i = 0; i < kComPortCount; ++i)
            addItem(QString::fromStdString(ComPortName(i)));
        return;
    }
    setItemDelegate(new PortItemDelegate(this));
    Refresh();
}

QString PortComboBox::PortName() const {
    return currentText().trimmed();
}

void PortComboBox::SetPortName(const QString& name) {
    const int index = findText(name);
    if (index >= 0) {
        setCurrentIndex(index);
    } else if (isEditable()) {
        setEditText(name);
    }
}

void PortComboBox::Refresh() {
    const QString chosen = PortName();
    if (FixedComList()) {
        while (count() > kComPortCount)
            removeItem(count() - 1);
    } else {
        clear();
        for (const serial::PortInfo& port : serial::ListPorts()) {
            addItem(QString::fromStdString(port.name));
            setItemData(count() - 1, QString::fromStdString(port.description), kDescriptionRole);
            setItemData(count() - 1, QString::fromStdString(port.description), Qt::ToolTipRole);
        }
    }
    AddRecent();
    SetPortName(chosen);
}

void PortComboBox::SetRecent(const std::vector<std::string>& addresses) {
    recent_ = addresses;
    Refresh();
}

void PortComboBox::AddRecent() {
    for (const std::string& address : recent_) {
        addItem(QString::fromStdString(address));
        setItemData(count() - 1, tr("网络串口服务器"), kDescriptionRole);
        setItemData(count() - 1, tr("网络串口服务器"), Qt::ToolTipRole);
    }
}

void PortComboBox::showPopup() {
    Refresh();
    QComboBox::showPopup();
}

}  // namespace skelmar
