// skelmar --check-run on a pseudo-terminal: the frame that goes out, the report and the export,
// on a first run and when stored settings already have the redundancy check on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include "qt_app.h"
#include "settings/settings_store.h"
#include "support/pty_pair.h"
#include "ui/main_window.h"
#include "ui/window_check.h"

namespace skelmar {
namespace {

QStringList Lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).remove('\r').split('\n', Qt::SkipEmptyParts);
}

class WindowCheckTest : public ::testing::TestWithParam<bool> {};

TEST_P(WindowCheckTest, SendsTheFrameWithCrc16AndExportsTheSettings) {
    testing::EnsureApp();
    testing::TemporarySettings settings;
    if (GetParam()) {  // an earlier run left the box checked, with no method chosen
        TerminalSettings stored;
        stored.Check = true;
        SaveSettings(*OpenSettingsStore(), stored);
    }
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const QDir folder(settings.Folder());
    const QString reportPath = folder.filePath("report.txt");
    QStringList report;
    QTimer taker;  // takes the report away as soon as it is written, as the CI script does
    QObject::connect(&taker, &QTimer::timeout, [&] {
        if (QFile::exists(reportPath)) {
            report = Lines(reportPath);
            QFile::remove(reportPath);
        }
    });
    taker.start(50);
    TForm1 window;
    window.show();

    const int code =
        RunWindowCheck(window, QString::fromStdString(pty.SlavePath()), settings.Folder());

    EXPECT_EQ(code, 0) << report.join('\n').toStdString();
    EXPECT_EQ(pty.Receive(),
              (std::vector<std::uint8_t>{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));
    EXPECT_TRUE(report.contains("open: yes"));
    EXPECT_TRUE(report.contains("check: ModbusRTU")) << report.join('\n').toStdString();
    EXPECT_GE(report.indexOf(QRegularExpression("shown: 01 03 00 00 00 01 84 0A ?")), 0)
        << report.join('\n').toStdString();
    EXPECT_TRUE(report.contains("message: 参数设置已保存到注册表文件"));
    const QStringList exported = Lines(folder.filePath("Skelmar.reg"));
    // The classic 23 lines, then the settings added since.
    ASSERT_GE(exported.size(), 23);
    EXPECT_TRUE(exported.contains("\"Check\"=dword:00000001"));
    EXPECT_TRUE(exported.contains("\"CheckType\"=dword:00000003"));
    EXPECT_TRUE(exported.contains("\"InputHex\"=dword:00000001"));
}

INSTANTIATE_TEST_SUITE_P(StoredCheckBox, WindowCheckTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "On" : "Off";
                         });

}  // namespace
}  // namespace skelmar
