#include "receive_options_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSpinBox>

#include "settings/terminal_settings.h"

namespace skelmar {

ReceiveOptionsBar::ReceiveOptionsBar(QWidget* parent) : QWidget(parent) {
    CheckBox_LineDisplay = new QCheckBox(tr("按行显示"), this);
    CheckBox_LineDisplay->setToolTip(tr("收到 LF（或后面没有 LF 的 CR）时另起一行；数据本身不变"));
    CheckBox_GapFraming = new QCheckBox(tr("按间隔分帧"), this);
    CheckBox_GapFraming->setToolTip(tr("线路静默超过设定时间即另起一行，适用于二进制协议"));
    SpinEdit_Gap = new QSpinBox(this);
    SpinEdit_Gap->setRange(kMinGapMs, kMaxGapMs);
    SpinEdit_Gap->setValue(TerminalSettings{}.GapMs);
    SpinEdit_Gap->setSuffix(" ms");
    SpinEdit_Gap->setToolTip(tr("分帧的静默时间"));

    CheckBox_HexView = new QCheckBox(tr("HEX视图"), this);
    CheckBox_HexView->setToolTip(tr("显示HEX时每行 16 字节，行首为该帧内的偏移"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(CheckBox_LineDisplay);
    row->addWidget(CheckBox_GapFraming);
    row->addWidget(SpinEdit_Gap);
    row->addSpacing(8);
    row->addWidget(CheckBox_HexView);

    for (QCheckBox* box : {CheckBox_LineDisplay, CheckBox_GapFraming, CheckBox_HexView}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            UpdateEnabled();
            emit Changed();
        });
    }
    connect(SpinEdit_Gap, &QSpinBox::valueChanged, this, &ReceiveOptionsBar::Changed);
    UpdateEnabled();
}

void ReceiveOptionsBar::UpdateEnabled() {
    CheckBox_GapFraming->setEnabled(CheckBox_LineDisplay->isChecked());
    SpinEdit_Gap->setEnabled(CheckBox_LineDisplay->isChecked());
    CheckBox_HexView->setEnabled(hexShown_);
}

void ReceiveOptionsBar::SetHexShown(bool hexShown) {
    hexShown_ = hexShown;
    UpdateEnabled();
}

ReceiveFraming ReceiveOptionsBar::Framing() const {
    if (!CheckBox_LineDisplay->isChecked())
        return ReceiveFraming::Classic;
    return CheckBox_GapFraming->isChecked() ? ReceiveFraming::Gaps : ReceiveFraming::Lines;
}

std::chrono::milliseconds ReceiveOptionsBar::Gap() const {
    return std::chrono::milliseconds(SpinEdit_Gap->value());
}

}  // namespace skelmar
