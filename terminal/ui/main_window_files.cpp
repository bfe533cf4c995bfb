// The window's files: the log, the registry file written and read, the RTF record; and the
// help window.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "about_window.h"
#include "local_time.h"
#include "main_window.h"
#include "port_combo.h"
#include "save_dialog.h"
#include "settings/reg_export.h"
#include "settings/rtf_writer.h"
#include "settings/settings_store.h"
#include "shown_text.h"
#include "status_bar.h"
#include "terminal_view.h"

namespace skelmar {

// Acts on the state the entry has now: unchecked closes the log and clears its text in the status
// bar, checked asks for a file and opens it.
void TForm1::MenuItem_LogClick() {
    if (!ui_.MenuItem_Log->isChecked()) {
        log_.Close();
        ui_.StatusBar_Traffic->ShowLog({});
        return;
    }
    const QString title = tr("记录到文件");
    const QString filter = tr("文本文件 (*.txt *.log)");
    const QString path = saveFileHook ? saveFileHook(title, filter, "Skelmar.txt")
                                      : ChooseSaveFile(this, title, filter, "txt");
    // An empty path is tested first, so Open is not tried without a file name. Both cases take the
    // check back, as no log is running, but only a failed Open brings a message.
    if (path.isEmpty() || !log_.Open(QFile::encodeName(path).toStdString())) {
        ui_.MenuItem_Log->setChecked(false);
        if (!path.isEmpty())
            ShowMessage(tr("无法创建文件"));
        return;
    }
    ui_.StatusBar_Traffic->ShowLog(tr("记录到 %1").arg(QFileInfo(path).fileName()));
    // The status bar has room for the file name only, so the full path goes into the tooltip, with
    // the platform's separators.
    ui_.StatusBar_Traffic->Label_Log->setToolTip(QDir::toNativeSeparators(path));
}

void TForm1::MenuItem_SaveRegClick() {
    const QString title = tr("保存当前设置到注册表文件");
    const QString filter = tr("注册表文件 (*.reg)");
    const QString path = saveFileHook ? saveFileHook(title, filter, "Skelmar.reg")
                                      : ChooseSaveFile(this, title, filter, "reg");
    if (!path.isEmpty())
        SaveRegTo(path);
}

void TForm1::SaveRegTo(const QString& path) {
    // encodeName turns the path into the 8-bit form that Qt uses for native file names, since the
    // export takes a std::string.
    const bool ok = ExportRegFile(QFile::encodeName(path).toStdString(), CurrentSettings());
    ShowMessage(ok ? tr("参数设置已保存到注册表文件") : tr("无法创建文件"));
}

void TForm1::MenuItem_LoadRegClick() {
    const QString title = tr("从注册表文件导入设置");
    const QString filter = tr("注册表文件 (*.reg)");
    const QString path =
        openFileHook ? openFileHook(title, filter) : ChooseOpenFile(this, title, filter);
    if (!path.isEmpty())
        LoadRegFrom(path);
}

void TForm1::LoadRegFrom(const QString& path) {
    // Two failures are kept apart: no value at all means the file could not be read, while an
    // empty set means it was read but held none of the settings looked for.
    const auto values = ReadRegFile(QFile::encodeName(path).toStdString());
    if (!values) {
        ShowMessage(tr("无法读取注册表文件"));
        return;
    }
    // A registry file of another program, or of another key: saying "imported" would be a lie.
    if (values->empty()) {
        ShowMessage(tr("文件中没有 Skelmar 的设置（查找的键：%1），未导入任何设置")
                        .arg(QString::fromUtf8(kRegFileKey.data(),
                                               static_cast<qsizetype>(kRegFileKey.size()))));
        return;
    }
    // What the file does not hold stays as it is now.
    TerminalSettings settings = CurrentSettings();
    // The values are laid over a copy of the current settings. A file holding only a baud rate,
    // say, changes that one field, and the copy then goes to ApplySettings as a complete set.
    LoadRegValues(*values, settings);
    ApplySettings(settings);
    // Comes after ApplySettings, so that the caption is worked out from the imported values and
    // not from the former ones.
    UpdateCheckCaption();
    ShowMessage(tr("参数设置已从注册表文件导入"));
}

void TForm1::MenuItem_SaveRtfClick() {
    const QString title = tr("保存通讯数据到.Rtf文件");
    const QString filter = tr("Rtf文件 (*.rtf)");
    const QString path = saveFileHook ? saveFileHook(title, filter, "Skelmar.rtf")
                                      : ChooseSaveFile(this, title, filter, "rtf");
    if (!path.isEmpty())
        SaveRtfTo(path);
}

// Puts the header's runs in front of the runs on display and writes both as one RTF document. The
// port parameters in the header are read from the controls now, at the time of saving, as is the
// local time.
void TForm1::SaveRtfTo(const QString& path) {
    // The header goes into the document only, so the display never changes.
    std::vector<RtfRun> runs =
        BuildRtfHeader(ui_.ComboBox_Port->PortName().toStdString(),
                       ui_.ComboBox_BaudRate->currentText().toStdString(),
                       ui_.ComboBox_DataBits->currentText().toStdString(),
                       ui_.ComboBox_Parity->currentText().toStdString(),
                       ui_.ComboBox_StopBits->currentText().toStdString(), CoreTranslator(),
                       DateTimeText(LocalTimeOfDay(std::chrono::system_clock::now())));
    const std::vector<RtfRun> shown = ui_.RichEdit_Show->Document().Runs();
    runs.insert(runs.end(), shown.begin(), shown.end());
    const bool ok = WriteTextFile(QFile::encodeName(path).toStdString(), BuildRtf(runs));
    // Done whether or not the file could be written, so the caret ends up after the last text in
    // both cases.
    ui_.RichEdit_Show->CaretToEnd();
    ShowMessage(ok ? tr("通讯数据已保存到.Rtf文件") : tr("无法创建文件"));
}

void TForm1::MenuItem_HelpClick() {
    // Lives on the stack: exec returns only when the window is closed, and the window is destroyed
    // right after.
    TForm2 about(this);
    about.exec();
}

}  // namespace skelmar
