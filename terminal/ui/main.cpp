// Skelmar, a serial debugging terminal for industrial devices.
//
//   skelmar                           the terminal
//   skelmar --check-run PORT FOLDER   visits the window by itself and reports what it saw
//                                     (window_check.h), for checking a build where nobody
//                                     can click

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "main_window.h"
#include "window_check.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Skelmar");
    QApplication::setOrganizationName("Vantorel");
    skelmar::TForm1 window;
    // Centred on the screen.
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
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
