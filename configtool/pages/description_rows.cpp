/*
 * Flattens a page description into one list of PageRow values that state registers, function
 * codes, value type, access and kind. DescribeRows drives it: it takes the description's rows
 * first, then the blocks, then the commands, and hands each to its own builder. The builders only
 * read the description and share no state, but they look across it: a row checks the commands to
 * learn its kind, and blocks and commands borrow labels from rows that have the same field id. A
 * new read, write or word format has to be added to the type and the word count mappings alike, or
 * a row will state the wrong registers.
 */
#include "description_rows.h"

#include <algorithm>

namespace {

// Modbus function codes: read holding registers, write single register, write multiple registers.
constexpr std::uint8_t kReadFunction = 0x03;
constexpr std::uint8_t kWriteSingle = 0x06;
constexpr std::uint8_t kWriteMultiple = 0x10;

// A choice counts as read even when its read kind is None; FromRow then lists read.reg with one
// word.
bool Reads(const RowDesc& row) {
    return row.read.kind != ReadKind::None || row.choice.has_value();
}

// readOnly wins over a write the row describes, so such a row gets no write function and no write
// register.
bool Writes(const RowDesc& row) {
    return row.write.kind != WriteKind::None && !row.readOnly;
}

// The typed value of a command, or a button of a row that is really a command (a calibration
// placed in its row).
bool PartOfCommand(const PageDescription& d, const RowDesc& row) {
    return std::any_of(d.commands.begin(), d.commands.end(), [&](const CommandDesc& c) {
        // Field 0 means no field and is left out of the comparison, or a command without a field
        // would claim the rows without one.
        return c.button == row.setButton || c.button == row.readButton ||
               (c.field != 0 && c.field == row.field);
    });
}

bool InBlock(const std::vector<BlockDesc>& blocks, int field) {
    return std::any_of(blocks.begin(), blocks.end(), [&](const BlockDesc& b) {
        return std::any_of(b.fields.begin(), b.fields.end(),
                           [&](const BlockField& f) { return f.field == field; });
    });
}

}  // namespace

std::vector<int> ChoiceValues(const ChoiceDesc& choice) {
    std::vector<int> values;
    for (std::size_t i = 0; i < choice.items.size(); ++i) {
        const std::optional<std::uint16_t> v = choice.ValueAt(static_cast<int>(i));
        // An item without a value still takes a place, because the result is matched to the items
        // by index.
        values.push_back(v ? int{*v} : -1);
    }
    return values;
}

