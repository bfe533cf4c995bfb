#include "address_field.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

AddressField ReadAddressField(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && text[begin] == '-') {
        negative = true;
        ++begin;
    }
    if (begin == end)
        return {};
    // Whole numbers only; the value saturates so that a long run of digits stays out of range.
    unsigned value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return {};
        if (value <= 255)
            value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0)
        return {AddressCheck::Zero, 0};
    if (negative || value > 255)
        return {};
    return {AddressCheck::Ok, static_cast<std::uint8_t>(value)};
}
