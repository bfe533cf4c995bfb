// How a page's layout is read as value rows, and when a value read back is the one written.

#include <gtest/gtest.h>

#include "app/field_text.h"
#include "app/value_rows.h"

namespace {

// Builds small page layouts from the three helpers here and checks which value rows and read
// buttons are found in them. Rows turns the result for one line into Shown values, which the table
// of cases can compare directly. The last test covers the comparison of value texts and needs no
// layout.
ControlDesc Label(const char* text, int id = 0) {
    return {ControlKind::Label, id, text};
}
ControlDesc Edit(int id) {
    return {ControlKind::Edit, id};
}
ControlDesc Button(int id, const char* text) {
    return {ControlKind::Button, id, text};
}

// The parts of a ValueRow that the cases compare. A button id of 0 means that the row has no such
// button.
struct Shown {
    std::string label;
    std::string unit;
    int field;
    int readButton;
    int setButton;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::vector<Shown> Rows(const LayoutLine& line) {
    std::vector<Shown> shown;
    for (const ValueRow& r : ValueRowsOf(PageLayout{{line}}))
        shown.push_back({r.label, r.unit, r.field, r.readButton, r.setButton});
    return shown;
}

TEST(ValueRows, LabelFieldsUnitAndButtonsOfEachLine) {
    struct Case {
        const char* name;
        LayoutLine line;
        std::vector<Shown> rows;
    };
    // A button's text decides its role: 查询 and 读取 read, 设置 and 写入 set, and 校时 is neither. A label
    // between two fields names the second one if its id is 0, like 坐标2, but stays the unit of the
    // first if it has an id, like ppm with 2822.
    const Case cases[] = {
        {"a plain row",
         {Label("温度上限"), Edit(11), Label("℃"), Button(12, "查询"), Button(13, "设置")},
         {{"温度上限", "℃", 11, 12, 13}}},
        {"read only, no unit",
         {Label("状态"), Edit(11), Label(""), Button(12, "读取")},
         {{"状态", "", 11, 12, 0}}},
        {"a set button only",
         {Label("通道1置数:"), Edit(11), Button(12, "写入")},
         {{"通道1置数:", "", 11, 0, 12}}},
        {"channels share the label and the unit after them",
         {Label("加速度"), Edit(1), Edit(2), Edit(3), Label("m/s2")},
         {{"加速度", "m/s2", 1, 0, 0}, {"加速度", "m/s2", 2, 0, 0}, {"加速度", "m/s2", 3, 0, 0}}},
        {"a second label names the fields after it",
         {Label("坐标1"), Edit(1), Edit(2), Label("坐标2"), Edit(3), Edit(4)},
         {{"坐标1", "", 1, 0, 0},
          {"坐标1", "", 2, 0, 0},
          {"坐标2", "", 3, 0, 0},
          {"坐标2", "", 4, 0, 0}}},
        {"a unit control of its own stays a unit before a second field",
         {Label("NO2", 2802), Edit(1), Label("ppm", 2822), Edit(2), Label("mg/m3", 2823),
          Button(9, "查询")},
         {{"NO2", "ppm", 1, 9, 0}, {"NO2", "mg/m3", 2, 9, 0}}},
        {"labels in a row: the one before the field names it",
         {Label("轮询间隔"), Edit(1), Label("ms"), Label("超时时间"), Edit(2), Label("ms")},
         {{"轮询间隔", "ms", 1, 0, 0}, {"超时时间", "ms", 2, 0, 0}}},
        {"a field without a label is no value row", {Edit(1), Button(2, "查询")}, {}},
        {"buttons left of a field are not its own",
         {Button(5, "读取"), Label("A"), Edit(1), Button(6, "校时")},
         {{"A", "", 1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rows(c.line), c.rows);
    }
}

TEST(ValueRows, ReadButtonsInLayoutOrder) {
    // Buttons 3 and 5 are left out because their texts do not read. The second line has no field,
    // yet its buttons 4 and 6 count.
    const PageLayout layout{{{Label("A"), Edit(1), Button(2, "查询"), Button(3, "设置")},
                             {Button(4, "读取"), Button(5, "校时"), Button(6, "读全部")}}};
    EXPECT_EQ(ReadButtonsOf(layout), (std::vector<int>{2, 4, 6}));
}

TEST(SameValueText, NumbersAsNumbersOtherTextAsText) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Numbers are compared without rounding, so 36.57 is not 36.5. A text that is a number only at
    // its start, like 12abc, is compared as text.
    const Case cases[] = {
        {"36.5", "36.50", true}, {"36.5", " 36.5 ", true}, {"5", "5.0", true},
        {"-0", "0", true},       {"36.57", "36.5", false}, {"1e3", "1000", true},
        {"正常", "正常", true},  {"正常", "报警", false},  {"12abc", "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(SameValueText(c.a, c.b), c.same);
    }
}

}  // namespace