namespace {

// What a value of the row reads as: the read's format first, else what its write takes.
void SetValueType(const RowDesc& row, PageRow& out) {
    // A choice decides the type whatever the read kind is, and returns before scale and decimals
    // are touched.
    if (row.choice) {
        out.type = RowValueType::Choice;
        out.choices = row.choice->items;
        out.choiceValues = ChoiceValues(*row.choice);
        return;
    }
    out.scale = row.read.scale;
    // The scaled reads take a decimals code: 0..3 digits, anything else none.
    const int decimalsCode = row.read.decimals <= 3 ? row.read.decimals : 0;
    switch (row.read.kind) {
        case ReadKind::U16:
        case ReadKind::U16Busy:
            out.type = RowValueType::U16;
            return;
        case ReadKind::U32:
            out.type = RowValueType::U32;
            return;
        case ReadKind::ScaledU16:
        case ReadKind::ScaledS16:
        case ReadKind::ScaledS32:
            out.type = row.read.kind == ReadKind::ScaledU16   ? RowValueType::U16
                       : row.read.kind == ReadKind::ScaledS16 ? RowValueType::S16
                                                              : RowValueType::S32;
            out.decimals = decimalsCode;
            return;
        case ReadKind::Float:
            out.type = RowValueType::F32;
            out.decimals = 6;
            return;
        case ReadKind::FloatDec:
            out.type = RowValueType::F32;
            // Float and double reads use decimals as the digit count itself, not the 0..3 code of
            // the scaled integers.
            out.decimals = row.read.decimals;
            return;
        case ReadKind::Double:
            out.type = RowValueType::F64;
            out.decimals = row.read.decimals;
            return;
        case ReadKind::Status:
        case ReadKind::Version:
            out.type = RowValueType::Text;
            return;
        // Texts and values are pushed in pairs, so both lists keep the same length and order.
        case ReadKind::ValueText:
            out.type = RowValueType::Choice;
            for (const ValueText& t : row.read.texts) {
                out.choices.push_back(t.text);
                out.choiceValues.push_back(t.value);
            }
            return;
        case ReadKind::None:
            break;
    }
    // Reached only by a row that has neither a choice nor a read kind, so the write has to tell
    // the type. The scale is the inverse of the write factor: factor 10 means one raw step is 0.1.
    // A factor of 0 leaves the scale at 1 instead of dividing by zero.
    out.scale = 1.0;
    const WriteSpec& w = row.write;
    // A write without a range counts as unsigned.
    const bool isSigned = w.range && *w.range == ValueRange::Signed;
    if (w.factor != 0)
        out.scale = 1.0 / w.factor;
    switch (w.kind) {
        case WriteKind::Scaled32:
            out.type = isSigned ? RowValueType::S32 : RowValueType::U32;
            return;
        case WriteKind::Float:
            out.type = RowValueType::F32;
            return;
        case WriteKind::Scaled16:
            out.type = isSigned ? RowValueType::S16 : RowValueType::U16;
            return;
        default:
            // Takes back the scale set from the factor above; the other write kinds are shown as
            // raw register values.
            out.scale = 1.0;
            out.type = RowValueType::U16;
            return;
    }
}

// Two-word values need the multiple write, as a single write carries just one register. A one-word
// choice can ask for either through its multiple flag.
std::uint8_t WriteFunctionOf(const WriteSpec& w) {
    switch (w.kind) {
        case WriteKind::Scaled32:
        case WriteKind::Float:
            return kWriteMultiple;
        case WriteKind::Choice:
            return w.multiple ? kWriteMultiple : kWriteSingle;
        default:
            return kWriteSingle;
    }
}

PageRow FromRow(const PageDescription& d, const RowDesc& row) {
    PageRow r;
    r.label = row.label;
    r.unit = row.unit;
    r.fields = {{row.field, row.choice.has_value()}};
    r.readButton = row.readButton;
    r.setButton = row.setButton;
    SetValueType(row, r);
    const bool reads = Reads(row);
    const bool writes = Writes(row);
    if (reads) {
        r.readFunction = kReadFunction;
        r.registers.push_back({row.read.reg, WordsOf(row.read.kind)});
    }
    if (writes) {
        r.writeFunction = WriteFunctionOf(row.write);
        // One address used for both directions is listed once, with the word count of the read. A
        // write to another address adds a second entry after the read's.
        if (!reads || row.write.reg != row.read.reg)
            r.registers.push_back({row.write.reg, WordsOf(row.write.kind)});
    }
    // A row that neither reads nor writes can still get here because it has a button; it falls
    // through to Read.
    r.access = reads && writes ? RowAccess::ReadWrite : writes ? RowAccess::Write : RowAccess::Read;
    // The order matters: a kind stated in the description wins, then a tie to a command, and only
    // then do the write and the label decide. A writable row that belongs to a command is
    // therefore a Command even when its label reads like a calibration.
    if (row.kind)
        r.kind = *row.kind;
    else if (PartOfCommand(d, row))
        r.kind = RowKind::Command;
    else if (writes)
        r.kind = IsCalibrationLabel(row.label) ? RowKind::Calibration : RowKind::Parameter;
    else
        r.kind = RowKind::Value;
    return r;
}

// A block: one row of all its fields, named by the first and last of their labels, each field
// a part with its own registers.
PageRow FromBlock(const PageDescription& d, const BlockDesc& block) {
    PageRow r;
    std::vector<std::string> labels;
    for (const BlockField& f : block.fields) {
        r.fields.push_back({f.field, false});
        RowPart part;
        // Offsets count from the start of the block: offset 4 in a block at register 528 is
        // register 532.
        part.reg = static_cast<std::uint16_t>(block.reg + f.offset);
        part.count = WordCount(f.format);
        part.type = TypeOf(f.format);
        part.scale = f.format == WordFormat::U16 || f.format == WordFormat::S16 ? f.scale : 1.0;
        part.decimals = f.decimals;
        // Blocks carry no labels of their own, so names come from the rows with the same field id.
        // Labels are gathered in the order of the block's fields, which makes the first and last
        // of them the ends of the row's name.
        for (const RowDesc& row : d.rows) {
            if (row.field == f.field && !row.label.empty()) {
                labels.push_back(row.label);
                part.label = row.label;
                if (r.unit.empty())
                    r.unit = row.unit;
            }
        }
        r.parts.push_back(std::move(part));
    }
    if (labels.empty())
        r.label = "寄存器 " + std::to_string(block.reg);
    else
        r.label = labels.size() == 1 ? labels.front() : labels.front() + " … " + labels.back();
    // The unit was taken from the first labelled row that had one and cannot speak for several
    // labelled values.
    if (labels.size() > 1)
        r.unit.clear();
    r.readButton = block.readButton;
    r.setButton = block.setButton;
    r.registers = {{block.reg, block.count}};
    // With a single part the row itself can state the type, scale and decimals; with more, they
    // stay in the parts.
    if (r.parts.size() == 1) {
        r.type = r.parts.front().type;
        r.scale = r.parts.front().scale;
        r.decimals = r.parts.front().decimals;
    }
    const bool writes = block.setButton != 0;
    // A block without any button counts as read, so only a set button alone makes a block
    // write-only.
    const bool reads = block.readButton != 0 || !writes;
    r.readFunction = reads ? kReadFunction : 0;
    r.writeFunction = writes ? kWriteMultiple : 0;
    r.access = reads && writes ? RowAccess::ReadWrite : writes ? RowAccess::Write : RowAccess::Read;
    if (block.kind)
        r.kind = *block.kind;
    // A clock is one value to the reader, so this type replaces the one taken from a single part
    // above.
    if (r.kind == RowKind::Clock)
        r.type = RowValueType::Clock;
    else if (!writes)
        r.kind = RowKind::Value;
    else
        r.kind = std::any_of(labels.begin(), labels.end(), IsCalibrationLabel)
                     ? RowKind::Calibration
                     : RowKind::Parameter;
    return r;
}

// Takes the command's own action text first, then the label of the first labelled row that shares
// its field, and its text as the last resort.
std::string CommandLabel(const PageDescription& d, const CommandDesc& c) {
    if (!c.action.empty())
        return c.action;
    for (const RowDesc& row : d.rows) {
        if (c.field != 0 && row.field == c.field && !row.label.empty())
            return row.label;
    }
    return c.text;
}

// Commands are write-only rows: no read function or read button is set, and the command's button
// goes in as the set button.
PageRow FromCommand(const PageDescription& d, const CommandDesc& c) {
    PageRow r;
    r.label = CommandLabel(d, c);
    if (c.field != 0)
        r.fields = {{c.field, false}};
    r.setButton = c.button;
    r.access = RowAccess::Write;
    r.kind = RowKind::Command;
    std::uint16_t count = 1;
    switch (c.kind) {
        case CommandKind::Fixed:
            // Only a fixed command knows its value beforehand, so commandValue is set in this case
            // alone.
            r.commandValue = c.value;
            count = c.wide ? 2 : 1;
            r.writeFunction = c.wide ? kWriteMultiple : kWriteSingle;
            r.type = c.wide ? RowValueType::U32 : RowValueType::U16;
            break;
        case CommandKind::PointCalibration:
            count = 2;
            r.writeFunction = kWriteMultiple;
            r.type = RowValueType::U32;
            break;
        case CommandKind::StandardSolution:
            // The wide form covers one register more, 3 instead of 2; both need the multiple
            // write.
            count = c.wide ? 3 : 2;
            r.writeFunction = kWriteMultiple;
            r.type = RowValueType::U16;
            break;
    }
    r.registers = {{c.reg, count}};
    return r;
}

}  // namespace

