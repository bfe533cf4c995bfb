#pragma once

// The messages of a translation source (.ts, as Qt's lupdate writes it), for a program that
// embeds its translations without Qt (ravelto-cli).

#include <string_view>
#include <vector>

#include "text_catalog.h"

namespace i18n {

// Every finished translation: a message marked unfinished, vanished or obsolete is left out.
std::vector<TranslatedMessage> ReadTsMessages(std::string_view xml);

}  // namespace i18n
