/*
 * Describes the radar level gauge and the radar flow meter as data and enters both in the page
 * catalog. The level gauge needs nothing beyond its description. The flow meter also gets a
 * factory for CRadarFlowPage, which handles the record start, the clock and the channel type
 * itself and leaves its other buttons to the generic page.
 */
#include "radar.h"

#include <memory>

#include "page_catalog.h"
#include "page_rows.h"
#include "radar_flow_page.h"

namespace {

// Both heights are read in cm and in mm from separate registers, so neither figure is calculated
// from the other.
PageDescription RadarLevelPage() {
    PageDescription d;
    d.resource = 260;
    d.rows = {
        QueryRow("空高", "cm", 2138, 2141, U16(0)),
        QueryRow("空高", "mm", 2139, 2142, U16(1)),
        QueryRow("液位高", "cm", 2140, 2143, U16(2)),
        QueryRow("液位高", "mm", 2069, 2075, U16(3)),
        SetRow("量程设定", "m", 2145, 2147, 2148, FloatDec(8196, 2), WriteFloat(8196)),
        SetRow("距离偏移", "m", 2146, 2149, 2150, FloatDec(8209, 2), WriteFloat(8209)),
    };
    d.live = LiveBox(2144, "实时", {2141, 2142, 2143, 2075, 2147, 2148, 2149, 2150},
                     {2138, 2139, 2140, 2069});
    return d;
}

// A whole number in one register, with "查询" and "设置".
RowDesc Dimension(std::string label, int labelId, int field, int readButton, int setButton,
                  std::uint16_t reg) {
    RowDesc row =
        SetRow(std::move(label), "", field, readButton, setButton, ScaledU16(reg), WriteU16(reg));
    // The id lets CRadarFlowPage hide the label with its field and buttons when the channel is a
    // rectangle. The third dimension passes 0 and is not among the rows hidden.
    row.labelId = labelId;
    return row;
}

PageDescription RadarFlowPage() {
    PageDescription d;
    d.resource = kRadarFlowPage;
    // Read and written by CRadarFlowPage.
    RowDesc recordStart =
        QueryRow("开始记录时间", "", kEditRecordStart, kButtonReadRecordStart, {});
    recordStart.wide = true;
    // The empty read is never needed by the buttons, as CRadarFlowPage catches them first; its
    // AdjustRows() supplies the registers for the row list.
    RowDesc clock = QueryRow("时间校准", "", kEditRadarClock, kButtonReadRadarClock, {});
    clock.wide = true;
    clock.setButton = kButtonSetRadarClock;

    RowDesc channel;
    channel.label = "渠面类型";
    channel.field = kComboChannelType;
    channel.readButton = kButtonReadChannelType;
    // Only the query button is caught by CRadarFlowPage; setting goes through the generic page and
    // the write described below.
    channel.setButton = 2164;
    channel.read = U16(1042);
    channel.quietRead = true;
    // The register holds the item's index: 1 trapezoid, 2 rectangle.
    channel.choice = ChoiceDesc{{"", "梯形", "矩形"}};
    // The index is written as it stands, so the empty first item has to stay to keep the trapezoid
    // at 1 and the rectangle at 2.
    channel.write = WriteChoice(1042);
    channel.write.multiple = true;
    channel.write.report = WrittenOrFailedWarning();

    // The flow is held in thousandths, so 1234 shows as 1.234. The volume takes two registers,
    // 1000 and 1001, the second being the low word.
    d.rows = {
        QueryRow("水位", "mm", 2214, 2221, ScaledU16(1003)),
        QueryRow("流速", "cm/s", 2215, 2220, ScaledU16(1004)),
        QueryRow("流量", "m3/s", 2216, 2219, ScaledU16(1002, 0.001, 3)),
        QueryRow("水量", "m3", 2217, 2218, U32(1000)),
        recordStart,
        clock,
        channel,
        SetRow("量程(OC)", "", 2151, 2152, 2153, ScaledU16(1058), WriteU16(1058)),
        Dimension("渠面尺寸1(AC)", 2229, 2154, 2155, 2156, 1043),
        Dimension("渠面尺寸2(AE)", 2230, 2157, 2158, 2159, 1044),
        Dimension("渠面尺寸3(CD)", 0, 2160, 2161, 2162, 1045),
    };
    // Writing 0x5A5A to the low word of the volume clears it.
    d.commands = {Confirmed(FixedCommand(kButtonClearVolume, "清除水量", 1001, 0x5A5A))};
    d.live = LiveBox(2222, "实时",
                     {2218, 2219, 2220, 2221, 2223, 2224, 2225, 2163, 2164, 2152, 2153, 2155, 2156,
                      2158, 2159, 2161, 2162},
                     {2214, 2215, 2216, 2217});
    return d;
}

}  // namespace

std::vector<PageDescription> RadarPageDescriptions() {
    return {RadarLevelPage(), RadarFlowPage()};
}

void AddRadarPages(PageCatalog& catalog) {
    for (PageDescription& page : RadarPageDescriptions()) {
        if (page.resource == kRadarFlowPage) {
            // The lambda captures its own copy of the page, so this has to happen before the move
            // below.
            catalog.AddCustom(kRadarFlowPage,
                              [page] { return std::make_unique<CRadarFlowPage>(page); });
        }
        catalog.Add(std::move(page));
    }
}
