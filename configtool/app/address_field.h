#pragma once

// The device address as the user types it for the set commands: a whole number 1..255 and
// nothing else (blanks around it aside). Anything else is refused before a frame is sent,
// because the frame carries one byte and a wider number would silently wrap.

#include <cstdint>
#include <string>

enum class AddressCheck { Ok, Zero, OutOfRange };

struct AddressField {
    AddressCheck check = AddressCheck::OutOfRange;
    std::uint8_t address = 0;  // valid when check is Ok
};

AddressField ReadAddressField(const std::string& text);

inline constexpr const char* kAddressZeroText = "地址不能为0";
inline constexpr const char* kAddressRangeText = "地址范围1-255";
