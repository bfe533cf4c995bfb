// ravelto: finds an RS-485 Modbus RTU device and reads and writes it on its device page.
//
//   ravelto [--port PATH]...   PATH is offered first in the port list (for example the
//                              pseudo-terminal of ravelto-sim)
//   ravelto --check-run REPORT  visits the window by itself and reports what it saw
//                              (window_check.h), for checking a build where nobody can click

#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "main_window.h"
#include "window_check.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ravelto");
    QApplication::setOrganizationName("Vantorel");
    std::vector<std::string> extraPorts;
    QString checkReport;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--port")
            extraPorts.push_back(args[++i].toStdString());
        else if (args[i] == "--check-run")
            checkReport = args[++i];
    }
    MainWindow window(extraPorts);
    window.show();
    if (!checkReport.isEmpty()) {
        QTimer::singleShot(0, &window, [&] {
            const int code = RunWindowCheck(window, checkReport);
            window.close();
            QCoreApplication::exit(code);
        });
    }
    return app.exec();
}
