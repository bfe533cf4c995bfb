#include "window_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "main_window.h"
#include "window_check.h"

bool Until(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    return done();
}

CheckOutcome RunCheck(MainWindow& window) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    CheckOutcome outcome;
    QTimer taker;
    QObject::connect(&taker, &QTimer::timeout, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        outcome.report = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        file.remove();
    });
    taker.start(50);
    window.show();
    outcome.code = RunWindowCheck(window, path);
    return outcome;
}

QStringList CutConnectionRow(MainWindow& window) {
    const QWidget* scan = window.findChild<QWidget*>(QString::number(kButtonScanBus));
    if (scan == nullptr)
        return {"no connection row"};
    QStringList cut;
    for (const QWidget* w : scan->parentWidget()->findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            text = button->text();
        else
            continue;
        const int needs = w->sizeHint().width();
        const int right = w->mapTo(&window, QPoint(w->width(), 0)).x();
        if (needs > w->width() || right > window.width()) {
            cut << QString("%1 (%2 > %3, right edge at %4 of %5)")
                       .arg(text, QString::number(needs), QString::number(w->width()),
                            QString::number(right), QString::number(window.width()));
        }
    }
    return cut;
}

int RunWindowTests(int argc, char** argv, std::optional<UiLanguage> language) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window remembers its connection: never in the user's own settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName("Vantorel");
    QApplication::setApplicationName("RaveltoTest");
    if (language && !InstallUiLanguage(app, *language))
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
