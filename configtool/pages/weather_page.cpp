#include "weather_page.h"

#include <algorithm>

CWeatherPage::CWeatherPage(PageDescription description, std::vector<PlacedCommand> placed)
    : CGenericPage(std::move(description)), placed_(std::move(placed)) {}

PageLayout CWeatherPage::Layout() const {
    PageLayout layout = CGenericPage::Layout();
    for (const PlacedCommand& p : placed_) {
        ControlDesc button;
        bool found = false;
        for (LayoutLine& line : layout.lines) {
            auto it = std::find_if(line.begin(), line.end(), [&](const ControlDesc& c) {
                return c.kind == ControlKind::Button && c.id == p.button;
            });
            if (it != line.end()) {
                button = *it;
                line.erase(it);
                found = true;
                break;
            }
        }
        if (!found)
            continue;
        std::erase_if(layout.lines, [](const LayoutLine& line) { return line.empty(); });
        if (p.besideField == 0) {
            layout.lines.push_back({{ControlKind::Label, 0, p.label}, button});
            continue;
        }
        for (LayoutLine& line : layout.lines) {
            const bool holdsField =
                std::any_of(line.begin(), line.end(), [&](const ControlDesc& c) {
                    return c.kind == ControlKind::Edit && c.id == p.besideField;
                });
            if (holdsField) {
                line.push_back(button);
                break;
            }
        }
    }
    return layout;
}

void CAirQualityPage::OnInit() {
    CGenericPage::OnInit();
    for (const RowDesc& row : description_.rows) {
        if (row.disabled)
            form_.SetText(row.field, "");
    }
}

void CDustMeterPage::Refresh() {
    for (int field : EffectiveRefresh()) {
        const RowDesc* row = RowByField(field);
        if (!row)
            continue;
        RowDesc live = EffectiveRow(*row);
        if (live.read.kind == ReadKind::U16Busy)
            live.read.kind = ReadKind::U16;
        RunRead(live, false);
    }
}
