#pragma once

// Numbers to and from the text of dialog fields, independent of the user's locale: a
// device value is always written with a decimal point.

#include <cstdint>
#include <optional>
#include <string>

// "%.0f".."%.3f" for decimalsCode 0..3, "%.0f" for any other code.
std::string FormatDecimalsCode(double value, std::uint8_t decimalsCode);
// "%.*f" with the given precision.
std::string FormatFixed(double value, int decimals);

// C atof rules on at most the first 19 characters: leading blanks skipped, conversion stops at
// the first character that does not fit, an empty or non-numeric text gives 0.
double ParseFieldNumber(const std::string& text);

// The field's text as an unsigned decimal integer, as a dialog reads an unsigned number:
// blanks around the digits are allowed, anything else (or a value above 4294967295) gives 0.
std::uint32_t ParseFieldUnsigned(const std::string& text);

// Multiplies and truncates toward zero to a whole number; NaN gives 0 and values beyond the
// 64-bit range are clamped, so the conversion is always defined. Callers keep the low bits.
std::int64_t ScaleTruncated(double value, std::int32_t factor);

// The field's text as a signed decimal integer, as a dialog reads a signed number; anything
// that is not one (or does not fit 32 bits) gives 0.
std::int32_t ParseFieldSigned(const std::string& text);

// The field's text as a number a technician typed: a decimal number with an optional sign,
// point and exponent, blanks around it allowed. Anything else (an empty field, "12a", "--5",
// "+-5", "inf", "nan") is no number: nullopt, so that nothing is written for it.
std::optional<double> ParseTypedNumber(const std::string& text);

// A typed number times `factor`, truncated toward zero, when the result lies in [low, high];
// nullopt for no number or a result outside the range.
std::optional<std::int64_t> ScaledTypedNumber(const std::string& text, std::int32_t factor,
                                              std::int64_t low, std::int64_t high);
