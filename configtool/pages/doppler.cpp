/*
 * Describes the flow meter's three pages as data, each row tying a field and its buttons to a
 * register and a number format, and hands them to the page catalog. The small row helpers keep the
 * read and the write of a parameter on the same register. AddDopplerPages adds all three
 * descriptions and also gives the channel section a factory for its own page class.
 */
#include "doppler.h"

#include <memory>

#include "channel_section_page.h"
#include "page_catalog.h"
#include "page_rows.h"

namespace {

// A whole number in one register.
RowDesc Count(std::string label, int field, int readButton, int setButton, std::uint16_t reg) {
    return SetRow(std::move(label), "", field, readButton, setButton, ScaledU16(reg, 1.0, 0),
                  WriteU16(reg));
}

// A float in two registers, high word first.
RowDesc FloatRow(std::string label, std::string unit, int field, int readButton, int setButton,
                 std::uint16_t reg, std::uint8_t decimals) {
    // Each value fills two registers, so neighbouring rows step by two: 274, 276, 278. A row
    // placed at 275 would mix halves of two values.
    return SetRow(std::move(label), std::move(unit), field, readButton, setButton,
                  FloatDec(reg, decimals), WriteFloat(reg));
}

PageDescription BasicParameterPage() {
    PageDescription d;
    d.resource = 255;
    d.rows = {
        Count("水位测量间隔(s)", 2103, 2104, 1634, 272),
        Count("水位滤波次数", 1631, 1635, 1636, 273),
        FloatRow("最大水位", "", 1632, 1637, 1638, 274, 3),
        FloatRow("低水位切除", "", 1639, 1640, 1641, 276, 3),
        FloatRow("水位系数A", "", 1642, 1643, 1644, 278, 6),
        FloatRow("水位系数B", "", 1645, 1646, 1647, 280, 6),
        FloatRow("传感器安装高度", "", 1651, 1652, 1653, 282, 6),
        Count("流速测量间隔(s)", 1648, 1649, 1650, 256),
        Count("流速滤波次数", 1654, 1655, 1656, 257),
        FloatRow("最大流速", "", 1657, 1658, 1659, 258, 3),
        FloatRow("低流速切除", "", 1660, 1661, 1662, 260, 3),
        FloatRow("流速系数A", "", 1663, 1664, 1665, 262, 3),
        QueryRow("软件版本", "", 1666, 1667, Version(2005, VersionFormat::VPadded)),
    };
    return d;
}

PageDescription ChannelSectionPage() {
    PageDescription d;
    d.resource = kChannelSectionPage;
    RowDesc shape;
    shape.label = "截面形状";
    shape.field = 2107;
    shape.readButton = 2108;
    shape.setButton = 1362;
    shape.read = U16(36);
    // Items and register values pair up by position, so 4 means 不规则截面. The list of values is
    // spelled out because they skip 3 and so cannot be derived from the item's index. The empty
    // item's -1 can never come from an unsigned register.
    shape.write = WriteChoice(36);
    // Register value 3 has no item: it shows as the empty item.
    shape.choice = ChoiceDesc{{"", "矩形", "圆形", "梯形", "不规则截面"}, {-1, 0, 1, 2, 4}};
    d.rows = {
        shape,
        FloatRow("淤泥高度", "m", 2109, 2111, 2112, 513, 6),
        FloatRow("矩形宽度", "m", 2110, 2113, 2114, 515, 6),
        FloatRow("圆管半径", "m", 1057, 2115, 2116, 517, 6),
        FloatRow("梯形宽度", "m", 1054, 2117, 2118, 519, 6),
        FloatRow("梯形角度a1", "°", 1056, 2119, 2120, 521, 6),
        FloatRow("梯形角度a2", "°", 1058, 2121, 2122, 523, 6),
    };
    return d;
}

PageDescription FlowSystemPage() {
    PageDescription d;
    d.resource = 258;
    // Control ids are distinct only within a page: 1667 is the version's query button on page 255
    // and a field here.
    d.rows = {
        QueryRow("水位", "", 2125, 2128, FloatDec(0, 6)),
        QueryRow("流速", "", 2126, 2129, FloatDec(2, 6)),
        QueryRow("温度", "", 2127, 2130, FloatDec(4, 1)),
        QueryRow("秒流量", "", 1667, 1668, FloatDec(6, 6)),
        QueryRow("正累计", "", 1669, 1670, FloatDec(8, 6)),
    };
    // The first list holds the query buttons the box governs, the second the fields it refreshes,
    // both in row order.
    d.live = LiveBox(2131, "自动", {2128, 2129, 2130, 1668, 1670}, {2125, 2126, 2127, 1667, 1669});
    return d;
}

}  // namespace

std::vector<PageDescription> DopplerPageDescriptions() {
    return {BasicParameterPage(), ChannelSectionPage(), FlowSystemPage()};
}

void AddDopplerPages(PageCatalog& catalog) {
    for (PageDescription& page : DopplerPageDescriptions()) {
        if (page.resource == kChannelSectionPage) {
            // The lambda keeps its own copy of the description, taken before the move below
            // empties page. Registering after the move would leave the custom page without rows.
            catalog.AddCustom(kChannelSectionPage,
                              [page] { return std::make_unique<CChannelSectionPage>(page); });
        }
        catalog.Add(std::move(page));
    }
}
