#pragma once

#include <QSettings>
#include <memory>

#include "reg_export.h"
#include "terminal_settings.h"

namespace skelmar {

// The user's settings store: on Windows the registry key
// HKEY_CURRENT_USER\Software\Vantorel\Skelmar, elsewhere the file Vantorel/Skelmar.conf in the
// user's configuration directory.
std::unique_ptr<QSettings> OpenSettingsStore();

// Overwrites `settings` with what the store holds. When the store has no main key nothing
// changes; a missing or unreadable value keeps the value it replaces, except that a missing
// "DTR" or "RTS" clears both and a missing "Return" sets it (older versions stored neither).
void LoadSettings(QSettings& store, TerminalSettings& settings);

// Overwrites `settings` with the values of a registry file, taken as LoadSettings takes the
// store's: the way back for a file written by ExportRegFile.
void LoadRegValues(const std::vector<RegValue>& values, TerminalSettings& settings);

// Writes every value; the caller ignores failures, as there is nobody to tell at that moment.
void SaveSettings(QSettings& store, const TerminalSettings& settings);

}  // namespace skelmar
