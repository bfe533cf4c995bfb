// Which rows make a page's setup, and how a file is matched with a page before anything is
// sent.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "app/page_walk.h"
#include "app/setup_rows.h"
#include "app/setup_transfer.h"
#include "pages/generic_page.h"
#include "pages/page_catalog.h"
#include "setup_table.h"

namespace {

std::vector<std::string> Labels(const std::vector<SetupRow>& rows) {
    std::vector<std::string> labels;
    for (const SetupRow& row : rows)
        labels.push_back(row.label);
    return labels;
}

TEST(SetupRows, TheDisplayBoardsLimitsAndCalibrationsButNotItsReadingsOrClock) {
    // The labels are compared as an ordered list, so a row added, lost or moved on this page fails
    // here.
    const std::vector<SetupRow> rows = SetupRowsOf(189);
    EXPECT_EQ(Labels(rows),
              (std::vector<std::string>{"温度上限", "温度下限", "温度回差", "湿度上限", "湿度下限",
                                        "湿度回差", "温度校准值", "湿度校准值"}));
    for (const SetupRow& row : rows)
        EXPECT_EQ(row.IsCalibration(), row.label.find("校准值") != std::string::npos) << row.label;
    EXPECT_TRUE(SetupRowsOf(132).empty()) << "a page of readings only";
    // A resource that belongs to no page gives an empty list, just like a page without parameters.
    EXPECT_TRUE(SetupRowsOf(99999).empty());
}

// Over every page: nothing that only reads, no command among the set buttons (a calibration,
// a factory reset, clearing a total), every row usable through its page's buttons.
TEST(SetupRows, NoPageCountsACommandOrAReadingAsAParameter) {
    int pages = 0;
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        // Places in the tab order without a built page have nothing to create and are passed over.
        if (!place.built)
            continue;
        const std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(place.resource);
        const std::vector<SetupRow> rows = SetupRowsOf(*page);
        // Counts the pages that have at least one row. The check at the end needs this, because
        // the inner loop would pass without testing anything if no page gave rows.
        pages += rows.empty() ? 0 : 1;
        std::set<int> commandButtons;
        // The command list belongs to CGenericPage. For other page types the set stays empty, and
        // the command check below then holds trivially.
        if (const auto* generic = dynamic_cast<const CGenericPage*>(page.get())) {
            for (const CommandDesc& c : generic->Description().commands)
                commandButtons.insert(c.button);
        }
        // Declared per page, since the requirement is that a field belongs to one row within its
        // page. Were it shared by two rows, a value could not be assigned to one of them.
        std::set<int> fields;
        for (const SetupRow& row : rows) {
            SCOPED_TRACE(std::to_string(place.resource) + " " + row.label);
            EXPECT_NE(row.readButton, 0);
            EXPECT_NE(row.setButton, 0);
            // Equal buttons would mean that reading a row also writes it.
            EXPECT_NE(row.readButton, row.setButton);
            EXPECT_EQ(commandButtons.count(row.setButton), 0u);
            EXPECT_FALSE(row.fields.empty());
            EXPECT_FALSE(row.registers.empty());
            for (const SetupField& f : row.fields)
                EXPECT_TRUE(fields.insert(f.id).second) << "field " << f.id << " in two rows";
            // Tested one way: a label that reads as a calibration requires the mark, while a
            // marked row may carry another kind of label.
            if (IsCalibrationLabel(row.label)) {
                EXPECT_TRUE(row.IsCalibration());
            }
            for (const char* clock : {"设备时间", "时钟", "校时"})
                EXPECT_EQ(row.label.find(clock), std::string::npos);
        }
    }
    EXPECT_GT(pages, 40);
}

#ifdef RAVELTO_SOURCE_DIR
TEST(SetupRows, TheTableInTheDocsIsTheOneThePagesGive) {
    std::ifstream in(RAVELTO_SOURCE_DIR "/docs/SETUP_ROWS.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Compared inside EXPECT_TRUE, so a mismatch prints the command to run and not both tables in
    // full. A missing file leaves the text empty, which fails in the same way.
    EXPECT_TRUE(text.str() == SetupRowsTable())
        << "run: build/tests/configtool/app/ravelto_setup_table docs/SETUP_ROWS.md";
}
#endif

// A board's file as saved: the limits and one calibration value.
SetupFile BoardFile() {
    // The rows carry field ids and texts but no register words, which is enough for planning: rows
    // are matched by their fields, and the texts are validated as entered values.
    SetupFile file;
    file.page = 189;
    file.rows = {{"温度上限", "℃", false, {{1408, "35.0"}}, {}},
                 {"湿度下限", "%RH", false, {{1063, "20.0"}}, {}},
                 {"温度校准值", "℃", true, {{1067, "0.5"}}, {}}};
    return file;
}

TEST(SetupPlan, MatchesRowsByTheirFieldsAndLeavesCalibrationToTheSameDevice) {
    // No link is passed, because planning compares the file with the page and sends nothing.
    SetupSession session(189, nullptr);
    // The last argument says whether calibration rows are included. With true all three rows are
    // planned; with false the row 温度校准值 is left out, so a clone does not overwrite another
    // sensor's correction.
    const SetupPlan all = PlanSetup(session, BoardFile(), true);
    ASSERT_EQ(all.error, "");
    ASSERT_EQ(all.rows.size(), 3u);
    // The second row of the file has to be paired with the page's row for field 1063, whose set
    // button is 1403; this shows that the plan gives the right button to press.
    EXPECT_EQ(all.rows[1].row->setButton, 1403);
    const SetupPlan clone = PlanSetup(session, BoardFile(), false);
    ASSERT_EQ(clone.error, "");
    EXPECT_EQ(clone.rows.size(), 2u);
}

TEST(SetupPlan, RefusesWhatThePageCannotTake) {
    // Each case spoils one thing in a file that is otherwise accepted. The range cases sit just
    // past a signed 16-bit word at one decimal: 3276.8 becomes 32768, one above the maximum 32767,
    // and -3276.9 becomes -32769, one below the minimum -32768.
    const struct {
        const char* name;
        std::function<void(SetupFile&)> change;
        const char* reason;
    } cases[] = {
        {"another page", [](SetupFile& f) { f.page = 132; }, "不是本页面（189）"},
        {"a row the page lacks", [](SetupFile& f) { f.rows[0].fields[0].id = 1407; },
         "不是本页面的参数行"},
        {"a row twice", [](SetupFile& f) { f.rows[1] = f.rows[0]; }, "出现了两次"},
        {"out of range", [](SetupFile& f) { f.rows[0].fields[0].text = "3276.8"; },
         "参数输入错误!"},
        {"no number", [](SetupFile& f) { f.rows[1].fields[0].text = "二十"; }, "参数输入错误!"},
        // Refused even when the clone leaves the row out: the file is damaged.
        {"calibration out of range", [](SetupFile& f) { f.rows[2].fields[0].text = "-3276.9"; },
         "参数输入错误!"},
        {"an unknown type",
         [](SetupFile& f) {
             // The page has the selection field 2038, but this text is not among its types, so the
             // file cannot be applied as it stands.
             f.selections = {{2038, "别的"}};
         },
         "没有类型"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file and a new session for each case, so neither an earlier change nor a type
        // selected by an earlier plan carries over.
        SetupFile file = BoardFile();
        c.change(file);
        SetupSession session(189, nullptr);
        const SetupPlan plan = PlanSetup(session, file, true);
        EXPECT_NE(plan.error.find(c.reason), std::string::npos) << plan.error;
    }
}

}  // namespace
