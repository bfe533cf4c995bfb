/*
 * Strips blanks and a trailing colon, full-width or ASCII, from a label.
 */
#include "label_text.h"

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string LabelWithoutColon(std::string label) {
    // Trimming before each test uncovers a colon that blanks follow: " 寄存器0: " becomes "寄存器0:",
    // then "寄存器0".
    for (const std::string colon : {"：", ":"}) {
        label = Trimmed(label);
        if (label.size() >= colon.size() &&
            label.compare(label.size() - colon.size(), colon.size(), colon) == 0)
            label.erase(label.size() - colon.size());
    }
    return Trimmed(label);
}
