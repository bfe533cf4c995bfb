#pragma once

#include <QString>

namespace skelmar {

// The help text of the About window in the language of the windows (lines ended by "\n").
QString HelpText();

}  // namespace skelmar
