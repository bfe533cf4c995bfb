// ravelto --check-run where the system is not Chinese (a build checked under Wine): the window
// shows English, and the check still finds the page's "查询" buttons and reports what it saw.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "main_window.h"
#include "simulator.h"
#include "window_check.h"

namespace {

TEST(WindowCheckInEnglish, FindsTheDeviceAndReadsThePageShown) {
    sim::Simulator device;
    sim::Options options;
    options.profile = "th-display";
    options.address = 5;
    options.baudRate = 9600;
    ASSERT_TRUE(device.Start(options).ok());
    MainWindow window({device.DevicePath()});
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    QStringList report;
    QTimer taker;  // the report is taken away as soon as it is written, as the script does
    QObject::connect(&taker, &QTimer::timeout, [&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            report = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            file.remove();
        }
    });
    taker.start(50);
    window.show();
    const int code = RunWindowCheck(window, path);

    const std::string text = report.join('\n').toStdString();
    EXPECT_EQ(code, 0) << text;
    EXPECT_TRUE(report.contains("message: Device address: 5  Baud rate: 9600")) << text;
    EXPECT_FALSE(report
                     .filter(QRegularExpression("^link: .*  9600  Addr 5   Requests 2  OK 2  "
                                                "No reply 0"))
                     .isEmpty())
        << text;
}

}  // namespace
