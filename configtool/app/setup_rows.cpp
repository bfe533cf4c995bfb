#include "setup_rows.h"

#include <algorithm>
#include <memory>

#include "pages/generic_page.h"
#include "pages/page_catalog.h"
#include "setup_overrides.h"

namespace {

std::uint16_t WordsOf(ReadKind kind) {
    switch (kind) {
        case ReadKind::U32:
        case ReadKind::ScaledS32:
        case ReadKind::Float:
        case ReadKind::FloatDec:
            return 2;
        case ReadKind::Double:
            return 4;
        default:
            return 1;
    }
}

std::uint16_t WordsOf(WriteKind kind) {
    return kind == WriteKind::Scaled32 || kind == WriteKind::Float ? 2 : 1;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A row the page both reads and writes with the generic reads and writes of its description.
bool ReadAndWritten(const RowDesc& row) {
    const bool reads = row.read.kind != ReadKind::None || row.choice.has_value();
    return reads && row.write.kind != WriteKind::None && row.readButton != 0 &&
           row.setButton != 0 && !row.readOnly;
}

// Buttons and fields that belong to commands: a set button that is really a command (a
// calibration placed in its row), and the typed value of a calibration.
bool PartOfCommand(const PageDescription& d, const RowDesc& row) {
    return std::any_of(d.commands.begin(), d.commands.end(), [&](const CommandDesc& c) {
        return c.button == row.setButton || c.button == row.readButton ||
               (c.field != 0 && c.field == row.field);
    });
}

SetupRow FromDescription(const RowDesc& row) {
    SetupRow s;
    s.label = row.label;
    s.unit = row.unit;
    s.fields = {{row.field, row.choice.has_value()}};
    s.readButton = row.readButton;
    s.setButton = row.setButton;
    s.registers = {{row.read.reg, WordsOf(row.read.kind)}};
    if (row.write.reg != row.read.reg)
        s.registers.push_back({row.write.reg, WordsOf(row.write.kind)});
    s.calibration = IsCalibrationLabel(row.label);
    return s;
}

// A block read by one button and written by another: one row of all its fields, named by the
// first and last of their labels.
SetupRow FromBlock(const PageDescription& d, const BlockDesc& block) {
    SetupRow s;
    std::vector<std::string> labels;
    for (const BlockField& f : block.fields) {
        s.fields.push_back({f.field, false});
        for (const RowDesc& row : d.rows) {
            if (row.field == f.field && !row.label.empty())
                labels.push_back(row.label);
        }
    }
    if (labels.empty())
        s.label = "寄存器 " + std::to_string(block.reg);
    else
        s.label = labels.size() == 1 ? labels.front() : labels.front() + " … " + labels.back();
    s.readButton = block.readButton;
    s.setButton = block.setButton;
    s.registers = {{block.reg, block.count}};
    s.calibration = std::any_of(labels.begin(), labels.end(), IsCalibrationLabel);
    return s;
}

}  // namespace

bool IsCalibrationLabel(const std::string& label) {
    for (const char* word : {"校准", "偏移", "偏差", "修正", "标定", "斜率"}) {
        if (label.find(word) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<SetupRow> SetupRowsOf(const CDevicePage& page) {
    std::vector<SetupRow> rows;
    const SetupOverride* override = FindSetupOverride(page.Resource());
    if (const auto* generic = dynamic_cast<const CGenericPage*>(&page)) {
        const PageDescription& d = generic->Description();
        for (const RowDesc& row : d.rows) {
            if (!ReadAndWritten(row) || PartOfCommand(d, row))
                continue;
            if (override && Contains(override->exclude, row.field))
                continue;
            SetupRow s = FromDescription(row);
            if (override && Contains(override->calibration, row.field))
                s.calibration = true;
            rows.push_back(std::move(s));
        }
        for (const BlockDesc& block : generic->Blocks()) {
            if (block.readButton == 0 || block.setButton == 0 || block.fields.empty())
                continue;
            if (override &&
                std::any_of(block.fields.begin(), block.fields.end(), [&](const BlockField& f) {
                    return Contains(override->exclude, f.field);
                }))
                continue;
            rows.push_back(FromBlock(d, block));
        }
    }
    if (override)
        rows.insert(rows.end(), override->extra.begin(), override->extra.end());
    return rows;
}

std::vector<SetupRow> SetupRowsOf(int resource) {
    if (!PageCatalog::Instance().IsBuilt(resource))
        return {};
    const std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(resource);
    return SetupRowsOf(*page);
}

bool HasSetupRows(int resource) {
    return !SetupRowsOf(resource).empty();
}
