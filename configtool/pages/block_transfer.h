#pragma once

// Fields filled from one block read, or written by one block write: each field names its
// word offset in the block and how its words read (high word first for 32-bit values and
// floats, four words most significant first for doubles).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "form/form.h"
#include "link/exchange.h"
#include "page_report.h"
#include "page_row.h"

enum class WordFormat {
    U16,     // unsigned, × scale, `decimals` ("%.0f" of the raw value when scale is 1)
    S16,     // signed, × scale
    U32,     // two words, unsigned
    S32,     // two words, signed
    Float,   // two words, IEEE single, "%.*f" with `decimals`
    Double,  // four words, IEEE double, "%.*f" with `decimals`
};

struct BlockField {
    int field = 0;
    std::uint16_t offset = 0;  // words from the first register of the block
    WordFormat format = WordFormat::U16;
    double scale = 1.0;  // reads
    std::uint8_t decimals = 0;
    std::int32_t factor = 1;  // writes: typed value × factor, truncated toward zero
};

// Words a format takes.
std::uint16_t WordCount(WordFormat format);

// The text of a field as the block shows it.
std::string BlockText(const BlockField& field, std::span<const std::uint16_t> block);
void ShowBlock(Form& page, std::span<const BlockField> fields,
               std::span<const std::uint16_t> block);
void ClearBlock(Form& page, std::span<const BlockField> fields);

// The typed fields as the words of a block. False when any field holds no number or a value
// its words cannot hold: then nothing is to be sent.
bool CollectBlock(const Form& page, std::span<const BlockField> fields,
                  std::span<std::uint16_t> block);

// A block with a read button, a set button, or both.
struct BlockDesc {
    int readButton = 0;
    int setButton = 0;
    std::uint16_t reg = 0;
    std::uint16_t count = 0;
    std::vector<BlockField> fields;
    Report readReport = ReadMessages();      // a failed read empties every field first
    Report writeReport = WrittenOrFailed();  // a field that is no number: "参数输入错误!"
    ExchangeTiming timing;
    // What the block is, where its buttons alone do not tell (a clock is no parameter).
    std::optional<RowKind> kind;
};
