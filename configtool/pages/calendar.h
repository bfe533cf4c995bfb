#pragma once

// Civil dates and times for the device clocks: seconds since 1970 and back with the
// Gregorian leap-year rule (2000 is a leap year, 2100 is not), BCD bytes that refuse a nibble
// above 9, and the leap second that device clocks cannot hold.

#include <cstdint>
#include <optional>

struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;  // 0..59 (60 only as the computer may report a leap second)

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Whether the fields name a real date and time (second 0..59).
bool IsValid(const CivilTime& t);

// Seconds since 1970-01-01 00:00:00 (no time zone, no leap seconds).
CivilTime CivilFromEpochSeconds(std::int64_t seconds);
std::int64_t EpochSecondsFromCivil(const CivilTime& t);

// A device clock has no 61st second: a leap second is sent as 59.
inline int ClampLeapSecond(int second) {
    return second > 59 ? 59 : second;
}

// 0..99 as one BCD byte; nullopt outside.
std::optional<std::uint8_t> ToBcd(int value);
// A BCD byte as 0..99; nullopt when a nibble is above 9.
std::optional<int> FromBcd(std::uint8_t byte);
