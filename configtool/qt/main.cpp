// ravelto: finds an RS-485 Modbus RTU device and reads and writes it on its device page.
//
//   ravelto [--port PATH]...   PATH is offered first in the port list (for example the
//                              pseudo-terminal of ravelto-sim)

#include <QApplication>
#include <string>
#include <vector>

#include "info_option.h"
#include "main_window.h"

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
    std::vector<std::string> extraPorts;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--port")
            extraPorts.push_back(args[++i].toStdString());
    }
    MainWindow window(extraPorts);
    window.show();
    return app.exec();
}
