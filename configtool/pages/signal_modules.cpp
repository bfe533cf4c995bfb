#include "signal_modules.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

#include "analog_calculator.h"
#include "block_transfer.h"
#include "generic_page.h"
#include "modbus/number_text.h"
#include "page_catalog.h"
#include "page_rows.h"

namespace {

ControlDesc Label(std::string text) {
    return {ControlKind::Label, 0, std::move(text)};
}
ControlDesc Edit(int id) {
    return {ControlKind::Edit, id, ""};
}
ControlDesc Button(int id, std::string text) {
    return {ControlKind::Button, id, std::move(text)};
}
ControlDesc Combo(int id, bool editable = false) {
    return {ControlKind::Combo, id, "", false, false, editable};
}
ControlDesc Box(int id, std::string caption) {
    return {ControlKind::CheckBox, id, std::move(caption)};
}

const char* const kChannelNames[] = {"第一路", "第二路", "第三路", "第四路",
                                     "第五路", "第六路", "第七路", "第八路"};

RowDesc Field(std::string label, int field) {
    RowDesc row;
    row.label = std::move(label);
    row.field = field;
    return row;
}

// A channel's type combo: an empty first item, then the types whose register values are 1, 2...
// The combo is read quietly: a failed read leaves the empty item and says nothing.
RowDesc ChannelType(std::string label, int combo, std::uint16_t reg,
                    std::vector<std::string> types) {
    RowDesc row = Field(std::move(label), combo);
    ChoiceDesc choice;
    choice.items = {""};
    choice.items.insert(choice.items.end(), types.begin(), types.end());
    row.choice = choice;
    row.read = U16Busy(reg);
    row.write = WriteChoice(reg);
    row.quietRead = true;
    return row;
}

// The pages of the analog modules: the generic behaviour for their rows and live box, plus the
// AD reads and channel writes they share, and a layout of their own.
class CSignalModulePage : public CGenericPage {
  public:
    CSignalModulePage(PageDescription description, PageLayout layout)
        : CGenericPage(std::move(description)), layout_(std::move(layout)) {}

    PageLayout Layout() const override { return layout_; }

  protected:
    // One AD register shown as a signed whole number. The field is emptied once the exchange
    // is over; the value is what the device sent, nullopt when the read failed.
    std::optional<std::int16_t> ReadAd(int field, std::uint16_t reg, bool showFailures) {
        std::uint16_t raw = 0;
        const RegisterResult result = client_.ReadReg16Busy(reg, raw);
        form_.SetText(field, "");
        if (!result.ok()) {
            if (showFailures)
                CRegisterClient::ShowReadFailure(form_, result);
            return std::nullopt;
        }
        const auto ad = static_cast<std::int16_t>(raw);
        form_.SetText(field, FormatDecimalsCode(ad, 0));
        return ad;
    }

    // Writes the value of each channel's type combo to its register, one function 06 each. A
    // channel left empty is not written and counts as failed; one message says how it went.
    void WriteChannelTypes(std::span<const int> combos) {
        bool failed = false;
        for (int combo : combos) {
            const RowDesc* row = RowByField(combo);
            const std::optional<std::uint16_t> value = row->choice->ValueAt(form_.Selection(combo));
            if (!value || !client_.WriteReg16(row->write.reg, *value).ok())
                failed = true;
        }
        ShowReport(form_, WrittenOrFailed(),
                   failed ? RegisterOutcome::NoReply : RegisterOutcome::Ok);
    }

  private:
    PageLayout layout_;
};

// ---- 215: four analog inputs ----------------------------------------------------------------

constexpr int kAd4Fields[] = {1674, 1056, 1057, 1675};
constexpr int kAnalog4Fields[] = {1059, 1060, 1061, 1062};
constexpr std::uint16_t kRegInputType = 16;

// The input type is the module's, read from register 16: until a query has read it, it is
// unknown and the channels convert to 0 rather than by a guessed type.
class CAnalogInput4Page : public CSignalModulePage {
  public:
    using CSignalModulePage::CSignalModulePage;

