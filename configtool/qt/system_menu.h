#pragma once

#include <QByteArray>
#include <QWidget>

// The About item in the window's system menu, where the platform has one (Windows).
// Returns false where there is none; the window then offers the item elsewhere.
bool AddAboutToSystemMenu(QWidget* window, const QString& text);
// True when a native event is the choice of that item.
bool IsAboutSystemCommand(const QByteArray& eventType, void* message);
