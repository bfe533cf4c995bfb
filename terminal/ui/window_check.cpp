#include "window_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "check_dialog.h"
#include "main_window.h"
#include "main_window_controls.h"
#include "port_combo.h"
#include "qt/check_run.h"
#include "terminal_view.h"

namespace skelmar {
namespace {

constexpr const char* kFrame = "01 03 00 00 00 01";

// The redundancy check dialog: CRC16 over the whole frame, no terminator.
bool ChooseCrc16(QWidget* modal) {
    auto* dialog = qobject_cast<TForm3*>(modal);
    if (!dialog)
        return false;
    dialog->ComboBox_CheckType->setCurrentIndex(kCheckCrc16);
    dialog->Edit_Final->clear();
    dialog->Button_SetCheck->click();
    return true;
}

std::string Shown(const TForm1& window) {
    const DisplayDocument& d = FindControls(window).RichEdit_Show->Document();
    return d.Text({}, d.End());
}

}  // namespace

int RunWindowCheck(TForm1& window, const QString& port, const QString& folder) {
    const QDir dir(folder);
    checkrun::Run run(dir.filePath("report.txt"), ChooseCrc16);
    run.Wait(500);  // drawn once
    FindControls(window).ComboBox_Port->SetPortName(port);
    FindControls(window).Button_OpenClose->click();
    run.Note("port: " + FindControls(window).ComboBox_Port->currentText());
    run.Note("baud: " + FindControls(window).ComboBox_BaudRate->currentText());
    run.Note(QString("open: ") + (window.PortOpen() ? "yes" : "no"));
    if (!window.PortOpen()) {
        run.Fail("the port did not open");
        return run.Finish();
    }
    // Checking the box brings up the dialog, which is answered; stored settings may have left
    // it checked already.
    if (FindControls(window).CheckBox_Check->isChecked())
        FindControls(window).CheckBox_Check->click();
    FindControls(window).CheckBox_Check->click();
    run.Wait(300);
    run.Note("check: " + FindControls(window).CheckBox_Check->text());
    FindControls(window).SpeedButton_InputHex->click();
    FindControls(window).SpeedButton_ShowHex->click();
    FindControls(window).Memo_Send->setPlainText(kFrame);
    FindControls(window).Button_Send->click();
    if (!run.WaitUntil([&] { return !Shown(window).empty(); }, 10000))
        run.Fail("nothing was shown after sending");
    run.Wait(300);
    for (const QString& line : QString::fromStdString(Shown(window)).split('\n'))
        run.Note("shown: " + line);
    window.SaveRegTo(dir.filePath("Skelmar.reg"));
    return run.Finish();
}

}  // namespace skelmar