    void OnCommand(int controlId) override {
        if (controlId == 1672)
            return QueryInputType();
        if (controlId == 1673)
            return ReadChannels(true);
        CGenericPage::OnCommand(controlId);
    }
    void Refresh() override { ReadChannels(false); }

  private:
    void QueryInputType() {
        std::uint16_t value = 0;
        const RegisterResult result = client_.ReadReg16Busy(kRegInputType, value);
        form_.SetText(1678, "");
        if (!result.ok())
            return CRegisterClient::ShowReadFailure(form_, result);
        inputType_ = value;
        form_.SetText(1678, AnalogInputTypeText(value));
    }

    // Each analog value comes from the AD value read, never from the field's text: a channel
    // whose read failed shows no analog value.
    void ReadChannels(bool showFailures) {
        std::array<std::optional<std::int16_t>, 4> ad;
        for (std::size_t i = 0; i < ad.size(); ++i)
            ad[i] = ReadAd(kAd4Fields[i], static_cast<std::uint16_t>(i), showFailures);
        for (std::size_t i = 0; i < ad.size(); ++i) {
            form_.SetText(kAnalog4Fields[i],
                          ad[i] ? FormatFixed(AnalogFromAd4(inputType_, *ad[i]), 3) : "");
        }
    }

    std::optional<std::uint16_t> inputType_;
};

std::unique_ptr<CDevicePage> AnalogInput4Page() {
    PageDescription d;
    d.resource = 215;
    RowDesc type = Field("输入类型:", 1678);
    type.readButton = 1672;
    type.read = Texts(kRegInputType, {{0, "4-20mA"}, {1, "0-5V"}, {2, "0-10V"}}, "未知");
    d.rows.push_back(type);
    for (std::size_t i = 0; i < 4; ++i) {
        RowDesc ad = Field(std::string(kChannelNames[i]) + "采集AD:", kAd4Fields[i]);
        ad.read = S16(static_cast<std::uint16_t>(i), 1.0, 0);
        d.rows.push_back(ad);
    }
    for (std::size_t i = 0; i < 4; ++i)
        d.rows.push_back(Field(std::string(kChannelNames[i]) + "模拟量值:", kAnalog4Fields[i]));
    d.live = LiveBox(1677, "自动", {1672, 1673}, {});

    PageLayout layout;
    layout.lines.push_back(
        {Label("输入类型:"), Edit(1678), Button(1672, "查询"), Box(1677, "自动")});
    for (const RowDesc& row : d.rows) {
        if (row.field != 1678)
            layout.lines.push_back({Label(row.label), Edit(row.field)});
    }
    layout.lines.push_back({Button(1673, "查询")});
    return std::make_unique<CAnalogInput4Page>(std::move(d), std::move(layout));
}

// ---- 214: eight analog inputs ---------------------------------------------------------------

constexpr int kType8Combos[] = {1679, 1680, 1681, 1682, 1683, 1684, 1685, 1686};
constexpr int kAd8Fields[] = {1687, 1054, 1688, 1056, 1057, 1689, 1059, 1060};
constexpr int kAnalog8Fields[] = {1690, 1055, 1691, 1058, 1061, 1692, 1062, 1063};
// The module answers the eight AD registers in one reply; the page looks for it every 20 ms.
constexpr ExchangeTiming kAd8Timing{0, 20, 50};
constexpr std::uint16_t kAd8FirstRegister = 0;
constexpr int kAd8Read = 1696;

class CAnalogInput8Page : public CSignalModulePage {
  public:
    using CSignalModulePage::CSignalModulePage;

    void OnCommand(int controlId) override {
        if (controlId == 1694)
            return WriteChannelTypes(kType8Combos);
        if (controlId == kAd8Read)
            return ReadAdBlock();
        CGenericPage::OnCommand(controlId);
    }
    void Refresh() override { ReadAdBlock(); }

