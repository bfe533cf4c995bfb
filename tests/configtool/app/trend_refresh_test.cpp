// The live trend against a simulated device: the window's one-second tick fills the visible
// page's series and its CSV record, a silent device leaves gaps, a text field is not plotted.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/live_trends.h"
#include "app/main_dialog.h"
#include "app/trend_csv.h"
#include "pages/page_catalog.h"
#include "simulator.h"

namespace {

class TrendRefreshTest : public ::testing::Test {
  protected:
    TrendRefreshTest() : dialog([](int r) { return PageCatalog::Instance().Create(r); }) {}
    ~TrendRefreshTest() override {
        // The link is closed while the simulated device still exists. Removing the file is
        // harmless in tests that record nothing, since remove just returns false when the path
        // does not exist.
        dialog.Link().Close();
        std::filesystem::remove(csvPath);
    }

    // The device on a pseudo-terminal, the link open on it as after discovery, and the page
    // under `titles` shown with its live box checked.
    void Start(const std::string& profile, const std::vector<std::string>& titles) {
        // The order matters: the device must run before its path is known, the dialog must be
        // initialised before tabs are selected, and the page is taken after the selection because
        // it is the one then visible. The values are not changed by the simulator itself, so a
        // test decides what is read.
        sim::Options options;
        options.profile = profile;
        options.address = 5;
        options.liveValues = false;
        ASSERT_TRUE(device.Start(options).ok());
        dialog.OnInitDialog({});
        dialog.Link().Port().SetParams(device.DevicePath(), 8, 0, 0, 9600);
        dialog.Link().SetAddress(5);
        dialog.Link().SetOptions({std::chrono::milliseconds(100), 0});
        ASSERT_TRUE(dialog.Link().Open());
        Select(titles);
        page = dialog.VisibleDevicePage();
        ASSERT_NE(page, nullptr);
        // Without the checked box a tick would not read the page, and nothing would reach its
        // trend.
        page->Model().SetChecked(page->LiveBoxId(), true);
    }
    void Select(const std::vector<std::string>& titles) {
        FormModel* form = &dialog.Model();
        int control = kTabCategories;
        std::vector<PageNode>* tabs = &dialog.Tabs();
        for (const std::string& title : titles) {
            std::size_t i = 0;
            while (i < tabs->size() && (*tabs)[i].title != title)
                ++i;
            // Returns from Select alone when a title is missing; Start goes on and works with
            // whatever page is visible then.
            ASSERT_LT(i, tabs->size()) << title;
            form->SetSelection(control, static_cast<int>(i));
            if ((*tabs)[i].category) {
                form = &(*tabs)[i].category->Model();
                control = (*tabs)[i].category->TabControl();
                tabs = &(*tabs)[i].category->Tabs();
            }
        }
    }
    // One tick of timer 5, as the window runs it.
    void Tick() {
        // The trend code receives the visible page and the refresh as a callback, so it can take
        // the page's values after the reading has been done. The lookup is limited to pages
        // already created, so a tick does not build one.
        trends.Tick(
            SelectedPage(dialog.Tabs(), dialog.Model(), kTabCategories, PageLookup::CreatedOnly),
            [this] { dialog.RefreshVisiblePage(); });
    }

    sim::Simulator device;
    CMainDlg dialog;
    LiveTrends trends;
    CDevicePage* page = nullptr;
    // The process id keeps test processes running at the same time from writing to one file.
    std::filesystem::path csvPath = std::filesystem::temp_directory_path() /
                                    ("ravelto-trend-" + std::to_string(::getpid()) + ".csv");
};

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    // getline removes the line feed but not the carriage return, so the expected lines below end
    // in \r.
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

TEST_F(TrendRefreshTest, TicksFillTheSeriesAndTheRecordWithGapsWhileTheDeviceIsSilent) {
    Start("temp-humidity", {"温湿度类", "温湿度"});
    // Recording starts before the first tick, so the file and the history have the same three
    // samples.
    ASSERT_EQ(trends.StartRecording(page, csvPath.string()), "");
    // Register values are tenths: 235 is 23.5 ℃ in register 1, and 552 is 55.2 %RH in register 0.
    device.SetRegister(1, 235);
    device.SetRegister(0, 552);
    Tick();
    // With the device silent the tick still adds a sample, but its values are gaps. Repeating the
    // old values would draw a reading that was not made.
    device.SetFault(sim::Fault::NoReply());
    Tick();
    device.SetFault(std::nullopt);
    // The cast stores -15 as the 16-bit word 65521, which has to be read back as signed to give
    // -1.5. Register 0 is left alone, so the humidity is 55.2 again.
    device.SetRegister(1, static_cast<std::uint16_t>(-15));
    Tick();

    const std::shared_ptr<PageTrend> trend = trends.TrendOf(page);
    ASSERT_NE(trend, nullptr);
    std::vector<std::string> headings;
    for (const TrendSeries& s : trend->Series())
        headings.push_back(s.heading);
    EXPECT_EQ(headings, (std::vector<std::string>{"温度(℃)", "湿度(%RH)"}));
    // Value takes the series first and the sample second, so (1, 0) is the first humidity. The
    // ASSERT guards the indexing and returns from this callback, not from the test.
    trend->Read([](const TrendHistory& h, const std::vector<TrendSeries>&) {
        ASSERT_EQ(h.Size(), 3u);
        EXPECT_FLOAT_EQ(h.Value(0, 0), 23.5f);
        EXPECT_FLOAT_EQ(h.Value(1, 0), 55.2f);
        EXPECT_TRUE(IsTrendGap(h.Value(0, 1)));
        EXPECT_TRUE(IsTrendGap(h.Value(1, 1)));
        EXPECT_FLOAT_EQ(h.Value(0, 2), -1.5f);
        EXPECT_LE(h.Time(0), h.Time(1));
    });

    EXPECT_EQ(trends.RecordingState().rows, 3u);
    // Recording is ended before the file is read, so the rows are complete on disk.
    trends.StopRecording();
    const std::vector<std::string> lines = Lines(csvPath);
    // The heading line and one line for each of the three ticks, the silent one included.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF时间,温度(℃),湿度(%RH)\r");
    // The first 23 characters are the time, which differs from run to run, so the comparison
    // starts at the comma behind it. A gap is an empty cell: the silent tick leaves ",,".
    EXPECT_EQ(lines[1].substr(23), ",23.5,55.2\r");
    EXPECT_EQ(lines[2].substr(23), ",,\r");
    EXPECT_EQ(lines[3].substr(23), ",-1.5,55.2\r");
}

TEST_F(TrendRefreshTest, NothingIsKeptWhileTheBoxIsUncheckedAndTextIsNotPlotted) {
    Start("leak", {"水浸|烟感|红外", "水浸"});
    Tick();
    const std::shared_ptr<PageTrend> trend = trends.TrendOf(page);
    ASSERT_NE(trend, nullptr);
    // The tick counts as a sample although the page has no number to plot, so an empty series list
    // does not mean that nothing was read.
    EXPECT_EQ(trend->Samples(), 1u);
    EXPECT_TRUE(trend->Series().empty());  // the leak state is a word, "正常"

    page->Model().SetChecked(page->LiveBoxId(), false);
    Tick();
    // The count stays at 1: an unchecked box adds no sample, not even a gap, unlike a device that
    // fails to answer.
    EXPECT_EQ(trend->Samples(), 1u);
}

}  // namespace
