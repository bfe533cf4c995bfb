#pragma once

// The connection row is remembered between runs, under the program's own settings
// (HKEY_CURRENT_USER\Software\Vantorel\Ravelto on Windows, an INI file on Linux).

#include <QSettings>

#include "app/connection_choice.h"

// What was saved, each value taken only where it is valid; the rest keep their defaults.
ConnectionChoice LoadConnection(const QSettings& store);
void SaveConnection(QSettings& store, const ConnectionChoice& choice);
// The serial servers on the network connected lately, newest first.
std::vector<std::string> LoadRecentPorts(const QSettings& store);
void SaveRecentPorts(QSettings& store, const std::vector<std::string>& addresses);
