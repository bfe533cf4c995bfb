#pragma once

#include <QByteArray>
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

// Where the window stood and how it was divided when it closed, in Qt's own records
// (QWidget::saveGeometry, QSplitter::saveState): the position, the size and whether it was
// maximised, and the heights of the send area and of the display with the quick-send panel
// beside it. They belong to this screen, so the registry-file export leaves them out.
// Empty when nothing was stored.
struct WindowPlacement {
    QByteArray geometry;
    QByteArray splitter;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};
WindowPlacement LoadWindowPlacement(const QSettings& store);
void SaveWindowPlacement(QSettings& store, const WindowPlacement& placement);

}  // namespace skelmar
