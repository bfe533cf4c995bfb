// The category tree and the live refresh: which page the one-second tick reads.

#include <gtest/gtest.h>

#include <map>

#include "app/main_dialog.h"
#include "pages/live_boxes.h"

namespace {

// A device page that counts its refreshes.
class SpyPage : public CDevicePage {
  public:
    // The page keeps a reference to the caller's map, not a copy, so the map has to outlive it;
    // the fixture ensures this by declaring refreshes ahead of dialog.
    SpyPage(int resource, std::map<int, int>& refreshes)
        : CDevicePage(resource), refreshes_(refreshes) {}
    PageLayout Layout() const override { return {}; }
    void OnCommand(int) override {}
    // Takes the box from the same live-box table the program uses, looked up by resource, so the
    // test checks the real pairing. A resource without an entry gives 0, which CheckEveryBox
    // treats as nothing to check.
    int LiveBoxId() const override {
        const LiveBoxEntry* live = FindLiveBox(Resource());
        return live ? live->box : 0;
    }
    void Refresh() override { ++refreshes_[Resource()]; }

  private:
    std::map<int, int>& refreshes_;
};

class LiveRefreshTest : public ::testing::Test {
  protected:
    // The factory captures this and binds refreshes by reference, so all spies share one map. It
    // works because refreshes is declared, and so constructed, before dialog.
    LiveRefreshTest()
        : dialog([this](int resource) { return std::make_unique<SpyPage>(resource, refreshes); }) {
        dialog.OnInitDialog({});
    }

    // Selects a path of tab titles from the main tab control down.
    void Select(const std::vector<std::string>& titles) {
        // Walks down one level per title: form, control and tabs together name the tab control
        // being searched, starting at the main one. A path may stop at a category, which then
        // keeps whatever page it had selected before.
        FormModel* form = &dialog.Model();
        int control = kTabCategories;
        std::vector<PageNode>* tabs = &dialog.Tabs();
        for (const std::string& title : titles) {
            std::size_t i = 0;
            while (i < tabs->size() && (*tabs)[i].title != title)
                ++i;
            // A title that is not found leaves i at the size of the list, and the ASSERT then
            // returns from Select before the list is indexed. It ends this helper, not the calling
            // test.
            ASSERT_LT(i, tabs->size()) << title;
            form->SetSelection(control, static_cast<int>(i));
            // A category has its own model, tab control and child list, so the next title is
            // searched there. A device page sets none of them, so it has to be the last title of a
            // path.
            if ((*tabs)[i].category) {
                CCategoryPage& category = *(*tabs)[i].category;
                form = &category.Model();
                control = category.TabControl();
                tabs = &category.Tabs();
            }
        }
    }
    // Checks the live box of every page, so that only visibility decides.
    void CheckEveryBox() {
        ForEachDevicePage(dialog.Tabs(), [](CDevicePage& page) {
            if (page.LiveBoxId() != 0)
                page.Model().SetChecked(page.LiveBoxId(), true);
        });
    }
    std::map<int, int> Tick() {
        // Clearing first makes the result the refreshes of this one tick, so a page read in an
        // earlier case cannot count in a later one.
        refreshes.clear();
        dialog.RefreshVisiblePage();
        return refreshes;
    }

    std::map<int, int> refreshes;
    CMainDlg dialog;
};

TEST_F(LiveRefreshTest, SixteenCategoriesWithTheirTitles) {
    EXPECT_EQ(dialog.Model().Items(kTabCategories),
              (std::vector<std::string>{"温湿度类", "水浸|烟感|红外", "光照度类", "气体类",
                                        "风速|风向", "土壤", "气象传感器", "电流电压", "油烟系类",
                                        "电子水尺", "倾角传感器", "PH", "EC", "水质传感器",
                                        "通用模块", "压力液位类"}));
    EXPECT_EQ(dialog.Model().Selection(kTabCategories), 0);
    // Index 3 is the fourth category, 气体类. The blanks around its tab titles are part of the text,
    // and Select compares exactly, so paths have to spell them too.
    CCategoryPage& gas = *dialog.Tabs()[3].category;
    EXPECT_EQ(gas.Model().Items(gas.TabControl())[1], " CO2 ");
    EXPECT_EQ(gas.Model().Items(gas.TabControl())[6], "  O2  ");
    EXPECT_EQ(dialog.Tabs()[8].category->TabControl(), 1346);
}

TEST_F(LiveRefreshTest, OnlyTheVisiblePageWithItsBoxCheckedIsRead) {
    // With the boxes checked on hidden pages as well, a refresh that ignored visibility would show
    // up as an extra key in the map Tick returns.
    CheckEveryBox();
    struct Case {
        std::vector<std::string> path;
        int refreshed;  // 0: none
    };
    const Case cases[] = {
        {{"温湿度类", "温湿度"}, 132},
        {{"光照度类", "20W光照度"}, 142},
        {{"PH"}, 200},  // a device page straight in the main tab control
        {{"气象传感器", "雨量计类", "十要素雨量"}, 242},
        {{"气象传感器", "温振", "三轴温振"}, 223},
        {{"气象传感器", "多普勒流速仪", "系统参数"}, 258},
        {{"气象传感器", "多普勒流速仪", "基础参数"}, 0},
        {{"气象传感器", "多普勒流速仪", "面积"}, 0},
        {{"通用模块", "模拟量换算工具"}, 0},
        {{"通用模块", "收敛模块", "蓄电池数据"}, 0},
    };
    // The cases share one dialog, so each starts from the selection the previous one left. The
    // paths cover one, two and three levels of tabs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.back());
        Select(c.path);
        // The whole map is compared: 132 expects {132: 1}, so a second refresh of that page or one
        // refresh of another page fails, and 0 expects an empty map.
        const std::map<int, int> expected =
            c.refreshed ? std::map<int, int>{{c.refreshed, 1}} : std::map<int, int>{};
        EXPECT_EQ(Tick(), expected);
    }
}

TEST_F(LiveRefreshTest, AnUncheckedBoxStopsTheRefresh) {
    Select({"温湿度类", "单温度"});
    CDevicePage* page = dialog.VisibleDevicePage();
    ASSERT_NE(page, nullptr);
    // The box starts unchecked, so being visible is not enough to be read. Checking 1011 then
    // gives exactly one refresh of page 131.
    EXPECT_TRUE(Tick().empty());
    page->Model().SetChecked(1011, true);
    EXPECT_EQ(Tick(), (std::map<int, int>{{131, 1}}));
    page->Model().SetChecked(1011, false);
    EXPECT_TRUE(Tick().empty());
}

TEST_F(LiveRefreshTest, EachCategoryKeepsItsOwnSelection) {
    Select({"气体类", " NO2 "});
    Select({"土壤", "土壤PH"});
    // Naming just the category moves the main tab control and nothing below it, so the page found
    // is the one chosen before 土壤 was visited: 149 for NO2.
    Select({"气体类"});
    EXPECT_EQ(dialog.VisibleDevicePage()->Resource(), 149);
    Select({"土壤"});
    EXPECT_EQ(dialog.VisibleDevicePage()->Resource(), 188);
    Select({"气象传感器", "雨量计类", "十要素雨量"});
    Select({"气象传感器", "噪声"});
    // The same one level deeper: moving to 噪声 and back must leave the inner choice of 雨量计类 in
    // place, which is page 242.
    Select({"气象传感器", "雨量计类"});
    EXPECT_EQ(dialog.VisibleDevicePage()->Resource(), 242);
}

}  // namespace
