/*
 * Runs the caller's refresh before measuring and opening the drop-down, so that the width fits the
 * new entries, and mirrors the edit text in the tooltip.
 */
#include "port_combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>

PortComboBox::PortComboBox(std::function<void()> refresh, QWidget* parent)
    : QComboBox(parent), refresh_(std::move(refresh)) {
    setEditable(true);  // a device path (a simulator's pseudo-terminal) can be typed
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        setToolTip(text.isEmpty() ? tr("串口: 选择或输入设备路径") : text);
    });
    setToolTip(tr("串口: 选择或输入设备路径"));
}

void PortComboBox::showPopup() {
    // Calling an empty std::function throws, so a box without a refresh skips this.
    if (refresh_)
        refresh_();
    const QFontMetrics metrics(view()->font());
    int widest = width();
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)) + 32);
    view()->setMinimumWidth(widest);
    QComboBox::showPopup();
}
