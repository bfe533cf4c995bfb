#include "port_combo.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "port/port_name.h"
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

PortComboBox::PortComboBox(QWidget* parent, PortLister lister)
    : QComboBox(parent), lister_(std::move(lister)) {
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
    // A typed name is matched against the list letter for letter: /dev/ttys0 is not /dev/ttyS0,
    // and a path typed in must not turn into another device when the field is left.
    if (QCompleter* completer = lineEdit()->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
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
        for (const serial::PortInfo& port : lister_()) {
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
    // As wide as the longest name with its description, so that no description is cut; the
    // field itself stays as wide as the window made it.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() +
                            view()->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

}  // namespace skelmar
