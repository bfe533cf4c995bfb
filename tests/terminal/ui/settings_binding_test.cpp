#include "ui/settings_binding.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include "port/port_name.h"
#include "qt_app.h"
#include "ui/main_window.h"
#include "ui/port_combo.h"
#include "ui/quick_sends.h"
#include "window_controls.h"

namespace skelmar {
namespace {

// Every value a control holds, none at its default.
TerminalSettings NoneAtItsDefault() {
    TerminalSettings s;
    s.Port = "/dev/ttyUSB3";
    s.BaudRate = "250000";
    s.DataBits = 1;
    s.Parity = 4;
    s.StopBits = 2;
    s.InputHex = s.ShowHex = true;
    s.IgnoreSpace = s.NewLine = s.ShowTime = s.Return = false;
    s.Check = s.DTR = s.RTS = true;
    s.Timestamps = true;
    s.PeriodMs = 250;
    s.TextEncoding = "UTF-8";
    s.LineDisplay = s.GapFraming = s.HexView = true;
    s.GapMs = 5;
    s.ReceiveEncoding = "GBK";
    s.QuickSends.assign(kQuickSendCount, QuickSend{});
    s.QuickSends[0] = {"读温度", {"01 03 00 00 00 01", true, true, true, {}}};
    s.QuickSends[11] = {"AT", {"AT\\CR", false}};
    s.Sequence = "1 200ms 12";
    s.SequenceRepeat = s.QuickPanel = true;
    s.Reconnect = false;
    s.RecentPorts = {"rfc2217://10.0.0.5:2217", "tcp://box.plant:4001"};
    s.SpacesHexOnly = s.CEscapes = s.PauseKeep = true;
    s.LineEnding = 3;
    return s;
}

// The binding's table over the window's controls: what it shows it reads back, value by
// value, and a value no control holds reads as its default.
TEST(SettingsBinding, WhatIsShownReadsBackAndNoClickRuns) {
    testing::EnsureApp();
    testing::TemporarySettings folder;
    TForm1 window;
    int dialogs = 0;
    window.checkDialogHook = [&](TForm3&) { ++dialogs; };
    window.show();  // where checking 冗余校验 by hand would ask for its settings
    const SettingsBinding binding(testing::Ui(window));

    TerminalSettings shown = NoneAtItsDefault();
    shown.Checksum.CheckType = kCheckLrc;  // kept by the window, not by a control
    binding.Show(shown);
    TerminalSettings expected = NoneAtItsDefault();
    EXPECT_EQ(binding.Read(), expected);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(testing::Ui(window).CheckBox_Check->isChecked());

    // A COM port stored on Windows means the on-board port of the same position here.
    shown.Port = "COM2";
    binding.Show(shown);
    EXPECT_EQ(binding.Read().Port, PortComboBox::FixedComList() ? "COM2" : PortNameForNumber(2));
}

}  // namespace
}  // namespace skelmar