std::uint16_t WordsOf(ReadKind kind) {
    switch (kind) {
        case ReadKind::U32:
        case ReadKind::ScaledS32:
        case ReadKind::Float:
        case ReadKind::FloatDec:
            return 2;
        case ReadKind::Double:
            return 4;
        // None also ends up here, and a choice row without a read kind relies on getting 1.
        default:
            return 1;
    }
}

std::uint16_t WordsOf(WriteKind kind) {
    return kind == WriteKind::Scaled32 || kind == WriteKind::Float ? 2 : 1;
}

RowValueType TypeOf(WordFormat format) {
    switch (format) {
        case WordFormat::U16:
            return RowValueType::U16;
        case WordFormat::S16:
            return RowValueType::S16;
        case WordFormat::U32:
            return RowValueType::U32;
        case WordFormat::S32:
            return RowValueType::S32;
        case WordFormat::Float:
            return RowValueType::F32;
        case WordFormat::Double:
            return RowValueType::F64;
    }
    return RowValueType::U16;
}

std::vector<PageRow> DescribeRows(const PageDescription& d, const std::vector<BlockDesc>& blocks) {
    std::vector<PageRow> rows;
    for (const RowDesc& row : d.rows) {
        // A field of a block with no buttons of its own is a part of the block's row.
        if (row.readButton == 0 && row.setButton == 0 && InBlock(blocks, row.field))
            continue;
        // A label, a note or a field no register stands behind.
        if (!Reads(row) && !Writes(row) && row.readButton == 0 && row.setButton == 0)
            continue;
        PageRow r = FromRow(d, row);
        // A row read only by a group's button is read by that button.
        if (r.readButton == 0) {
            // There is no break, so when several groups hold the field, the button of the last one
            // is kept.
            for (const ReadGroupDesc& g : d.readGroups) {
                if (std::find(g.fields.begin(), g.fields.end(), row.field) != g.fields.end())
                    r.readButton = g.button;
            }
        }
        rows.push_back(std::move(r));
    }
    for (const BlockDesc& block : blocks) {
        if (!block.fields.empty())
            rows.push_back(FromBlock(d, block));
    }
    // Each command gets its own row, also when FromRow has already marked the row it belongs to as
    // a Command.
    for (const CommandDesc& c : d.commands)
        rows.push_back(FromCommand(d, c));
    return rows;
}
