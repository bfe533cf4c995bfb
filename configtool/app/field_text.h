#pragma once

#include <optional>
#include <string>

// How the tools read back what a page's field shows: the window's trend, setups and
// ravelto-cli compare and plot field texts the same way.

// The text without blanks and tabs around it.
std::string TrimmedText(const std::string& text);

// The number a field shows ("23.5", " -5 ", "+1"), or none for a word, an empty field or a
// value that is not finite.
std::optional<double> FieldNumber(const std::string& text);

// True when both texts say the same: as numbers when both are numbers, else as texts
// (blanks around them aside).
bool SameValueText(const std::string& a, const std::string& b);
