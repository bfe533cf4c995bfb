#pragma once

// The messages of a translation source (.ts, as Qt's lupdate writes it), as the programs embed
// them: the windows as Qt resources, ravelto-cli as bytes without Qt.

#include <string_view>
#include <vector>

#include "text_catalog.h"

namespace i18n {

// Every finished translation: a message marked unfinished, vanished or obsolete is left out.
std::vector<TranslatedMessage> ReadTsMessages(std::string_view xml);

}  // namespace i18n
