// The setup dialogs against display boards on one simulated bus: the work runs on the command
// thread and comes back to the tables.

#include <gtest/gtest.h>

#include <QTableWidget>

#include "app/setup_transfer.h"
#include "main_window.h"
#include "setup_clone_dialog.h"
#include "setup_compare_dialog.h"
#include "simulator.h"
#include "window_test_support.h"

namespace {

// Boards 3 (the bus's first, whose registers the test sees) and 4, connected at address 3.
class SetupDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Options options;
        options.profile = "th-display";
        options.addresses = {3, 4};
        options.liveValues = false;
        ASSERT_TRUE(bus.Start(options).ok());
        window = std::make_unique<MainWindow>(std::vector<std::string>{bus.DevicePath()});
        FormModel& row = window->Logic().Model();
        const std::vector<std::string> ports = row.Items(kComboPort);
        for (std::size_t i = 0; i < ports.size(); ++i) {
            if (ports[i].rfind(bus.DevicePath(), 0) == 0)
                row.SetSelection(kComboPort, static_cast<int>(i));
        }
        row.SetText(kComboPort, bus.DevicePath());
        row.SetText(kComboLinkBaud, "9600");
        row.SetText(kEditLinkAddress, "3");
        row.SetText(kEditTimeout,
                    "1000");  // a loaded machine answers late; the silent board waits it out
        window->Commands().Post([this] { window->Logic().OnConnect(); });
        window->Commands().WaitIdle();
        ASSERT_TRUE(window->Logic().Link().IsOpen());
        // The file: the board as it is, with the high temperature limit changed.
        window->Commands().Post([this] {
            SetupSession session(189, &window->Logic().Link());
            const SetupSave save = ReadSetup(session, {"温湿度看板", 3, 9600});
            if (save.file)
                file = *save.file;
        });
        window->Commands().WaitIdle();
        ASSERT_EQ(file.rows.size(), 8u);
        file.rows[0].fields[0].text = "36.5";
    }
    void TearDown() override {
        if (window)
            window->Commands().WaitIdle();
    }

    sim::Simulator bus;
    std::unique_ptr<MainWindow> window;
    SetupFile file;
};

TEST_F(SetupDialogsTest, CompareTicksTheDifferingRowAndWriteMarksItEqual) {
    SetupCompareDialog dialog(window->Logic(), window->Commands(), 189, file, "board.json",
                              window.get());
    dialog.Compare();
    QTableWidget* table = dialog.Table();
    ASSERT_TRUE(Until([&] { return !dialog.Busy(); }));
    ASSERT_EQ(table->rowCount(), 8);
    EXPECT_EQ(table->item(0, 1)->text(), "35.0");
    EXPECT_EQ(table->item(0, 2)->text(), "36.5");
    EXPECT_EQ(table->item(0, 0)->checkState(), Qt::Checked);
    for (int r = 1; r < 8; ++r) {
        EXPECT_EQ(table->item(r, 0)->checkState(), Qt::Unchecked) << r;
        EXPECT_EQ(table->item(r, 3)->text(), "一致") << r;
    }

    bus.ClearLog();
    dialog.WriteTicked();
    ASSERT_TRUE(Until([&] { return !dialog.Busy(); }));
    EXPECT_EQ(table->item(0, 3)->text(), "一致");
    EXPECT_EQ(table->item(0, 1)->text(), "36.5");
    EXPECT_EQ(bus.GetRegister(48), 365);
}

// A file the English window saved carries the page's title in English; nothing that is
// matched depends on it.
TEST_F(SetupDialogsTest, AFileSavedInEnglishComparesAsOneSavedInChinese) {
    file.title = "Temp & humidity display";
    SetupCompareDialog dialog(window->Logic(), window->Commands(), 189, file, "board.json",
                              window.get());
    dialog.Compare();
    QTableWidget* table = dialog.Table();
    ASSERT_TRUE(Until([&] { return !dialog.Busy(); }));
    ASSERT_EQ(table->rowCount(), 8);
    EXPECT_EQ(table->item(0, 3)->text(), "不同");
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(table->item(r, 3)->text(), "一致") << r;
}

TEST_F(SetupDialogsTest, CloneListsEveryAddressWithItsResult) {
    SetupCloneDialog dialog(window->Logic(), window->Commands(), 189, file, "board.json",
                            window.get());
    dialog.SetAddresses("3,7");
    dialog.Start();
    ASSERT_TRUE(Until([&] { return !dialog.Running(); }));
    QTableWidget* table = dialog.Results();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), "3");
    EXPECT_EQ(table->item(0, 1)->text(), "全部一致");
    EXPECT_EQ(table->item(1, 0)->text(), "7");
    EXPECT_EQ(table->item(1, 1)->text(), "无响应");
    EXPECT_EQ(bus.GetRegister(48), 365);
    EXPECT_EQ(window->Logic().Link().Address(), 3) << "the link's address as it was";
}

}  // namespace
