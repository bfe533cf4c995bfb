/*
 * Reads a field as a number only when its whole trimmed text is one, and compares two fields by
 * that reading or, failing it, by their trimmed texts.
 */
#include "field_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string TrimmedText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<double> FieldNumber(const std::string& text) {
    const std::string t = TrimmedText(text);
    double value = 0;
    const char* first = t.data();
    // from_chars takes a leading minus but no plus, so the plus is stepped over.
    if (!t.empty() && t.front() == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, t.data() + t.size(), value);
    if (t.empty() || error != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool SameValueText(const std::string& a, const std::string& b) {
    const std::optional<double> x = FieldNumber(a);
    const std::optional<double> y = FieldNumber(b);
    // The tolerance grows with the larger value: about 0.002 at 2000000, but never below 1e-9.
    if (x && y)
        return std::fabs(*x - *y) <= 1e-9 * std::max({1.0, std::fabs(*x), std::fabs(*y)});
    return TrimmedText(a) == TrimmedText(b);
}
