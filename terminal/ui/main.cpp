// Skelmar, a serial debugging terminal for industrial devices.

#include <QApplication>
#include <QScreen>

#include "main_window.h"
#include "qt_translations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Skelmar");
    QApplication::setOrganizationName("Vantorel");
    InstallQtTranslations(app);
    skelmar::TForm1 window;
    // Centred on the screen.
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return app.exec();
}
