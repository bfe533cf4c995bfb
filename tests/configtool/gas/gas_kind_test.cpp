// The kind reaction to a "传感器类型" change, and the live box.

#include "gas_fixture.h"

namespace {

using enum GasRow;

const GasRow kTH[] = {Temperature, Humidity};
const GasRow kLimits[] = {TempUpper, TempLower, TempCalibration,
                          HumUpper,  HumLower,  HumCalibration};
const GasRow kAlarm[] = {UpperUpper, Upper, Calibration, LowerLower, Lower, Hysteresis, Backlight};

// The state of the rows after one selection. A field the reaction clears holds " ", one it
// leaves alone keeps the "x" typed before the change.
struct Step {
    int item;
    bool thQuery;
    bool thField;
    bool limits;  // the temperature/humidity limit rows, where the page has them
    bool alarm;   // the six gas limit rows, backlight and relay
    bool o2 = false;
};

class GasKindTest : public GasPageTest {
  protected:
    void FillEverything() {
        for (GasRow row : {Temperature, Humidity, Oxygen, TempUpper, TempLower, TempCalibration,
                           HumUpper, HumLower, HumCalibration, Upper}) {
            Form().SetText(Ids()[row].field, "x");
        }
    }
    void Check(const Step& s) {
        SCOPED_TRACE(testing::Message() << "item " << s.item);
        FillEverything();
        SelectItem(s.item);
        if (page->HasRow(Temperature)) {
            for (GasRow row : kTH) {
                EXPECT_EQ(Form().Enabled(Ids()[row].query), s.thQuery);
                EXPECT_EQ(Form().Enabled(Ids()[row].field), s.thField);
                EXPECT_EQ(Form().Text(Ids()[row].field), s.thQuery ? "x" : kCleared);
            }
        }
        if (page->HasRow(TempUpper)) {
            for (GasRow row : kLimits) {
                EXPECT_EQ(Form().Enabled(Ids()[row].field), s.limits);
                EXPECT_EQ(Form().Enabled(Ids()[row].set), s.limits);
                EXPECT_EQ(Form().Text(Ids()[row].field), s.limits ? "x" : kCleared);
            }
        }
        if (page->HasRow(Oxygen)) {
            EXPECT_EQ(Form().Enabled(Ids()[Oxygen].query), s.o2);
            EXPECT_TRUE(Form().Enabled(Ids()[Oxygen].field));
            EXPECT_EQ(Form().Text(Ids()[Oxygen].field), s.o2 ? "x" : kCleared);
        }
        if (page->HasRow(Backlight)) {
            for (GasRow row : kAlarm) {
                EXPECT_EQ(Form().Enabled(Ids()[row].field), s.alarm);
                EXPECT_EQ(Form().Enabled(Ids()[row].query), s.alarm);
                EXPECT_EQ(Form().Enabled(Ids()[row].set), s.alarm);
            }
            for (int id : {Ids().relayStateCombo, Ids().relayStateQuery, Ids().relayStateSet,
                           Ids().relayAssocCombo, Ids().relayAssocQuery, Ids().relayAssocSet}) {
                EXPECT_EQ(Form().Enabled(id), s.alarm) << id;
            }
            // Limit fields are never cleared by a type change.
            EXPECT_EQ(Form().Text(Ids()[Upper].field), "x");
        }
        EXPECT_TRUE(Form().Enabled(Ids()[Gas].query));
        EXPECT_TRUE(Form().Enabled(Ids()[Gas].field));
    }
};

TEST_F(GasKindTest, ReactionPerLayoutAndException) {
    struct Member {
        int resource;
        std::vector<Step> steps;
    };
    const Member members[] = {
        // plain layout
        {146,
         {{2, false, false, false, true},
          {1, true, true, false, false},
          {0, false, false, false, false}}},
        // temperature/humidity limit layout
        {150,
         {{0, false, false, false, false},
          {1, true, true, true, false},
          {2, false, false, false, true}}},
        // NH3: the temperature/humidity items act as display models
        {152,
         {{4, false, false, false, true},
          {0, false, false, false, false},
          {6, false, false, false, true}}},
        // HCHO: only the query buttons are disabled; the fields are cleared but stay usable
        {201,
         {{0, false, true, false, false},
          {2, false, true, false, true},
          {1, true, true, false, false}}},
        {237, {{0, false, true, false, false}, {1, true, true, false, false}}},
        {247, {{0, false, false, false, false}, {1, true, true, false, false}}},
        // SF6: oxygen as a third channel
        {209,
         {{0, false, true, false, false, false},
          {1, true, true, false, false, false},
          {2, false, true, false, false, true},
          {3, true, true, false, false, true},
          {4, false, true, false, true, false}}},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.resource);
        MakePage(m.resource);
        for (const Step& s : m.steps)
            Check(s);
    }
}

