// ravelto --check-run against a simulated device and against a port that is not there: the
// report is what a script checks, so it must say what the window showed.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

#include "main_window.h"
#include "simulator.h"
#include "window_check.h"
#include "window_test_support.h"

namespace {

bool HasLine(const QStringList& report, const QString& pattern) {
    const QRegularExpression expression(pattern);
    return std::any_of(report.begin(), report.end(),
                       [&](const QString& line) { return expression.match(line).hasMatch(); });
}

TEST(WindowCheck, FindsTheDeviceAndReadsThePageShown) {
    sim::Simulator device;
    sim::Options options;
    options.profile = "th-display";
    options.address = 5;
    options.baudRate = 9600;
    ASSERT_TRUE(device.Start(options).ok());
    MainWindow window({device.DevicePath()});

    const CheckOutcome outcome = RunCheck(window);

    const QString report = outcome.report.join('\n');
    EXPECT_EQ(outcome.code, 0) << report.toStdString();
    EXPECT_TRUE(outcome.report.contains("message: 设备地址：5  波特率：9600"))
        << report.toStdString();
    EXPECT_TRUE(HasLine(outcome.report, "^page: 温度 \\| -?[0-9]+\\.[0-9] \\| ℃ \\| 查询$"))
        << report.toStdString();
    EXPECT_TRUE(HasLine(outcome.report, "^link: .*  9600  地址 5   请求 2  正常 2  无响应 0"))
        << report.toStdString();
}

TEST(WindowCheck, WithoutADeviceTheReportSaysWhyAndShowsNoValue) {
    MainWindow window({"/dev/ttyDOESNOTEXIST"});

    const CheckOutcome outcome = RunCheck(window);

    // Every step could be done, so the run itself succeeds; the report tells what went wrong.
    const QString report = outcome.report.join('\n');
    EXPECT_EQ(outcome.code, 0) << report.toStdString();
    EXPECT_TRUE(outcome.report.contains("message: 串口打开失败")) << report.toStdString();
    EXPECT_TRUE(outcome.report.contains("page: 温度 | ℃ | 查询")) << report.toStdString();
    EXPECT_TRUE(outcome.report.contains("link: 串口未打开")) << report.toStdString();
}

}  // namespace
