// ravelto --check-run where the system is not Chinese (a build checked under Wine): the window
// shows English, and the check still finds the page's "查询" buttons and reports what it saw.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "main_window.h"
#include "simulator.h"
#include "window_test_support.h"

namespace {

TEST(WindowCheckInEnglish, FindsTheDeviceAndReadsThePageShown) {
    sim::Simulator device;
    sim::Options options;
    options.profile = "th-display";
    options.address = 5;
    options.baudRate = 9600;
    ASSERT_TRUE(device.Start(options).ok());
    MainWindow window({device.DevicePath()});
    const CheckOutcome outcome = RunCheck(window);
    const QStringList& report = outcome.report;

    const std::string text = report.join('\n').toStdString();
    EXPECT_EQ(outcome.code, 0) << text;
    EXPECT_TRUE(report.contains("message: Device address: 5  Baud rate: 9600")) << text;
    EXPECT_FALSE(report
                     .filter(QRegularExpression("^link: .*  9600  Addr 5   Requests 2  OK 2  "
                                                "No reply 0"))
                     .isEmpty())
        << text;
}

}  // namespace
