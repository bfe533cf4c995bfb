// The window creates a device page when its tab is first shown: at start only the page in view
// exists, and a page whose tab is chosen later is created then and talks to the device.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <set>

#include "main_window.h"
#include "simulator.h"

namespace {

std::set<int> CreatedPages(MainWindow& window) {
    std::set<int> pages;
    ForEachCreatedPage(window.Logic().Tabs(),
                       [&](CDevicePage& page) { pages.insert(page.Resource()); });
    return pages;
}

// Runs the commands posted so far while the window keeps handling events.
void FinishCommands(MainWindow& window) {
    while (!window.Commands().WaitIdleFor(std::chrono::milliseconds(10)))
        QApplication::processEvents();
    QApplication::processEvents();
}

TEST(PageCreation, APageIsCreatedWhenItsTabIsFirstShownAndThenReadsTheDevice) {
    sim::Simulator device;
    sim::Options options;
    options.profile = "lux-6w";
    options.address = 5;
    ASSERT_TRUE(device.Start(options).ok());
    MainWindow window({device.DevicePath()});
    // A message box would wait for a click nobody gives: its text fails the test below.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << box->text().toStdString();
            box->accept();
        }
    });
    dismiss.start(50);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(CreatedPages(window), std::set<int>{131}) << "only the page in view";

    FormModel& row = window.Logic().Model();
    row.SetText(kComboLinkBaud, "9600");
    row.SetSelection(kComboParity, 0);
    row.SetSelection(kComboStopBits, 0);
    row.SetText(kEditLinkAddress, "5");
    window.Commands().Post([&] { window.Logic().OnConnect(); });
    FinishCommands(window);
    ASSERT_TRUE(window.Logic().Link().IsOpen());
    EXPECT_EQ(CreatedPages(window), std::set<int>{131});

    window.Categories()->setCurrentIndex(2);  // 光照度类, on its first tab 6W光照度
    QApplication::processEvents();
    EXPECT_EQ(CreatedPages(window), (std::set<int>{131, 141}));
    auto* query = window.Categories()->findChild<QPushButton*>("1042");
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(query->isVisible());
    EXPECT_EQ(query->text(), "查询");
    query->click();
    FinishCommands(window);
    const auto* lux = window.Categories()->findChild<QLineEdit*>("1041");
    ASSERT_NE(lux, nullptr);
    EXPECT_TRUE(QRegularExpression("^[0-9]+$").match(lux->text()).hasMatch())
        << lux->text().toStdString();
    EXPECT_EQ(window.Logic().VisibleDevicePage()->Resource(), 141);
}

}  // namespace
