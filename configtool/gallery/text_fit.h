#pragma once

// Checks of a page as drawn: texts cut by their boxes, and texts still in Chinese when the
// page is drawn in English.

#include <string>
#include <vector>

class QWidget;

// Which items of a drop-down must fit its box: the one chosen, or any the user may choose.
enum class DropDownItems { Chosen, Every };

// Every label, button, check box and drop-down under `view` (shown with it) whose text (a
// drop-down: its `items`) is wider than the room its box gives it, as "text (width > room)".
std::vector<std::string> CutTexts(const QWidget& view, DropDownItems items);

// Every text under `view` a person reads, shown or hidden, that is written in Chinese: the
// texts of labels, buttons, check boxes, the items of drop-downs, fields and listings
// (nothing is typed while the gallery draws).
std::vector<std::string> ChineseTexts(const QWidget& view);
