// ravelto: finds an RS-485 Modbus RTU device and reads and writes it on its device page.
//
//   ravelto [--port PATH]...   PATH is offered first in the port list (for example the
//                              pseudo-terminal of ravelto-sim)

#include <QApplication>
#include <string>
#include <vector>

#include "main_window.h"
#include "qt_translations.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ravelto");
    QApplication::setOrganizationName("Vantorel");
    InstallQtTranslations(app);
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
