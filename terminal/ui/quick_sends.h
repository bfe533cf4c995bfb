#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "codec/frame.h"
#include "translatable.h"

namespace skelmar {

// One step of a sequence: send quick frame `frame` (1..12), or wait `waitMs`.
struct SequenceStep {
    int frame = 0;  // 0 for a wait
    int waitMs = 0;
    friend bool operator==(const SequenceStep&, const SequenceStep&) = default;
};

struct SequenceParse {
    std::vector<SequenceStep> steps;
    std::string error;   // what to tell when the text is not a sequence; empty when it is
    CoreText errorText;  // the same, the word not understood apart from the marked words
};

// A sequence as typed: steps separated by spaces or commas, a number 1..12 for a quick frame
// and a number with "ms" for a wait, as in "1 200ms 2 200ms 3 1000ms".
SequenceParse ParseSequence(std::string_view text);

// The first quick frame (1..12) the steps name that is empty, 0 when every one holds a frame.
// A sequence is checked whole before it sends anything.
int FirstEmptySlot(const std::vector<SequenceStep>& steps, const std::vector<QuickSend>& sends);

// The steps as they run in a loop: a sequence that ends on a frame waits, before it starts
// again, the wait that came before that last frame, so that "1 200ms 2 200ms 3" keeps its
// 200 ms between 3 and 1. A sequence that ends on a wait, or has none, runs as typed.
std::vector<SequenceStep> LoopedSteps(std::vector<SequenceStep> steps);

// How a quick frame is shown in its row: "HEX 01 03 00 00 00 02 +CRC16 +\CR\LF".
// The checksum's name is translated by translate when given.
std::string QuickSendSummary(const TypedFrame& frame, const TextTranslator& translate = {});

}  // namespace skelmar
