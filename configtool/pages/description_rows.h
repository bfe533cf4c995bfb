#pragma once

// The rows of a page as its description states them: every row, block and command, with its
// registers, value type and kind, so that nothing a description says is stated again
// elsewhere.

#include <vector>

#include "block_transfer.h"
#include "page_description.h"
#include "page_row.h"

std::vector<PageRow> DescribeRows(const PageDescription& description,
                                  const std::vector<BlockDesc>& blocks);

// Words a read or write of this kind takes.
std::uint16_t WordsOf(ReadKind kind);
std::uint16_t WordsOf(WriteKind kind);
RowValueType TypeOf(WordFormat format);
// The register value of each item of a value combo, -1 for an item that stands for none.
std::vector<int> ChoiceValues(const ChoiceDesc& choice);