  protected:
    // The eight AD values are one block read by the page's own code: one row, a part each.
    void AdjustRows(std::vector<PageRow>& rows) const override {
        PageRow ad;
        for (std::size_t i = 0; i < std::size(kAd8Fields); ++i) {
            const RowDesc* field = RowByField(kAd8Fields[i]);
            ad.fields.push_back({kAd8Fields[i], false});
            ad.parts.push_back({field->label, static_cast<std::uint16_t>(kAd8FirstRegister + i), 1,
                                RowValueType::U16});
        }
        ad.label = ad.parts.front().label + " … " + ad.parts.back().label;
        ad.readButton = kAd8Read;
        ad.readFunction = 0x03;
        ad.registers = {{kAd8FirstRegister, static_cast<std::uint16_t>(std::size(kAd8Fields))}};
        ad.access = RowAccess::Read;
        ad.kind = RowKind::Value;
        rows.push_back(std::move(ad));
    }

  private:
    // Registers 0 to 7 in one exchange. Only a reply that carries all eight values is used;
    // anything else empties the sixteen fields without a message.
    void ReadAdBlock() {
        std::array<std::uint16_t, std::size(kAd8Fields)> ad{};
        const RegisterResult result = client_.ReadRegs(
            kAd8FirstRegister, static_cast<std::uint16_t>(ad.size()), ad.data(), kAd8Timing);
        for (std::size_t i = 0; i < ad.size(); ++i) {
            form_.SetText(kAd8Fields[i], "");
            form_.SetText(kAnalog8Fields[i], "");
        }
        if (!result.ok())
            return;
        for (std::size_t i = 0; i < ad.size(); ++i) {
            form_.SetText(kAd8Fields[i], FormatFixed(ad[i], 0));
            const std::string type = form_.SelectedText(kType8Combos[i]);
            form_.SetText(kAnalog8Fields[i], FormatFixed(AnalogFromAd8(type, ad[i]), 3));
        }
    }
};

std::unique_ptr<CDevicePage> AnalogInput8Page() {
    PageDescription d;
    d.resource = 214;
    ReadGroupDesc types{1693, {}};
    PageLayout layout;
    layout.lines.push_back({Box(1695, "自动")});
    for (std::size_t i = 0; i < 8; ++i) {
        const std::string label = std::string(kChannelNames[i]) + "输入类型:";
        const auto reg = static_cast<std::uint16_t>(16 * (i + 1));
        d.rows.push_back(ChannelType(label, kType8Combos[i], reg, {"电流型", "电压型"}));
        types.fields.push_back(kType8Combos[i]);
        layout.lines.push_back({Label(label), Combo(kType8Combos[i])});
    }
    layout.lines.push_back({Button(1693, "查询"), Button(1694, "设置")});
    for (std::size_t i = 0; i < 8; ++i) {
        const std::string label = std::string(kChannelNames[i]) + "AD值:";
        d.rows.push_back(Field(label, kAd8Fields[i]));
        layout.lines.push_back({Label(label), Edit(kAd8Fields[i])});
    }
    for (std::size_t i = 0; i < 8; ++i) {
        const std::string label = std::string(kChannelNames[i]) + "模拟量值:";
        d.rows.push_back(Field(label, kAnalog8Fields[i]));
        layout.lines.push_back({Label(label), Edit(kAnalog8Fields[i])});
    }
    layout.lines.push_back({Button(kAd8Read, "查询")});
    d.readGroups = {types};
    d.live = LiveBox(1695, "自动", {1693, 1694, kAd8Read}, {});
    return std::make_unique<CAnalogInput8Page>(std::move(d), std::move(layout));
}

// ---- 216: four analog outputs (slave) -------------------------------------------------------

constexpr int kOutputTypeCombos[] = {1697, 1698, 1699, 1700};
// Each channel's set value: its field, its "设置" and the register it is written to.
struct SetValueRow {
    int field;
    int button;
    std::uint16_t reg;
};
constexpr SetValueRow kSetValues[] = {
    {1703, 1708, 0}, {1054, 1707, 1}, {1704, 1706, 2}, {1056, 1705, 3}};
constexpr double kMaxSetValue = 4095.0;

class CAnalogOutput4Page : public CSignalModulePage {
  public:
    using CSignalModulePage::CSignalModulePage;

