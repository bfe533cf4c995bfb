// The setup dialogs in English against display boards on one simulated bus: a setup file
// reads back whatever the language it was saved in, since only its words for a person (the
// page's title) follow the language, never what is matched (row labels, type items).

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTemporaryDir>

#include "app/setup_file.h"
#include "app/setup_transfer.h"
#include "main_window.h"
#include "qt/ui_language.h"
#include "setup_compare_dialog.h"
#include "simulator.h"
#include "window_test_support.h"

namespace {

TEST(SetupInEnglish, FilesSavedInEitherLanguageCompareAlike) {
    sim::Simulator bus;
    sim::Options options;
    options.profile = "th-display";
    options.addresses = {3};
    options.liveValues = false;
    ASSERT_TRUE(bus.Start(options).ok());
    MainWindow window({bus.DevicePath()});
    FormModel& row = window.Logic().Model();
    row.SetText(kComboPort, bus.DevicePath());
    row.SetText(kComboLinkBaud, "9600");
    row.SetText(kEditLinkAddress, "3");
    window.Commands().Post([&] { window.Logic().OnConnect(); });
    window.Commands().WaitIdle();
    ASSERT_TRUE(window.Logic().Link().IsOpen());

    // As "保存参数…" saves it in English, and as the Chinese window saved it.
    SetupFile read;
    window.Commands().Post([&] {
        SetupSession session(189, &window.Logic().Link());
        const std::string english = TranslateCoreText("PageCatalog", "温湿度看板").toStdString();
        const SetupSave save = ReadSetup(session, {english, 3, 9600});
        if (save.file)
            read = *save.file;
    });
    window.Commands().WaitIdle();
    ASSERT_EQ(read.rows.size(), 8u);
    EXPECT_EQ(read.rows[0].label, "温度上限");  // what is matched stays the page's own
    QTemporaryDir dir;
    for (const std::string& title :
         {read.title, std::string("温湿度看板"), std::string("TH board")}) {
        SCOPED_TRACE(title);
        SetupFile saved = read;
        saved.title = title;
        saved.rows[0].fields[0].text = "36.5";
        const std::string path = dir.filePath("board.json").toStdString();
        ASSERT_EQ(SaveSetupFile(path, saved), "");
        const SetupFileParse loaded = LoadSetupFile(path);
        ASSERT_TRUE(loaded.file) << loaded.error;

        SetupCompareDialog dialog(window.Logic(), window.Commands(), 189, *loaded.file,
                                  "board.json", &window);
        dialog.Compare();
        ASSERT_TRUE(Until([&] { return !dialog.Busy(); }));
        QTableWidget* table = dialog.Table();
        ASSERT_EQ(table->rowCount(), 8);
        EXPECT_EQ(table->item(0, 3)->text(), "Different");
        EXPECT_EQ(table->item(0, 0)->checkState(), Qt::Checked);
        for (int r = 1; r < 8; ++r)
            EXPECT_EQ(table->item(r, 3)->text(), "Same") << r;
    }
}

}  // namespace
