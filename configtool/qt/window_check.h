#pragma once

#include <QString>

class MainWindow;

// The check run of ravelto (ravelto --check-run REPORT): clicks "测试波特率" to find the device on
// the port shown in the port box, then each "查询" button of the page shown, and reports the
// messages that came up, the rows of the page, the status line and the status bar. Returns the
// exit code of checkrun::Run::Finish.
int RunWindowCheck(MainWindow& window, const QString& reportPath);
