#include "setup_overrides.h"

#include <array>

#include "pages/analog_master_page.h"

namespace {

// A line of four channels: one field or combo per channel, one read and one set button.
SetupRow ChannelLine(std::string label, int firstField, bool combo, int read, int set,
                     std::uint16_t firstRegister) {
    SetupRow row;
    row.label = std::move(label);
    for (int n = 0; n < 4; ++n)
        row.fields.push_back({firstField + n, combo});
    row.readButton = read;
    row.setButton = set;
    row.registers = {{firstRegister, 4}};
    return row;
}

// Page 244 lays out its mode line and its grid of four channels itself.
SetupOverride AnalogMaster() {
    SetupOverride o;
    o.resource = kAnalogMasterPage;
    SetupRow mode;
    mode.label = "设备模式 / 轮询间隔 / 超时时间 / 容错次数";
    mode.fields = {{1998, true}, {1999, false}, {2000, false}, {2001, false}};
    mode.readButton = 2002;
    mode.setButton = 2003;
    mode.registers = {{80, 4}};
    SetupRow range = ChannelLine("数据类型 / 量程上限 / 量程下限", 2040, true, 2052, 2053, 4176);
    for (int n = 0; n < 4; ++n)
        range.fields.push_back({2044 + n, false});
    for (int n = 0; n < 4; ++n)
        range.fields.push_back({2048 + n, false});
    range.registers.push_back({128, 16});
    o.extra = {
        mode,
        ChannelLine("使能", 2004, true, 2008, 2009, 4096),
        ChannelLine("从站地址", 2010, false, 2014, 2015, 4112),
        ChannelLine("功能码", 2016, true, 2020, 2021, 4128),
        ChannelLine("寄存器地址(HEX)", 2022, false, 2026, 2027, 4144),
        ChannelLine("寄存器长度", 2028, false, 2032, 2033, 4160),
        ChannelLine("输出类型", 2034, true, 2038, 2039, 2304),
        range,
    };
    return o;
}

// Page 262: the mode line is written as one block with its two combos; the device clock is
// no parameter.
SetupOverride BatteryParams() {
    SetupOverride o;
    o.resource = 262;
    o.exclude = {1058};  // the clock block (year, month, day, hour, minute, second)
    SetupRow mode;
    mode.label = "测量电阻使能 / 工作模式 / 参数开始地址 … 测量间隔";
    mode.fields = {{2151, true},  {2152, true},  {2153, false},
                   {2154, false}, {1054, false}, {1056, false}};
    mode.readButton = 2155;
    mode.setButton = 2156;
    mode.registers = {{48, 8}};
    o.extra = {mode};
    return o;
}

// Page 251: the vibrating wire's calibration coefficients are set by code of the page's own.
SetupOverride VibratingWire() {
    SetupOverride o;
    o.resource = 251;
    const auto calibration = [](std::string label, std::string unit, int field, int read, int set,
                                RegisterSpan span) {
        SetupRow row;
        row.label = std::move(label);
        row.unit = std::move(unit);
        row.fields = {{field, false}};
        row.readButton = read;
        row.setButton = set;
        row.registers = {span};
        row.calibration = true;
        return row;
    };
    o.extra = {
        calibration("标定压力系数K1", "", 2047, 2048, 2059, {96, 4}),
        calibration("标定拉力系数K1", "", 2049, 2050, 2060, {100, 4}),
        calibration("温度修正系数", "", 2055, 2056, 2062, {106, 4}),
        calibration("初始温度", "℃", 2053, 2054, 2061, {110, 2}),
    };
    return o;
}

const std::vector<SetupOverride>& Overrides() {
    static const std::vector<SetupOverride> overrides = {
        AnalogMaster(),
        BatteryParams(),
        VibratingWire(),
        // The standard solution's value belongs to the calibration, not to the sensor's setup.
        {.resource = 187, .exclude = {1424}},
        // The relay's state switches an output; it is no setting.
        {.resource = 193, .exclude = {1460}},
    };
    return overrides;
}

}  // namespace

const SetupOverride* FindSetupOverride(int resource) {
    for (const SetupOverride& o : Overrides()) {
        if (o.resource == resource)
            return &o;
    }
    return nullptr;
}
