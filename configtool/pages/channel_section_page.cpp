#include "channel_section_page.h"

#include <array>
#include <string>

#include "description_rows.h"

namespace {

const char* const kPolylineNames[kPolylines] = {"左岸", "水底", "右岸"};

std::uint16_t PolylineRegister(int polyline) {
    return static_cast<std::uint16_t>(kSectionFirstRegister + kPolylineWords * polyline);
}

}  // namespace

std::vector<BlockField> PolylineFields(int polyline) {
    std::vector<BlockField> fields;
    for (int k = 0; k < kPointsPerPolyline; ++k) {
        const auto x = static_cast<std::uint16_t>(4 * k);
        fields.push_back({SectionXEdit(polyline, k), x, WordFormat::Float, 1.0, 6});
        fields.push_back({SectionYEdit(polyline, k), static_cast<std::uint16_t>(x + 2),
                          WordFormat::Float, 1.0, 6});
    }
    return fields;
}

CChannelSectionPage::CChannelSectionPage(PageDescription description)
    : CGenericPage(std::move(description)) {}

// One row of all sixty coordinates, as "查询" and "设置" read and write them all (in requests of
// twenty registers): a setup fills every field before the set.
void CChannelSectionPage::AdjustRows(std::vector<PageRow>& rows) const {
    PageRow row;
    row.readButton = kButtonReadSection;
    row.setButton = kButtonSetSection;
    row.readFunction = 0x03;
    row.writeFunction = 0x10;
    row.registers = {{kSectionFirstRegister, kPolylineWords * kPolylines}};
    row.type = RowValueType::F32;
    row.access = RowAccess::ReadWrite;
    row.kind = RowKind::Parameter;
    for (int p = 0; p < kPolylines; ++p) {
        for (const BlockField& f : PolylineFields(p)) {
            // Two words a value, four a point: X, then Y.
            const int point = f.offset / 4;
            const char* axis = f.offset % 4 == 0 ? " X" : " Y";
            row.fields.push_back({f.field, false});
            RowPart part;
            part.label =
                std::string(kPolylineNames[p]) + " 坐标" + std::to_string(point + 1) + axis;
            part.reg = static_cast<std::uint16_t>(PolylineRegister(p) + f.offset);
            part.count = WordCount(f.format);
            part.type = TypeOf(f.format);
            part.decimals = f.decimals;
            row.parts.push_back(std::move(part));
        }
    }
    row.decimals = row.parts.front().decimals;
    row.label = row.parts.front().label + " … " + row.parts.back().label;
    rows.push_back(std::move(row));
}

// The rows, then each polyline under its name, two points to a line.
PageLayout CChannelSectionPage::Layout() const {
    PageLayout layout = CGenericPage::Layout();
    for (int p = 0; p < kPolylines; ++p) {
        layout.lines.push_back({{ControlKind::Note, 0, kPolylineNames[p]}});
        for (int k = 0; k < kPointsPerPolyline; k += 2) {
            LayoutLine line;
            for (int point : {k, k + 1}) {
                line.push_back({ControlKind::Label, 0, "坐标" + std::to_string(point + 1)});
                line.push_back({ControlKind::Edit, SectionXEdit(p, point)});
                line.push_back({ControlKind::Edit, SectionYEdit(p, point)});
            }
            layout.lines.push_back(line);
        }
    }
    layout.lines.push_back({{ControlKind::Button, kButtonReadSection, "查询"},
                            {ControlKind::Button, kButtonSetSection, "设置"}});
    return layout;
}

void CChannelSectionPage::OnCommand(int controlId) {
    switch (controlId) {
        case kButtonReadSection:
            return ReadSection();
        case kButtonSetSection:
            return WriteSection();
        default:
            return CGenericPage::OnCommand(controlId);
    }
}

// Polyline by polyline: both requests of a polyline must bring their twenty registers, or the
// polyline and every later one are emptied and the first failure is shown; earlier polylines
// keep what they read.
void CChannelSectionPage::ReadSection() {
    for (int p = 0; p < kPolylines; ++p) {
        std::array<std::uint16_t, kPolylineWords> words{};
        const std::uint16_t reg = PolylineRegister(p);
        RegisterResult result = client_.ReadRegs(reg, kSectionRequestWords, words.data());
        if (result.ok()) {
            result = client_.ReadRegs(static_cast<std::uint16_t>(reg + kSectionRequestWords),
                                      kSectionRequestWords, words.data() + kSectionRequestWords);
        }
        if (!result.ok()) {
            for (int rest = p; rest < kPolylines; ++rest)
                ClearBlock(form_, PolylineFields(rest));
            return CRegisterClient::ShowReadFailure(form_, result);
        }
        ShowBlock(form_, PolylineFields(p), words);
    }
}

// Six requests of twenty registers; the first failure stops the set and is the one reported,
// so that "写入成功" means that all sixty coordinates were written.
void CChannelSectionPage::WriteSection() {
    std::array<std::uint16_t, kPolylineWords * kPolylines> words{};
    for (int p = 0; p < kPolylines; ++p) {
        const std::span<std::uint16_t> block(words.data() + kPolylineWords * p, kPolylineWords);
        if (!CollectBlock(form_, PolylineFields(p), block))
            return CRegisterClient::ShowInputError(form_);
    }
    RegisterResult result = RegisterOutcome::Ok;
    for (std::uint16_t offset = 0; offset < words.size() && result.ok();
         offset = static_cast<std::uint16_t>(offset + kSectionRequestWords)) {
        result = client_.WriteRegs(static_cast<std::uint16_t>(kSectionFirstRegister + offset),
                                   kSectionRequestWords, words.data() + offset);
    }
    CRegisterClient::ShowWriteResult(form_, result, MessageIcon::Exclamation);
}
