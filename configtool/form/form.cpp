/*
 * Finds the chosen text of a combo box, treating a selection out of range as none.
 */
#include "form.h"

std::string Form::SelectedText(int id) const {
    const std::vector<std::string> items = Items(id);
    const int index = Selection(id);
    if (index < 0 || index >= static_cast<int>(items.size()))
        return {};
    return items[static_cast<std::size_t>(index)];
}