    void OnCommand(int controlId) override {
        if (controlId == 1702)
            return WriteChannelTypes(kOutputTypeCombos);
        for (const SetValueRow& row : kSetValues) {
            if (controlId == row.button)
                return WriteSetValue(row.field, row.reg);
        }
        CGenericPage::OnCommand(controlId);
    }
    void Refresh() override {}

  protected:
    // A set value drives its output at once, written with one function 06 and never read
    // back: a command's input, 0 to 4095.
    void AdjustRows(std::vector<PageRow>& rows) const override {
        for (const SetValueRow& value : kSetValues) {
            PageRow* row = RowOfField(rows, value.field);
            if (!row)
                continue;
            row->writeFunction = 0x06;
            row->registers = {{value.reg, 1}};
            row->type = RowValueType::U16;
            row->access = RowAccess::Write;
            row->kind = RowKind::Command;
        }
    }

  private:
    // The output's 12-bit set value: a typed number from 0 to 4095, fractions cut off.
    void WriteSetValue(int field, std::uint16_t reg) {
        const std::optional<double> typed = ParseTypedNumber(form_.Text(field));
        if (!typed || *typed < 0.0 || std::trunc(*typed) > kMaxSetValue)
            return form_.Message("输入范围0-4095", "警告", MessageIcon::Exclamation);
        const auto value = static_cast<std::uint16_t>(std::trunc(*typed));
        CRegisterClient::ShowWriteResult(form_, client_.WriteReg16(reg, value),
                                         MessageIcon::Information);
    }
};

std::unique_ptr<CDevicePage> AnalogOutput4Page() {
    PageDescription d;
    d.resource = 216;
    ReadGroupDesc types{1701, {}};
    PageLayout layout;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string label = std::string(kChannelNames[i]) + "输出类型:";
        const auto reg = static_cast<std::uint16_t>(2100 + 16 * i);
        d.rows.push_back(
            ChannelType(label, kOutputTypeCombos[i], reg, {"4-20mA", "0-5V", "0-10V"}));
        types.fields.push_back(kOutputTypeCombos[i]);
        layout.lines.push_back({Label(label), Combo(kOutputTypeCombos[i])});
    }
    layout.lines.push_back({Button(1701, "查询"), Button(1702, "设置")});
    for (std::size_t i = 0; i < std::size(kSetValues); ++i) {
        RowDesc row = Field("通道" + std::to_string(i + 1) + "置数:", kSetValues[i].field);
        row.setButton = kSetValues[i].button;
        d.rows.push_back(row);
        layout.lines.push_back({Label(row.label), Edit(row.field), Button(row.setButton, "设置")});
    }
    d.readGroups = {types};
    return std::make_unique<CAnalogOutput4Page>(std::move(d), std::move(layout));
}

// ---- 229: two analog inputs -----------------------------------------------------------------

constexpr int kDeviceTypeCombo = 1752;
constexpr int kAd2Fields[] = {1753, 1754};
constexpr int kAnalog2Fields[] = {1755, 1756};

// The conversion follows the device type as the combo shows it; a typed text that names no
// type converts as the standard 4-20 mA module.
class CAnalogInput2Page : public CSignalModulePage {
  public:
    using CSignalModulePage::CSignalModulePage;

    void OnCommand(int controlId) override {
        if (controlId == 1757)
            return ReadChannels(true);
        CGenericPage::OnCommand(controlId);
    }
    void OnSelectionChanged(int comboId) override {
        if (comboId == kDeviceTypeCombo)
            form_.SetText(kDeviceTypeCombo, form_.SelectedText(kDeviceTypeCombo));
        CGenericPage::OnSelectionChanged(comboId);
    }
    void Refresh() override { ReadChannels(false); }

  private:
    std::string DeviceType() const {
        const std::string typed = form_.Text(kDeviceTypeCombo);
        return typed.empty() ? form_.SelectedText(kDeviceTypeCombo) : typed;
    }

