// Skelmar, a serial debugging terminal for industrial devices.
//
//   skelmar                           the terminal
//   skelmar --check-run PORT FOLDER   visits the window by itself and reports what it saw
//                                     (window_check.h), for checking a build where nobody
//                                     can click

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include "info_option.h"
#include "main_window.h"
#include "qt/startup_probe.h"
#include "qt/ui_language.h"
#include "window_check.h"

namespace {

constexpr const char* kUsage =
    "Usage: skelmar\n"
    "A serial debugging terminal for industrial devices: open a serial port with any line\n"
    "settings, send ASCII text or hexadecimal bytes with backslash escapes, a checksum (XOR, SUM,\n"
    "CRC16, LRC) and a terminator appended, and see sent and received data in colour with the\n"
    "device's response time. The settings are kept between runs.\n"
    "\n"
    "  --version     print the version and exit\n"
    "  --help        show this text and exit\n"
    "Qt's own options (-platform, -style, ...) are understood as well.\n";

}  // namespace

int main(int argc, char** argv) {
    // Before the application object, which needs a display.
    if (project::AnswerInfoOption(argc, argv, "skelmar", kUsage))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Skelmar");
    QApplication::setOrganizationName("Vantorel");
    // The installed menu entry, whose icon a Wayland desktop shows for the window.
    QGuiApplication::setDesktopFileName("org.vantorel.skelmar");
    // The system's language, or the one chosen in the "语言 / Language" menu.
    InstallUiLanguage(app, StartupLanguage(QSettings()));
    skelmar::TForm1 window;  // where it was left, or centred on the screen
    QuitOnceShownIfProbed(window);
    window.show();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == "--check-run") {
        QTimer::singleShot(0, &window, [&] {
            const int code = skelmar::RunWindowCheck(window, args[2], args[3]);
            window.close();
            QCoreApplication::exit(code);
        });
    }
    return app.exec();
}