TEST_F(GasKindTest, Co2SwitchesUnitsAndShowsTheRelayGroupOnlyForTheDisplayModel) {
    MakePage(145);
    const std::vector<int> relayGroup{
        Ids().relayStateLabel,  Ids().relayStateCombo,  Ids().relayStateQuery,
        Ids().relayStateSet,    Ids().relayAssocLabel,  Ids().relayAssocCombo,
        Ids().relayAssocQuery,  Ids().relayAssocSet,    Ids()[Backlight].label,
        Ids()[Backlight].field, Ids()[Backlight].query, Ids()[Backlight].set};
    struct Case {
        int item;
        const char* unit;
        bool th;
        bool relay;
    };
    const Case cases[] = {
        {2, "%vol", false, false}, {3, "%vol", true, false}, {4, "ppm", false, true},
        {0, "ppm", false, false},  {1, "ppm", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SelectItem(c.item);
        for (GasRow row : {Gas, Upper, Lower, Calibration})
            EXPECT_EQ(Form().Text(Ids()[row].unit), c.unit);
        EXPECT_EQ(Form().Text(Ids()[UpperUpper].unit), "ppm");
        for (GasRow row : {Temperature, Humidity, TempUpper, HumCalibration})
            EXPECT_EQ(Form().Enabled(Ids()[row].query), c.th);
        for (int id : relayGroup)
            EXPECT_EQ(Form().Visible(id), c.relay) << id;
        for (GasRow row : {Upper, Calibration, Lower, Hysteresis}) {
            EXPECT_TRUE(Form().Enabled(Ids()[row].query));
            EXPECT_TRUE(Form().Enabled(Ids()[row].set));
        }
        // With temperature and humidity, 52 and 53 are the humidity lower limit and
        // calibration: the second alarm limits that share them are out of reach.
        for (GasRow row : {UpperUpper, LowerLower}) {
            EXPECT_EQ(Form().Enabled(Ids()[row].field), !c.th);
            EXPECT_EQ(Form().Enabled(Ids()[row].query), !c.th);
            EXPECT_EQ(Form().Enabled(Ids()[row].set), !c.th);
        }
    }
}

// The CO2 page goes by index: an item text it does not know still has a kind.
TEST_F(GasKindTest, Co2TakesTheKindByIndexOthersByText) {
    MakePage(145);
    std::vector<std::string> items = Form().Items(Ids().typeCombo);
    items[2] = "高浓度";
    Form().SetItems(Ids().typeCombo, items);
    SelectItem(2);
    EXPECT_EQ(Form().Text(Ids()[Gas].unit), "%vol");

    MakePage(146);
    Form().SetItems(Ids().typeCombo, {"一氧化碳温湿度一体 ", "110液晶/防爆 一氧化碳"});
    SelectItem(0);  // not the exact text: nothing reacts
    EXPECT_FALSE(Form().Enabled(Ids()[Upper].field));
    SelectItem(1);
    EXPECT_TRUE(Form().Enabled(Ids()[Upper].field));
}

TEST_F(GasKindTest, LiveBoxRefusesAClosedPort) {
    MakePage(146);
    const int box = page->LiveBoxId();
    Form().SetChecked(box, true);
    Click(box);
    EXPECT_FALSE(Form().Checked(box));
    EXPECT_EQ(TakeMessages(),
              (std::vector<FormMessage>{{"请先打开串口", "警告", MessageIcon::Exclamation}}));
    EXPECT_TRUE(Form().Enabled(Ids()[Gas].query));
    EXPECT_TRUE(Form().Enabled(Ids().typeCombo));
}

// The port went away while the box was checked: unchecking it still gives back the query
// buttons and the type combo it had disabled.
TEST_F(GasKindTest, UncheckingAfterThePortClosedGivesTheControlsBack) {
    StartDevice("gas-th");
    MakePage(146);
    SelectItem(1);
    const int box = page->LiveBoxId();
    Form().SetChecked(box, true);
    Click(box);
    ASSERT_FALSE(Form().Enabled(Ids()[Gas].query));
    link.Close();

    Form().SetChecked(box, false);
    Click(box);
    EXPECT_FALSE(Form().Checked(box));
    for (int id :
         {Ids()[Gas].query, Ids()[Temperature].query, Ids()[Humidity].query, Ids().typeCombo}) {
        EXPECT_TRUE(Form().Enabled(id)) << id;
    }
}

TEST_F(GasKindTest, LiveBoxDisablesWhatTheRefreshReadsAndTheTypeCombo) {
    StartDevice("generic");
    struct Case {
        int resource;
        int item;
        std::vector<int> (*disabled)(const GasControlIds&);
        std::vector<int> (*untouched)(const GasControlIds&);
    };
    const auto th = [](const GasControlIds& i) {
        return std::vector<int>{i[Gas].query, i[Temperature].query, i[Humidity].query, i.typeCombo};
    };
    const auto gasOnly = [](const GasControlIds& i) {
        return std::vector<int>{i[Gas].query, i.typeCombo};
    };
    const auto alarmButtons = [](const GasControlIds& i) {
        return std::vector<int>{i[Gas].query,      i[Upper].query,   i[Upper].set,
                                i[Hysteresis].set, i[Backlight].set, i.relayStateQuery,
                                i.relayAssocSet,   i.typeCombo};
    };
    const auto alarmButtonsAndEdits = [](const GasControlIds& i) {
        return std::vector<int>{i[Gas].query,       i[Upper].set,      i[Upper].field,
                                i[Backlight].field, i.relayStateCombo, i.relayAssocCombo,
                                i.typeCombo};
    };
    const auto alarmEdits = [](const GasControlIds& i) {
        return std::vector<int>{i[Upper].field, i[Backlight].field, i.relayStateCombo};
    };
    const auto none = [](const GasControlIds&) { return std::vector<int>{}; };
    const auto gasField = [](const GasControlIds& i) { return std::vector<int>{i[Gas].field}; };
    const auto o2 = [](const GasControlIds& i) {
        return std::vector<int>{i[Gas].query, i[Oxygen].query, i[Temperature].query, i.typeCombo};
    };
    const Case cases[] = {
        {146, 1, +th, +gasField},
        {146, 0, +gasOnly, +none},
        {146, 2, +alarmButtons, +alarmEdits},    // edits stay usable on the CO page
        {150, 2, +alarmButtonsAndEdits, +none},  // but not on the O2 page
        {201, 2, +alarmButtonsAndEdits, +none},
        {209, 3, +o2, +none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resource << " item " << c.item);
        MakePage(c.resource);
        SelectItem(c.item);
        const int box = page->LiveBoxId();
        const std::vector<int> before = c.untouched(Ids());
        std::vector<bool> beforeStates;
        for (int id : before)
            beforeStates.push_back(Form().Enabled(id));

        Form().SetChecked(box, true);
        Click(box);
        for (int id : c.disabled(Ids()))
            EXPECT_FALSE(Form().Enabled(id)) << id;
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(Form().Enabled(before[i]), beforeStates[i]) << before[i];

        Form().SetChecked(box, false);
        Click(box);
        for (int id : c.disabled(Ids()))
            EXPECT_TRUE(Form().Enabled(id)) << id;
        EXPECT_TRUE(TakeMessages().empty());
    }
}

// The adapter is pulled during a live refresh: the window unticks every live box (StopLive),
// and each page must give back what its box took, on every member and for every type, so that
// the page is usable again once the port is back.
TEST_F(GasKindTest, LosingThePortDuringTheRefreshGivesTheControlsBack) {
    const int members[] = {145, 146, 147, 148, 149, 150, 151, 152, 154,
                           201, 202, 209, 236, 237, 247, 252, 295};
    for (int resource : members) {
        MakePage(resource);
        const int items = static_cast<int>(Form().Items(Ids().typeCombo).size());
        for (int item = 0; item < items; ++item) {
            SCOPED_TRACE(testing::Message() << resource << " item " << item);
            StartDevice("generic");
            MakePage(resource);
            SelectItem(item);
            std::vector<int> ids;
            std::vector<bool> before;
            for (const LayoutLine& line : page->Layout().lines) {
                for (const ControlDesc& c : line) {
                    if (c.id == 0)
                        continue;
                    ids.push_back(c.id);
                    before.push_back(Form().Enabled(c.id));
                }
            }
            const int box = page->LiveBoxId();
            Form().SetChecked(box, true);
            Click(box);
            ASSERT_FALSE(Form().Enabled(Ids()[GasRow::Gas].query));
            ASSERT_FALSE(Form().Enabled(Ids().typeCombo));

            LosePort();
            page->StopLive();
            EXPECT_FALSE(Form().Checked(box));
            for (std::size_t i = 0; i < ids.size(); ++i)
                EXPECT_EQ(Form().Enabled(ids[i]), before[i]) << ids[i];
            EXPECT_TRUE(TakeMessages().empty());
        }
    }
}

}  // namespace
