// The real window, offscreen: its tabs and the state of the device buttons as drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include "connection_settings.h"
#include "link/traffic_log.h"
#include "main_window.h"
#include "page_view.h"
#include "pages/generic_page.h"
#include "traffic_log_view.h"

namespace {

// The application object lives in main(), so that it ends before Qt's own statics.
void App() {
    ASSERT_NE(QApplication::instance(), nullptr);
}

TEST(MainWindow, ShowsTheSixteenCategoriesAndDisabledDeviceButtons) {
    App();
    MainWindow window({"/dev/ttyDOESNOTEXIST"});
    window.show();
    QApplication::processEvents();

    QTabWidget* tabs = window.Categories();
    ASSERT_NE(tabs, nullptr);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    EXPECT_EQ(titles,
              (QStringList{"温湿度类", "水浸|烟感|红外", "光照度类", "气体类", "风速|风向", "土壤",
                           "气象传感器", "电流电压", "油烟系类", "电子水尺", "倾角传感器", "PH",
                           "EC", "水质传感器", "通用模块", "压力液位类"}));

    int enabledDeviceButtons = 0;
    int deviceButtons = 0;
    for (QPushButton* b :
         window.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->text() == "查询" || b->text() == "设置") {
            ++deviceButtons;
            enabledDeviceButtons += b->isEnabled() ? 1 : 0;
        }
    }
    EXPECT_EQ(deviceButtons, 4);
    EXPECT_EQ(enabledDeviceButtons, 0);

    // The logic enables them; the window draws it.
    window.Commands().Post([&] { window.Logic().EnableDeviceButtons(true); });
    window.Commands().WaitIdle();
    QApplication::processEvents();
    for (QPushButton* b :
         window.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->text() == "查询" || b->text() == "设置") {
            EXPECT_TRUE(b->isEnabled());
        }
    }

    // A tab chosen by the user is the selection the live refresh follows.
    tabs->setCurrentIndex(11);
    EXPECT_EQ(window.Logic().VisibleDevicePage()->Resource(), 200);
}

TEST(MainWindow, OpensAtTheDialogSizeGrowsWithTheUserAndKeepsTheLogClosed) {
    App();
    MainWindow window({"/dev/ttyDOESNOTEXIST"});
    window.show();
    QApplication::processEvents();
    const QSize opened = window.size();
    EXPECT_LT(window.minimumWidth(), window.maximumWidth());
    EXPECT_FALSE(window.LogView()->isVisible());

    window.resize(opened + QSize(300, 300));
    QApplication::processEvents();
    EXPECT_GT(window.Categories()->height(), 400);

    // Frames recorded by the link show in the pane once it is open.
    const std::uint8_t request[] = {5, 3, 0, 1, 0, 1, 0xD4, 0x4E};
    const auto now = std::chrono::steady_clock::now();
    window.Logic().Link().Traffic().RecordExchange(request, {}, now, now);
    window.ShowTrafficLog(true);
    QApplication::processEvents();
    EXPECT_TRUE(window.LogView()->isVisible());
    EXPECT_TRUE(window.LogView()->Text().contains("发  05 03 00 01 00 01 D4 4E"));
    EXPECT_TRUE(window.LogView()->Text().contains("--  无响应"));
}

TEST(MainWindow, TheConnectionRowIsRememberedBetweenRuns) {
    App();
    {
        MainWindow window({"/dev/ttyREMEMBERED"});
        FormModel& row = window.Logic().Model();
        row.SetText(kComboLinkBaud, "38400");
        row.SetSelection(kComboParity, 1);
        row.SetSelection(kComboStopBits, 1);
        row.SetText(kEditLinkAddress, "17");
        row.SetText(kEditTimeout, "1200");
        row.SetSelection(kComboRetries, 3);
        window.close();
    }
    MainWindow again({});
    const ConnectionChoice choice = again.Logic().CurrentChoice();
    EXPECT_EQ(choice.port, "/dev/ttyREMEMBERED");
    EXPECT_EQ(choice.baudRate, 38400u);
    EXPECT_EQ(choice.parity, 1);
    EXPECT_EQ(choice.stopBits, 2);
    EXPECT_EQ(choice.address, 17);
    EXPECT_EQ(choice.options.replyTimeout, std::chrono::milliseconds(1200));
    EXPECT_EQ(choice.options.retries, 3u);
    EXPECT_EQ(again.Logic().Link().Address(), 17);

    // A damaged value falls back to its default and leaves the others as they were.
    {
        QSettings store;
        store.setValue("Connection/Address", "x17");
        store.setValue("Connection/TimeoutMs", "99999");
    }
    const ConnectionChoice loaded = LoadConnection(QSettings());
    EXPECT_EQ(loaded.address, 1);
    EXPECT_EQ(loaded.options.replyTimeout, std::chrono::milliseconds(500));
    EXPECT_EQ(loaded.baudRate, 38400u);
}

TEST(PageView, ControlsTheModelHidesAtCreationStayHidden) {
    App();
    PageDescription d;
    d.resource = 999;
    d.rows = {{.label = "a", .field = 1001, .readButton = 1002},
              {.label = "b", .field = 1003, .readButton = 1004}};
    CGenericPage page(d);
    page.Model().SetVisible(1003, false);
    page.Model().SetEnabled(1002, false);
    CommandThread commands;
    PageView view(page, commands, nullptr);
    view.show();
    QApplication::processEvents();
    EXPECT_FALSE(view.findChild<QWidget*>("1003")->isVisible());
    EXPECT_TRUE(view.findChild<QWidget*>("1001")->isVisible());
    EXPECT_FALSE(view.findChild<QWidget*>("1002")->isEnabled());

    page.Model().SetVisible(1003, true);  // as a command would, then drawn by the GUI thread
    QApplication::processEvents();
    EXPECT_TRUE(view.findChild<QWidget*>("1003")->isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    // Also when CTest lists the tests, without the environment it gives the test runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window remembers its connection: never in the user's own settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName("Vantorel");
    QApplication::setApplicationName("RaveltoTest");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