    void ReadChannels(bool showFailures) {
        std::array<std::optional<std::int16_t>, 2> ad;
        for (std::size_t i = 0; i < ad.size(); ++i)
            ad[i] = ReadAd(kAd2Fields[i], static_cast<std::uint16_t>(i), showFailures);
        const ConversionRange range = ConversionRangeFor(DeviceType());
        for (std::size_t i = 0; i < ad.size(); ++i) {
            form_.SetText(kAnalog2Fields[i],
                          ad[i] ? FormatFixed(AnalogFromAd2(range, *ad[i]), 3) : "");
        }
    }
};

std::unique_ptr<CDevicePage> AnalogInput2Page() {
    PageDescription d;
    d.resource = 229;
    ComboDesc type;
    type.id = kDeviceTypeCombo;
    type.label = "设备类型:";
    type.items = {"普通型4-20mA", "普通型0-5V", "普通型0-10V",
                  "高精度4-20mA", "高精度0-5V", "高精度0-10V"};
    type.editable = true;
    d.combos = {type};
    RowDesc first = Field("第一路采集AD:", kAd2Fields[0]);
    first.read = S16(0, 1.0, 0);
    RowDesc second = Field("第二路采集AD:", kAd2Fields[1]);
    second.read = S16(1, 1.0, 0);
    d.rows = {first, second, Field("第一路模拟量值:", kAnalog2Fields[0]),
              Field("第二路模拟量值:", kAnalog2Fields[1])};
    d.live = LiveBox(1758, "自动", {kDeviceTypeCombo, 1757}, {});

    PageLayout layout;
    layout.lines.push_back({Label("设备类型:"), Combo(kDeviceTypeCombo, true), Box(1758, "自动")});
    for (const RowDesc& row : d.rows)
        layout.lines.push_back({Label(row.label), Edit(row.field)});
    layout.lines.push_back({Button(1757, "查询")});
    return std::make_unique<CAnalogInput2Page>(std::move(d), std::move(layout));
}

// ---- 228: the range calculator --------------------------------------------------------------

// Y = AX + B from two points of a range, and either variable from the other. It talks to no
// device; A and B live in the page and the typed contents of their fields are never read.
class CRangeCalculatorPage : public CDevicePage {
  public:
    CRangeCalculatorPage() : CDevicePage(228) {}

    PageLayout Layout() const override {
        PageLayout layout;
        layout.lines = {
            {{ControlKind::Note, 0, "模拟量设置量程换算计算"}},
            {Label("模拟量信号输出值(x):"), Edit(1747), Label("~"), Edit(1054)},
            {Label("Y=AX+B     量程(Y):"), Edit(1748), Label("~"), Edit(1056)},
            {Button(1749, "计算A,B")},
            {Label("系数A:"), Edit(1057)},
            {Label("系数B:"), Edit(1058)},
            {Label("当输出值 X="), Edit(1059), Label("时，"), Label("Y="), Edit(1060),
             Button(1750, "根据X求Y")},
            {Label("当输出值 Y="), Edit(1061), Label("时，"), Label("X="), Edit(1062),
             Button(1751, "根据Y求X")},
        };
        return layout;
    }

    void OnCommand(int controlId) override {
        switch (controlId) {
            case 1749:
                calculator_.Fit(Number(1747), Number(1054), Number(1748), Number(1056));
                Show(1057, calculator_.A());
                return Show(1058, calculator_.B());
            case 1750:
                return Show(1060, calculator_.YFromX(Number(1059)));
            case 1751:
                return Show(1062, calculator_.XFromY(Number(1061)));
            default:
                return;
        }
    }

    int LiveBoxId() const override { return 0; }
    void Refresh() override {}

  private:
    double Number(int field) const { return ParseFieldNumber(form_.Text(field)); }
    // No answer leaves the field empty.
    void Show(int field, std::optional<double> value) {
        form_.SetText(field, value ? FormatFixed(*value, 6) : "");
    }

    RangeCalculator calculator_;
};

// ---- 251: the vibrating-wire sensor ---------------------------------------------------------

// The coefficients are doubles in four registers and the initial temperature a float in two,
// each written with one function 16 of all its registers, most significant word first.
struct WideRow {
    int setButton;
    int field;
    std::uint16_t reg;
    WordFormat format;
};
constexpr WideRow kWideRows[] = {{2059, 2047, 96, WordFormat::Double},
                                 {2060, 2049, 100, WordFormat::Double},
                                 {2061, 2053, 110, WordFormat::Float},
                                 {2062, 2055, 106, WordFormat::Double}};

