#pragma once

// The texts of a dialog's controls as shown. The models keep the Chinese the logic compares;
// a view shows each text in the installed language, looked up under a list of translation
// contexts in turn: a page's own context first (where a word must read differently on that
// page), then the context its family shares.

#include <QString>
#include <string>
#include <vector>

using TextContexts = std::vector<const char*>;

// The contexts of a device page: its own ("Page<resource>") where a word reads differently on
// that page, then "Pages", which all pages share. The names live as long as the program.
TextContexts PageTextContexts(int resource);

// A text of several lines under `contexts` (TranslateCoreText): whole, else each line looked
// up on its own.
QString TranslateLinesInContexts(const TextContexts& contexts, const std::string& text);
