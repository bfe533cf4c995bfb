/*
 * Translates between a combo's item index and its register value, by searching the values list
 * when there is one and by shifting with indexOffset otherwise.
 */
#include "page_description.h"

int ChoiceDesc::IndexOf(std::uint16_t value) const {
    if (!values.empty()) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] == value)
                return static_cast<int>(i);
        }
        return -1;
    }
    // With indexOffset 1 and an empty first item, value 0 gives index 1. With -1, value 0 gives -1
    // and is refused.
    const int index = value + indexOffset;
    if (index < 0 || index >= static_cast<int>(items.size()) || index == EmptyIndex())
        return -1;
    return index;
}

std::optional<std::uint16_t> ChoiceDesc::ValueAt(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size()) || index == EmptyIndex())
        return std::nullopt;
    if (!values.empty()) {
        // The list may be shorter than items, and -1 marks an item without a value; cast
        // unchecked, it would become 65535.
        if (index >= static_cast<int>(values.size()) || values[index] < 0 || values[index] > 0xFFFF)
            return std::nullopt;
        return static_cast<std::uint16_t>(values[index]);
    }
    const int value = index - indexOffset;
    if (value < 0 || value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

int ChoiceDesc::EmptyIndex() const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].empty())
            return static_cast<int>(i);
    }
    return -1;
}
