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

#include "info_option.h"
#include "main_window.h"
#include "qt/qt_translations.h"
#include "qt/startup_probe.h"
#include "window_check.h"

namespace {

constexpr const char* kUsage =
    "Usage: ravelto [--port PATH]...\n"
    "Configures RS-485 sensors and signal modules that speak Modbus RTU: \"测试波特率\" finds the\n"
    "connected device's baud rate and address, then the page of the device type reads live\n"
    "values and reads or writes its parameters.\n"
    "\n"
    "  --port PATH   offer PATH first in the port list, for example the pseudo-terminal of\n"
    "                ravelto-sim; may be given more than once\n"
    "  --version     print the version and exit\n"
    "  --help        show this text and exit\n"
    "Qt's own options (-platform, -style, ...) are understood as well.\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Before the application object, which needs a display.
    if (project::AnswerInfoOption(argc, argv, "ravelto", kUsage))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ravelto");
    QApplication::setOrganizationName("Vantorel");
    // The installed menu entry, whose icon a Wayland desktop shows for the window.
    QGuiApplication::setDesktopFileName("org.vantorel.ravelto");
    InstallQtTranslations(app);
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
    QuitOnceShownIfProbed(window);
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
