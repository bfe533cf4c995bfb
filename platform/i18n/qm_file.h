#pragma once

// The messages of a compiled translation (.qm, as Qt's lrelease writes it): Qt's translators
// answer for one exact source text but cannot list their sources, and the patterns among the
// sources are needed to translate composed texts.

#include <string_view>
#include <vector>

#include "text_catalog.h"

namespace i18n {

// Every message that carries its context, source and translation; nothing from bytes that are
// not a .qm file. A damaged file yields the messages before the damage.
std::vector<TranslatedMessage> ReadQmMessages(std::string_view bytes);

}  // namespace i18n
