// The seventeen members as created: their catalogue entries, control ids and creation state.

#include <algorithm>
#include <set>

#include "gas_fixture.h"
#include "pages/live_boxes.h"

namespace {

const int kMembers[] = {145, 146, 147, 148, 149, 150, 151, 152, 154,
                        201, 202, 209, 236, 237, 247, 252, 295};

// Every control id the view lays out for the page.
std::vector<int> LaidOutIds(const CDevicePage& p) {
    std::vector<int> ids;
    for (const LayoutLine& line : p.Layout().lines) {
        for (const ControlDesc& c : line) {
            if (c.id != 0)
                ids.push_back(c.id);
        }
    }
    return ids;
}

TEST_F(GasPageTest, EveryMemberHasItsPageLiveBoxAndUniqueControlIds) {
    ASSERT_EQ(GasMembers().size(), std::size(kMembers));
    for (int resource : kMembers) {
        SCOPED_TRACE(resource);
        MakePage(resource);
        ASSERT_NE(page, nullptr);
        const LiveBoxEntry* live = FindLiveBox(resource);
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(page->LiveBoxId(), live->box);

        const std::vector<int> ids = LaidOutIds(*page);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
        EXPECT_EQ(std::count(ids.begin(), ids.end(), live->box), 1);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), Ids().typeCombo), 1);
    }
}

TEST_F(GasPageTest, PagesKeepTheirDialogIds) {
    MakePage(146);
    const std::vector<int> ids = LaidOutIds(*page);
    for (int id : {1068, 1065, 1054, 1066, 1055, 1067, 1056, 1070, 1076, 1057, 1071, 1077,
                   1058, 1072, 1078, 1059, 1073, 1079, 1060, 1074, 1080, 1061, 1075, 1081,
                   2268, 2269, 2270, 2263, 2264, 2265, 2266, 1062, 2267, 1236, 1069}) {
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    }
    // The TVOC page shows its value where the live refresh of the category tree puts it.
    MakePage(147);
    EXPECT_EQ(Ids()[GasRow::Gas].field, 1071);
}

// Creation adds the items, selects the default and disables the display model's rows; the
// rows the dialog shows enabled stay so until the user picks a type.
TEST_F(GasPageTest, CreationSelectsTheDefaultAndDisablesTheAlarmRows) {
    struct Case {
        int resource;
        std::size_t items;
        int selected;
        const char* selectedText;
        bool temperatureEnabled;
    };
    const Case cases[] = {
        {145, 5, 1, "二氧化碳温湿度一体", true},
        {146, 3, 1, "一氧化碳温湿度一体", true},
        {147, 2, 0, "单TVOC", true},
        {152, 8, 3, "氨气温湿度 0-50ppm", true},
        {154, 4, 2, "臭氧温湿度一体0-10ppm", true},
        {209, 5, 3, "六氟化硫氧气温湿度", true},
        {237, 2, 1, "异味温湿度一体", true},
        {247, 2, 1, "烟雾温湿度一体", true},
        {252, 3, 0, "单磷化氢", false},
        {295, 3, 1, "冷媒温湿一体", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        MakePage(c.resource);
        EXPECT_EQ(Form().Items(Ids().typeCombo).size(), c.items);
        EXPECT_EQ(Form().Selection(Ids().typeCombo), c.selected);
        EXPECT_EQ(Form().SelectedText(Ids().typeCombo), c.selectedText);
        if (page->HasRow(GasRow::Temperature)) {
            for (GasRow row : {GasRow::Temperature, GasRow::Humidity}) {
                EXPECT_EQ(Form().Enabled(Ids()[row].field), c.temperatureEnabled);
                EXPECT_EQ(Form().Enabled(Ids()[row].query), c.temperatureEnabled);
            }
        }
        EXPECT_TRUE(Form().Enabled(Ids()[GasRow::Gas].query));
        if (!page->HasRow(GasRow::Backlight))
            continue;
        const bool co2 = c.resource == 145;
        for (GasRow row : {GasRow::UpperUpper, GasRow::Upper, GasRow::Calibration,
                           GasRow::LowerLower, GasRow::Lower, GasRow::Hysteresis}) {
            EXPECT_EQ(Form().Enabled(Ids()[row].field), co2);
            EXPECT_EQ(Form().Enabled(Ids()[row].set), co2);
        }
        // The CO2 page hides its relay and backlight group instead of disabling it.
        for (int id : {Ids().relayStateCombo, Ids().relayAssocSet, Ids()[GasRow::Backlight].set}) {
            EXPECT_EQ(Form().Enabled(id), co2) << id;
            EXPECT_EQ(Form().Visible(id), !co2) << id;
        }
        EXPECT_EQ(Form().Items(Ids().relayAssocCombo).back(), "全部关联");
        EXPECT_EQ(Form().Selection(Ids().relayAssocCombo), -1);
    }
}

}  // namespace
