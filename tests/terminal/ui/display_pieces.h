/*
 * Flattens a display document into one list that a test can compare with a table of expected text
 * and colours in a single check.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/display_document.h"

namespace skelmar {

// What the display holds, as (text, colour) pieces; "|" marks a line break.
inline std::vector<std::pair<std::string, DisplayColour>> DisplayPieces(const DisplayDocument& d) {
    std::vector<std::pair<std::string, DisplayColour>> out;
    for (std::size_t i = 0; i < d.LineCount(); ++i) {
        const auto& line = d.LineAt(i);
        if (i > 0)
            out.push_back({"|", DisplayColour::Black});
        for (std::size_t k = 0; k < line.runs.size(); ++k) {
            // A run stores just its start, so it ends where the next begins or at the end of the
            // line: starts 0, 1 and 4 in "A\CRBC" give "A", "\CR" and "BC".
            const std::size_t end =
                k + 1 < line.runs.size() ? line.runs[k + 1].start() : line.text.size();
            out.push_back({line.text.substr(line.runs[k].start(), end - line.runs[k].start()),
                           line.runs[k].colour()});
        }
    }
    return out;
}

}  // namespace skelmar
