// The relay state and relay association combos of the display models.

#include "gas_fixture.h"

namespace {

class GasRelayTest : public GasPageTest {
  protected:
    void SetUp() override {
        StartDevice("gas-display");
        MakePage(146);
        SelectItem(2);
    }
};

TEST_F(GasRelayTest, QueriesMapRegisterValuesToItems) {
    struct Case {
        std::uint16_t reg;
        std::uint16_t value;
        int selected;
    };
    const Case cases[] = {
        {65, 0, 1}, {65, 1, 2}, {65, 2, 0}, {65, 0xFFFF, 0},  // state: "断开", "吸合", empty
        {66, 0, 1}, {66, 3, 4}, {66, 5, 6}, {66, 6, 0},       // association: 5 is "全部关联"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reg << " = " << c.value);
        const bool state = c.reg == 65;
        const int combo = state ? Ids().relayStateCombo : Ids().relayAssocCombo;
        Form().SetSelection(combo, 1);
        device.SetRegister(c.reg, c.value);
        TakeReads();
        Click(state ? Ids().relayStateQuery : Ids().relayAssocQuery);
        EXPECT_EQ(Form().Selection(combo), c.selected);
        EXPECT_EQ(TakeReads(1), std::vector<std::uint16_t>{c.reg});
        EXPECT_TRUE(TakeMessages().empty());
    }
    EXPECT_EQ(Form().Items(Ids().relayAssocCombo)[6], "全部关联");
}

TEST_F(GasRelayTest, SetsWriteTheValueOfTheSelectedItem) {
    struct Case {
        std::uint16_t reg;
        int selected;
        std::uint16_t written;
    };
    const Case cases[] = {
        {65, 1, 0}, {65, 2, 1}, {66, 1, 0}, {66, 2, 1}, {66, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reg << " item " << c.selected);
        const bool state = c.reg == 65;
        Form().SetSelection(state ? Ids().relayStateCombo : Ids().relayAssocCombo, c.selected);
        device.SetRegister(c.reg, 0x1234);
        TakeWrites();
        Click(state ? Ids().relayStateSet : Ids().relayAssocSet);
        using Write = std::pair<std::uint16_t, std::uint16_t>;
        EXPECT_EQ(TakeWrites(1), std::vector<Write>{Write(c.reg, c.written)});
        EXPECT_EQ(TakeMessages(), std::vector<FormMessage>{kWriteOk});
    }
}

// The empty item, or no selection (after a failed query, say), is a choice nobody made: the
// relay is not switched and the user is told.
TEST_F(GasRelayTest, SetsWithNoChoiceSendNothing) {
    for (int selected : {0, -1}) {
        for (bool state : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << (state ? "state" : "association") << " item " << selected);
            Form().SetSelection(state ? Ids().relayStateCombo : Ids().relayAssocCombo, selected);
            device.ClearLog();
            Click(state ? Ids().relayStateSet : Ids().relayAssocSet);
            EXPECT_TRUE(device.Log().empty());
            EXPECT_EQ(
                TakeMessages(),
                (std::vector<FormMessage>{{"参数输入错误!", "警告", MessageIcon::Exclamation}}));
        }
    }
}

TEST_F(GasRelayTest, FailedQueryLeavesTheEmptyItemAndSaysWhy) {
    Form().SetSelection(Ids().relayStateCombo, 2);
    device.SetFault(sim::Fault::BadCrc().Times(1));
    Click(Ids().relayStateQuery);
    EXPECT_EQ(Form().Selection(Ids().relayStateCombo), 0);

    Form().SetSelection(Ids().relayAssocCombo, 3);
    device.SetFault(sim::Fault::NoReply().Times(1));
    Click(Ids().relayAssocQuery);
    EXPECT_EQ(Form().Selection(Ids().relayAssocCombo), 0);

    Form().SetSelection(Ids().relayAssocCombo, 2);
    device.SetFault(sim::Fault::NoReply().Times(1));
    Click(Ids().relayAssocSet);
    EXPECT_EQ(TakeMessages(), (std::vector<FormMessage>{
                                  {"设备校验值错误", "警告", MessageIcon::Exclamation},
                                  {"读取格式错误", "警告", MessageIcon::Exclamation},
                                  {"返回值错误或设备未响应", "警告", MessageIcon::Exclamation}}));
}

}  // namespace