class CVibratingWirePage : public CGenericPage {
  public:
    using CGenericPage::CGenericPage;

    void OnCommand(int controlId) override {
        for (const WideRow& row : kWideRows) {
            if (controlId == row.setButton)
                return WriteWide(row);
        }
        CGenericPage::OnCommand(controlId);
    }

  protected:
    // The coefficients are written by the page's own code, whole words at a time: they are the
    // sensor's own calibration.
    void AdjustRows(std::vector<PageRow>& rows) const override {
        for (PageRow& r : rows) {
            for (const WideRow& wide : kWideRows) {
                if (r.fields.size() != 1 || r.fields[0].id != wide.field)
                    continue;
                r.setButton = wide.setButton;
                r.writeFunction = 0x10;
                r.registers = {{wide.reg, WordCount(wide.format)}};
                r.access = RowAccess::ReadWrite;
                r.kind = RowKind::Calibration;
            }
        }
    }

  private:
    void WriteWide(const WideRow& row) {
        const BlockField field{row.field, 0, row.format};
        std::array<std::uint16_t, 4> words{};
        const std::uint16_t count = WordCount(row.format);
        if (!CollectBlock(form_, std::span(&field, 1), std::span(words.data(), count)))
            return CRegisterClient::ShowInputError(form_);
        ShowReport(form_, WrittenOrFailed(), client_.WriteRegs(row.reg, count, words.data()));
    }
};

std::unique_ptr<CDevicePage> VibratingWirePage() {
    PageDescription d;
    d.resource = 251;
    RowDesc pressureK1 = ReadingRow("标定压力系数K1", "", 2047, 2048, Double(96, 12));
    pressureK1.setButton = 2059;
    RowDesc tensionK1 = ReadingRow("标定拉力系数K1", "", 2049, 2050, Double(100, 12));
    tensionK1.setButton = 2060;
    RowDesc correction = ReadingRow("温度修正系数", "", 2055, 2056, Double(106, 12));
    correction.setButton = 2062;
    // Twelve decimals ("0.000123456789") need the room of a long value.
    pressureK1.wide = tensionK1.wide = correction.wide = true;
    RowDesc initialTemperature = ReadingRow("初始温度", "℃", 2053, 2054, FloatDec(110, 1));
    initialTemperature.setButton = 2061;
    RowDesc sensorSwitch =
        WithSet(ReadingRow("切换温度传感器", "", 2057, 2058, U16(128)), 2063, WriteU16(128));
    d.rows = {
        ReadingRow("温度", "℃", 2041, 2042, FloatDec(0, 1)),
        ReadingRow("物理计算值", "", 2043, 2044, FloatDec(2, 3)),
        ReadingRow("测量频率值", "", 2045, 2046, FloatDec(4, 1)),
        ReadingRow("初始频率", "", 2051, 2052, FloatDec(104, 1)),
        pressureK1,
        tensionK1,
        correction,
        initialTemperature,
        sensorSwitch,
    };
    d.commands = {Confirmed(FixedCommand(2065, "记录初始频率", 83, 0x5A5A, WrittenOrFailed()))};
    d.live = LiveBox(
        2064, "自动读取",
        {2042, 2044, 2046, 2048, 2050, 2052, 2054, 2056, 2058, 2059, 2060, 2061, 2062, 2063, 2065},
        {2041, 2043, 2045, 2051});
    return std::make_unique<CVibratingWirePage>(std::move(d));
}

}  // namespace

void AddSignalModulePages(PageCatalog& catalog) {
    catalog.AddCustom(215, AnalogInput4Page);
    catalog.AddCustom(214, AnalogInput8Page);
    catalog.AddCustom(216, AnalogOutput4Page);
    catalog.AddCustom(229, AnalogInput2Page);
    catalog.AddCustom(228, [] { return std::make_unique<CRangeCalculatorPage>(); });
    catalog.AddCustom(251, VibratingWirePage);
}
