#pragma once

// Texts of the terminal's plain C++ core, shown in the language of the window. The core writes
// Chinese and marks its words TRANSLATABLE under kCoreTextContext; these look them up.

#include <QString>
#include <string_view>

#include "translatable.h"

namespace skelmar {

// A text the core composed: its translation, or with its numbers kept (TranslateCoreText).
// Each line is looked up on its own, the line breaks and spaces around it stay, and a message
// about the terminator is told as such ("结束符," in front).
QString ShownCoreText(std::string_view text);

// A text with a part from outside: the format translated, the part filled in.
QString ShownCoreText(const CoreText& text);

// For core functions that compose marked words: each word in the window's language.
TextTranslator CoreTranslator();

}  // namespace skelmar
