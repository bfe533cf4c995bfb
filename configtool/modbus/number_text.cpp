/*
 * Converts between numbers and field text with to_chars and from_chars, which ignore the locale.
 * Parsing comes in two kinds: the ParseField functions turn bad text into 0, while
 * ParseTypedNumber and ScaledTypedNumber return nullopt, so a caller can tell a bad entry from a
 * typed zero. Since from_chars neither skips blanks nor takes a leading plus, those are removed
 * before it runs.
 */
#include "number_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

std::string FormatFixed(double value, int decimals) {
    std::array<char, 400> buffer;  // enough for any double in fixed notation
    // The largest double needs a sign, 309 digits and a point, which leaves room for 89 decimals.
    // No terminator is written, so the string's length comes from result.ptr.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatDecimalsCode(double value, std::uint8_t decimalsCode) {
    return FormatFixed(value, decimalsCode <= 3 ? decimalsCode : 0);
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text without the blanks around it.
std::string_view Trimmed(const std::string& text) {
    // The view points into the caller's string and must not outlive it. Text of blanks only gives
    // an empty view, because the second loop stops at begin.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::string_view(text).substr(begin, end - begin);
}

// The whole of `digits` as an integer of type T, or 0 when it is anything else.
template <typename T>
T WholeNumber(std::string_view digits) {
    T value = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Comparing ptr with the end refuses a partly numeric text: "12a" stops at the "a" and gives
    // 0, not 12.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return 0;
    return value;
}

}  // namespace

double ParseFieldNumber(const std::string& text) {
    const std::string head = text.substr(0, 19);
    const char* p = head.data();
    const char* end = p + head.size();
    while (p < end && IsBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    double value = 0.0;
    // from_chars expects hex digits without their prefix, so it is skipped here: "-0x1F" reads 1F
    // as 31 and returns -31.
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        if (std::from_chars(p + 2, end, value, std::chars_format::hex).ec != std::errc()) {
            value = 0.0;  // "0x" alone reads as 0, as atof reads it
        }
    } else if (std::from_chars(p, end, value).ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::uint32_t ParseFieldUnsigned(const std::string& text) {
    return WholeNumber<std::uint32_t>(Trimmed(text));
}

std::int64_t ScaleTruncated(double value, std::int32_t factor) {
    const double scaled = std::trunc(value * factor);
    // NaN fails both limit comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(scaled))
        return 0;
    constexpr double kLimit = 9.2e18;  // inside the 64-bit range
    if (scaled >= kLimit)
        return static_cast<std::int64_t>(kLimit);
    if (scaled <= -kLimit)
        return static_cast<std::int64_t>(-kLimit);
    return static_cast<std::int64_t>(scaled);
}

std::int32_t ParseFieldSigned(const std::string& text) {
    std::string_view digits = Trimmed(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    return WholeNumber<std::int32_t>(digits);
}

std::optional<double> ParseTypedNumber(const std::string& text) {
    std::string_view digits = Trimmed(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // One sign at most, then a digit or a point: from_chars alone would also take "inf",
    // "nan" and a second sign.
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::general);
    // An exponent too large for a double ends here as an error, and "0x10" because parsing stops
    // at the "x".
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> ScaledTypedNumber(const std::string& text, std::int32_t factor,
                                              std::int64_t low, std::int64_t high) {
    const std::optional<double> typed = ParseTypedNumber(text);
    if (!typed)
        return std::nullopt;
    // Truncation comes before the range test: with factor 1 and range 0..65535, "65535.9" passes
    // as 65535 and "-0.9" as 0, while "65536" is refused.
    const double scaled = std::trunc(*typed * factor);
    if (!(scaled >= static_cast<double>(low) && scaled <= static_cast<double>(high)))
        return std::nullopt;
    return static_cast<std::int64_t>(scaled);
}
