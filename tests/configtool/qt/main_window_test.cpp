// The real window, offscreen: its tabs and the state of the device buttons as drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include "main_window.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "ravelto_qt_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(MainWindow, ShowsTheSixteenCategoriesAndDisabledDeviceButtons) {
    App();
    MainWindow window({"/dev/ttyDOESNOTEXIST"});
    window.show();
    QApplication::processEvents();

    auto* tabs = window.findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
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

}  // namespace
