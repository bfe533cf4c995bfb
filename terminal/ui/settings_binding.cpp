#include "settings_binding.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <initializer_list>
#include <string>
#include <utility>

#include "codec/receive_decoder.h"
#include "codec/text_encoding.h"
#include "port/port_name.h"
#include "port_combo.h"
#include "quick_send_panel.h"
#include "receive_options_bar.h"

namespace skelmar {
namespace {

using Settings = TerminalSettings;

// A check box, a toggle button or a checkable menu item: a yes or no.
template <class Checkable>
std::pair<SettingsBinding::Shower, SettingsBinding::Reader> Checked(bool Settings::*value,
                                                                    Checkable* control) {
    return {[=](const Settings& s) { control->setChecked(s.*value); },
            [=](Settings& s) { s.*value = control->isChecked(); }};
}

// Two toggle buttons of one group: the first down for yes, the second for no.
std::pair<SettingsBinding::Shower, SettingsBinding::Reader> Pair(bool Settings::*value,
                                                                 QToolButton* yes,
                                                                 QToolButton* no) {
    return {[=](const Settings& s) { (s.*value ? yes : no)->setChecked(true); },
            [=](Settings& s) { s.*value = yes->isChecked(); }};
}

// A drop-down list whose item index is the value.
std::pair<SettingsBinding::Shower, SettingsBinding::Reader> Index(int Settings::*value,
                                                                  QComboBox* list) {
    return {[=](const Settings& s) { list->setCurrentIndex(s.*value); },
            [=](Settings& s) { s.*value = list->currentIndex(); }};
}

std::pair<SettingsBinding::Shower, SettingsBinding::Reader> Number(int Settings::*value,
                                                                   QSpinBox* box) {
    return {[=](const Settings& s) { box->setValue(s.*value); },
            [=](Settings& s) { s.*value = box->value(); }};
}

// Menu items of one group, each standing for a name; the checked one is the value.
std::pair<SettingsBinding::Shower, SettingsBinding::Reader> Choice(
    std::string Settings::*value, std::initializer_list<std::pair<const char*, QAction*>> items) {
    const std::vector<std::pair<const char*, QAction*>> choices(items);
    return {[=](const Settings& s) {
                for (const auto& [name, item] : choices) {
                    if (s.*value == name)
                        item->setChecked(true);
                }
            },
            [=](Settings& s) {
                for (const auto& [name, item] : choices) {
                    if (item->isChecked())
                        s.*value = name;
                }
            }};
}

}  // namespace

SettingsBinding::SettingsBinding(const TForm1Ui& ui) {
    // clang-format off
    const std::pair<Shower, Reader> table[] = {
        // The servers first: the port box offers them, and keeps the port chosen.
        {[=](const Settings& s) { ui.ComboBox_Port->SetRecent(s.RecentPorts); },
         [=](Settings& s) { s.RecentPorts = ui.ComboBox_Port->Recent(); }},
        {[=](const Settings& s) {
             const int com = ComPortIndex(s.Port);
             // A COM port stored elsewhere means the on-board port of the same position here.
             ui.ComboBox_Port->SetPortName(QString::fromStdString(
                 PortComboBox::FixedComList() || com < 0 ? s.Port : PortNameForNumber(com + 1)));
         },
         [=](Settings& s) { s.Port = ui.ComboBox_Port->PortName().toStdString(); }},
        {[=](const Settings& s) {
             ui.ComboBox_BaudRate->setCurrentText(QString::fromStdString(s.BaudRate));
         },
         [=](Settings& s) { s.BaudRate = ui.ComboBox_BaudRate->currentText().toStdString(); }},
        Index(&Settings::DataBits, ui.ComboBox_DataBits),
        Index(&Settings::Parity, ui.ComboBox_Parity),
        Index(&Settings::StopBits, ui.ComboBox_StopBits),
        Pair(&Settings::InputHex, ui.SpeedButton_InputHex, ui.SpeedButton_InputAsc),
        Pair(&Settings::ShowHex, ui.SpeedButton_ShowHex, ui.SpeedButton_ShowAsc),
        Checked(&Settings::IgnoreSpace, ui.CheckBox_IgnoreSpace),
        Checked(&Settings::SpacesHexOnly, ui.CheckBox_SpacesHexOnly),
        Checked(&Settings::NewLine, ui.CheckBox_NewLine),
        Checked(&Settings::ShowTime, ui.CheckBox_ShowTime),
        Checked(&Settings::Check, ui.CheckBox_Check),  // the window is not shown yet: no dialog
        Checked(&Settings::DTR, ui.CheckBox_DTR),
        Checked(&Settings::RTS, ui.CheckBox_RTS),
        Checked(&Settings::Return, ui.CheckBox_Return),
        Checked(&Settings::CEscapes, ui.CheckBox_CEscapes),
        Checked(&Settings::PauseKeep, ui.CheckBox_PauseKeep),
        Index(&Settings::LineEnding, ui.ComboBox_LineEnding),
        Checked(&Settings::Timestamps, ui.CheckBox_Timestamps),
        Number(&Settings::PeriodMs, ui.SpinEdit_Period),
        Choice(&Settings::TextEncoding,
               {{TextEncodingName(TextEncoding::Gbk), ui.MenuItem_Gbk},
                {TextEncodingName(TextEncoding::Utf8), ui.MenuItem_Utf8}}),
        Checked(&Settings::LineDisplay, ui.Bar_ReceiveOptions->CheckBox_LineDisplay),
        Checked(&Settings::GapFraming, ui.Bar_ReceiveOptions->CheckBox_GapFraming),
        Number(&Settings::GapMs, ui.Bar_ReceiveOptions->SpinEdit_Gap),
        Checked(&Settings::HexView, ui.Bar_ReceiveOptions->CheckBox_HexView),
        Choice(&Settings::ReceiveEncoding,
               {{ReceiveEncodingName(ReceiveEncoding::None), ui.MenuItem_ReceiveNone},
                {ReceiveEncodingName(ReceiveEncoding::Gbk), ui.MenuItem_ReceiveGbk},
                {ReceiveEncodingName(ReceiveEncoding::Utf8), ui.MenuItem_ReceiveUtf8}}),
        Checked(&Settings::Reconnect, ui.MenuItem_Reconnect),
        {[=](const Settings& s) { ui.Panel_QuickSend->SetSends(s.QuickSends); },
         [=](Settings& s) { s.QuickSends = ui.Panel_QuickSend->Sends(); }},
        {[=](const Settings& s) {
             ui.Panel_QuickSend->Edit_Sequence->setText(QString::fromStdString(s.Sequence));
         },
         [=](Settings& s) { s.Sequence = ui.Panel_QuickSend->Edit_Sequence->text().toStdString(); }},
        Checked(&Settings::SequenceRepeat, ui.Panel_QuickSend->CheckBox_Repeat),
        Checked(&Settings::QuickPanel, ui.MenuItem_QuickPanel),
    };
    // clang-format on
    for (const auto& [show, read] : table)
        Add(show, read);
}

void SettingsBinding::Add(Shower show, Reader read) {
    entries_.push_back({std::move(show), std::move(read)});
}

void SettingsBinding::Show(const TerminalSettings& settings) const {
    for (const Entry& entry : entries_)
        entry.show(settings);
}

TerminalSettings SettingsBinding::Read() const {
    TerminalSettings settings;
    for (const Entry& entry : entries_)
        entry.read(settings);
    return settings;
}

}  // namespace skelmar
