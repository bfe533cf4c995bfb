// The real window, offscreen: its tabs and the state of the device buttons as drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>

#include "connection_settings.h"
#include "link/traffic_log.h"
#include "main_window.h"
#include "message_box.h"
#include "page_view.h"
#include "pages/generic_page.h"
#include "traffic_log_view.h"
#include "window_test_support.h"

namespace {

// The application object lives in main(), so that it ends before Qt's own statics.
void App() {
    ASSERT_NE(QApplication::instance(), nullptr);
}

// Every box is titled with the program's name; a success is never shown under a warning sign,
// a failure keeps the page's icon, a question its question mark.
TEST(MessageBoxes, OneTitleAndTheIconThatFitsTheText) {
    struct Case {
        FormMessage asked;
        MessageIcon shown;
    };
    const Case cases[] = {
        {{"校时成功", "警告", MessageIcon::Exclamation}, MessageIcon::Information},
        {{"写入成功", "", MessageIcon::Exclamation}, MessageIcon::Information},
        {{"已进入工作模式", "警告", MessageIcon::Exclamation}, MessageIcon::Information},
        {{"地址设置成功", "Ravelto", MessageIcon::None}, MessageIcon::Information},
        {{"写入失败", "警告", MessageIcon::Exclamation}, MessageIcon::Exclamation},
        {{"进入工作模式失败", "警告", MessageIcon::Exclamation}, MessageIcon::Exclamation},
        {{"请先打开串口", "警告", MessageIcon::Exclamation}, MessageIcon::Exclamation},
        {{"确定要对地址 1 的设备执行“恢复出厂”吗？", "", MessageIcon::Question, true},
         MessageIcon::Question},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.text);
        const FormMessage shown = AsShown(c.asked);
        EXPECT_EQ(shown.caption, "Ravelto");
        EXPECT_EQ(shown.icon, c.shown);
        EXPECT_EQ(shown.text, c.asked.text);
    }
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
    EXPECT_LE(window.frameGeometry().width(), kNarrowestScreen);
    EXPECT_EQ(CutConnectionRow(window).join("; ").toStdString(), "");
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

    // On a window as tall as the screen allows, the pane takes its room from the pages.
    window.ShowTrafficLog(false);
    const QRect room = window.screen()->availableGeometry();
    window.setGeometry(room.x(), room.y(), opened.width(),
                       room.height() - (window.frameGeometry().height() - window.height()));
    QApplication::processEvents();
    window.ShowTrafficLog(true);
    QApplication::processEvents();
    EXPECT_LE(window.frameGeometry().height(), room.height());
    EXPECT_LE(window.frameGeometry().bottom(), room.bottom());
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
        row.SetText(kEditFrameGap, "40");
        row.SetChecked(kCheckRtsDirection, true);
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
    EXPECT_EQ(choice.options.frameGap, std::chrono::milliseconds(40));
    EXPECT_TRUE(choice.rtsDirection);
    EXPECT_TRUE(again.Logic().Model().Checked(kCheckRtsDirection));
    EXPECT_EQ(again.Logic().Link().Options().frameGap, std::chrono::milliseconds(40));
    EXPECT_EQ(again.Logic().Link().Address(), 17);

    // A damaged value falls back to its default and leaves the others as they were.
    {
        QSettings store;
        store.setValue("Connection/Address", "x17");
        store.setValue("Connection/TimeoutMs", "99999");
        store.setValue("Connection/FrameGapMs", "1001");
    }
    const ConnectionChoice loaded = LoadConnection(QSettings());
    EXPECT_EQ(loaded.address, 1);
    EXPECT_EQ(loaded.options.replyTimeout, std::chrono::milliseconds(500));
    EXPECT_EQ(loaded.options.frameGap, std::chrono::milliseconds(0));
    EXPECT_EQ(loaded.baudRate, 38400u);
    EXPECT_TRUE(loaded.rtsDirection);
}

// The log opens at its newest line and follows the end while the user leaves it there, also
// when a long line brings the horizontal scroll bar; scrolled up, it stays put. "保存…" writes
// the header and every frame held, also those that came while the view was paused.
TEST(TrafficLogView, FollowsTheEndAndSavesEveryFrameHeld) {
    App();
    TrafficLog log;
    const std::uint8_t request[] = {5, 3, 0, 1, 0, 1, 0xD4, 0x4E};
    const auto now = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i)
        log.RecordExchange(request, {}, now, now);
    QWidget window;
    auto* view = new TrafficLogView(log, &window);
    view->SetSaveHeader([] { return std::string("串口 COM3  9600 bps  地址 5\n"); });
    view->resize(500, 200);
    window.resize(500, 200);
    window.show();
    QApplication::processEvents();
    auto* text = view->findChild<QPlainTextEdit*>();
    QScrollBar* bar = text->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "opens at the newest line";

    const std::vector<std::uint8_t> longFrame(300, 0xAA);
    log.RecordExchange(longFrame, {}, now, now);
    view->Update();
    QApplication::processEvents();
    EXPECT_TRUE(text->horizontalScrollBar()->isVisible());
    EXPECT_EQ(bar->value(), bar->maximum()) << "still at the end under the new scroll bar";

    bar->setValue(0);
    log.RecordExchange(request, {}, now, now);
    view->Update();
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0) << "the user looks back: the view stays";

    QToolButton* pause = nullptr;
    for (QToolButton* b : view->findChildren<QToolButton*>()) {
        if (b->text() == "暂停")
            pause = b;
    }
    ASSERT_NE(pause, nullptr);
    pause->setChecked(true);
    log.RecordExchange(request, {}, now, now);
    view->Update();
    EXPECT_EQ(view->Text().count("发  05 03"), 101);
    const QString saved = view->SaveText();
    EXPECT_TRUE(saved.startsWith("串口 COM3  9600 bps  地址 5\n")) << saved.left(80).toStdString();
    EXPECT_EQ(saved.count("发  05 03"), 102);
    EXPECT_EQ(saved.count("发  AA AA"), 1);
}

// A line carries its date where the day is not the one of the line before.
TEST(TrafficLogView, TheDateStandsWhereTheDayChanges) {
    auto at = [](int day, int h, int m, int s, const char* note) {
        TrafficEntry e;
        e.direction = TrafficDirection::Event;
        e.note = note;
        const QDateTime t(QDate(2026, 12, day), QTime(h, m, s));
        e.time =
            std::chrono::system_clock::time_point(std::chrono::milliseconds(t.toMSecsSinceEpoch()));
        return e;
    };
    QDate day;
    EXPECT_EQ(
        TrafficLogLines({at(14, 23, 59, 59, "a"), at(15, 0, 0, 1, "b"), at(15, 0, 0, 2, "c")}, day)
            .toStdString(),
        "2026-12-14 23:59:59.000  ==  a\n2026-12-15 00:00:01.000  ==  b\n"
        "00:00:02.000  ==  c");
    EXPECT_EQ(day, QDate(2026, 12, 15));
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
    return RunWindowTests(argc, argv, std::nullopt);
}
